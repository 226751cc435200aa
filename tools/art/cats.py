"""The cats: one flat drawing, dressed by fur, pattern and accessories.

A cat is drawn in a 256-wide box (the head on top of a sitting body). The body
sprite shows the whole cat; the head sprite shows the head alone, with what it
wears on it.
"""

from svg import circle, ellipse, group, line, mix, path, poly, rect

INK = "#4a3530"          # outline colour of every cat
PINK = "#ff9fb0"
NOSE = "#f07a8c"

BODY_VIEW = (0, -28, 256, 288)    # the whole cat, room above for hats
HEAD_VIEW = (20, -28, 216, 216)   # the head and its hat

# fur, belly, marking
PALETTES = [
    ("#fff4e4", "#ffffff", "#f2c48e"),   # cream
    ("#f7a95c", "#fff0db", "#d9792e"),   # ginger
    ("#b4bac6", "#f1f2f6", "#7f8796"),   # grey
    ("#fbd7a4", "#fffaf0", "#c98d4e"),   # apricot
    ("#5a5262", "#f4efe8", "#3a3440"),   # black
    ("#c08d62", "#f7e6d2", "#8c5b36"),   # brown
    ("#93aacc", "#eaf0f9", "#6a80a8"),   # blue
    ("#fffaf2", "#ffffff", "#f0a050"),   # calico white
    ("#f3cb52", "#fff6d6", "#cf9a22"),   # golden
    ("#cdb6e4", "#f6f0fc", "#a58bc8"),   # lilac
    ("#f7b9d0", "#fff0f6", "#e3879f"),   # rose
    ("#a9e1c9", "#effbf5", "#6fbe9c"),   # mint
    ("#a3d4f5", "#eef8ff", "#62a7d9"),   # sky
    ("#8e7ad0", "#ece6fb", "#5e4ca6"),   # night
]

PATTERNS = ["plain", "tabby", "socks", "spots", "tuxedo", "points"]

# accessories, in the order cats earn them as their level rises
ACCESSORIES = ["none", "bow", "scarf", "flower", "glasses", "party_hat", "beret",
               "cape", "wizard_hat", "crown", "crown_wings", "halo_wings"]


class Cat:
    def __init__(self, uid, kind="normal", fur="#f7a95c", belly="#fff0db", mark="#d9792e",
                 pattern="plain", accessory="none", bell=True, eyes="#3b2b2b"):
        self.uid = uid
        self.kind = kind
        self.fur = fur
        self.belly = belly
        self.mark = mark
        self.pattern = pattern
        self.accessory = accessory
        self.bell = bell
        self.eyes = eyes
        self.ink = INK
        self.asleep = False

    def dark(self):
        r, g, b = (int(self.fur[i:i + 2], 16) for i in (1, 3, 5))
        return 0.3 * r + 0.59 * g + 0.11 * b < 110

    # ------------------------------------------------------------ shapes

    def head_shape(self):
        if self.kind == "wild":
            # a ragged head: tufts stick out at the cheeks and the crown
            pts = []
            import math
            n = 36
            for i in range(n):
                a = 2 * math.pi * i / n
                r = 1.0
                if i % 2 == 0 and (abs(math.cos(a)) > 0.6 or math.sin(a) < -0.8):
                    r = 1.12
                pts.append((128 + 80 * r * math.cos(a), 108 + 64 * r * math.sin(a)))
            return lambda **kw: poly(pts, **kw)
        return lambda **kw: ellipse(128, 108, 80, 64, **kw)

    def body_shape(self):
        return lambda **kw: ellipse(128, 194, 62, 52, **kw)

    # ------------------------------------------------------------ parts

    def defs(self):
        u = self.uid
        head = self.head_shape()
        body = self.body_shape()
        return [f'<clipPath id="h{u}">{head()}</clipPath>',
                f'<clipPath id="b{u}">{body()}</clipPath>']

    def tail(self):
        ink, fur = self.ink, self.fur
        out = []
        if self.kind == "panda":
            out.append(circle(186, 232, 14, fill="#ffffff", stroke=ink, stroke_width=5))
            return out
        d = "M170,224 C214,220 226,190 214,150 C208,132 222,118 232,124"
        if self.kind == "wild":
            d = "M170,224 C210,224 222,196 214,160 L222,150 L210,142 L226,126"
        out.append(path(d, fill="none", stroke=ink, stroke_width=30, stroke_linecap="round",
                        stroke_linejoin="round"))
        out.append(path(d, fill="none", stroke=fur, stroke_width=20, stroke_linecap="round",
                        stroke_linejoin="round"))
        tip = None
        if self.pattern in ("socks", "tuxedo"):
            tip = self.belly
        elif self.pattern == "points" or self.kind == "tiger":
            tip = self.mark if self.kind != "tiger" else "#3d2b23"
        if tip:
            out.append(path("M214,148 C210,134 222,118 232,124", fill="none", stroke=tip,
                            stroke_width=20, stroke_linecap="round"))
        if self.kind == "tiger":
            for y in (200, 178, 158):
                out.append(path(f"M{204},{y} l20,-4", stroke="#3d2b23", stroke_width=6,
                                stroke_linecap="round"))
        if self.kind == "lion":
            out.append(circle(232, 122, 14, fill="#c46a2c", stroke=ink, stroke_width=5))
        return out

    def wings(self):
        ink = self.ink
        out = []
        for s in (-1, 1):
            x0 = 128 + s * 40
            d = (f"M{x0},170 C{x0 + s * 44},124 {x0 + s * 80},128 {x0 + s * 82},146 "
                 f"C{x0 + s * 78},154 {x0 + s * 72},156 {x0 + s * 68},158 "
                 f"C{x0 + s * 72},168 {x0 + s * 66},180 {x0 + s * 54},180 "
                 f"C{x0 + s * 50},192 {x0 + s * 32},198 {x0},196 Z")
            out.append(path(d, fill="#ffffff", stroke=ink, stroke_width=5,
                            stroke_linejoin="round"))
            out.append(path(f"M{x0 + s * 24},176 C{x0 + s * 40},164 {x0 + s * 52},160 "
                            f"{x0 + s * 64},158", fill="none", stroke="#d8e6f5",
                            stroke_width=4, stroke_linecap="round"))
        return out

    def cape(self):
        return [path("M86,160 L34,250 Q128,268 222,250 L170,160 Z", fill="#d9434f",
                     stroke=self.ink, stroke_width=5, stroke_linejoin="round")]

    def body(self):
        u, ink = self.uid, self.ink
        body = self.body_shape()
        out = [body(fill=self.fur)]
        inner = []
        if self.kind == "panda":
            # black shoulders and arms
            inner.append(path("M60,176 Q128,150 196,176 L196,206 Q128,186 60,206 Z",
                              fill="#2f2b33"))
        else:
            inner.append(ellipse(128, 208, 36, 36, fill=self.belly))
        if self.pattern == "tabby":
            for y in (170, 190, 210):
                inner.append(path(f"M66,{y} q14,4 22,-2", fill="none", stroke=self.mark,
                                  stroke_width=7, stroke_linecap="round"))
                inner.append(path(f"M190,{y} q-14,4 -22,-2", fill="none", stroke=self.mark,
                                  stroke_width=7, stroke_linecap="round"))
        if self.pattern == "spots":
            inner.append(ellipse(80, 178, 24, 18, fill=self.mark))
            inner.append(ellipse(182, 212, 20, 16, fill=mix(self.mark, "#3a3440", 0.5)))
        if self.kind == "tiger":
            for y in (166, 188, 210):
                inner.append(path(f"M64,{y} q16,6 26,-2 q-10,4 -26,10 Z", fill="#3d2b23"))
                inner.append(path(f"M192,{y} q-16,6 -26,-2 q10,4 26,10 Z", fill="#3d2b23"))
        if self.kind == "wild":
            inner.append(ellipse(172, 184, 16, 12, fill=self.mark))
            inner.append(ellipse(86, 214, 12, 9, fill=self.mark))
        out.append(group(inner, clip_path=f"url(#b{u})"))
        out.append(body(fill="none", stroke=ink, stroke_width=5))
        # legs and front paws
        leg = "#2f2b33" if self.kind == "panda" else self.fur
        paw = self.fur
        if self.pattern in ("socks", "tuxedo"):
            paw = self.belly
        if self.pattern == "points":
            paw = self.mark
        if self.kind == "panda":
            paw = "#2f2b33"
        for x in (80, 176):
            out.append(ellipse(x, 232, 26, 15, fill=leg, stroke=ink, stroke_width=5))
        for x in (108, 148):
            out.append(ellipse(x, 238, 17, 12, fill=paw, stroke=ink, stroke_width=5))
            out.append(line(x - 4, 234, x - 4, 242, stroke=ink, stroke_width=2.5,
                            stroke_linecap="round"))
            out.append(line(x + 4, 234, x + 4, 242, stroke=ink, stroke_width=2.5,
                            stroke_linecap="round"))
        return out

    def ears(self):
        ink = self.ink
        out = []
        if self.kind in ("lion", "panda"):
            col = "#2f2b33" if self.kind == "panda" else self.fur
            inner = "#5a5262" if self.kind == "panda" else PINK
            for x in (66, 190):
                out.append(circle(x, 56, 22, fill=col, stroke=ink, stroke_width=5))
                out.append(circle(x, 58, 11, fill=inner))
            return out
        if self.kind == "tiger":
            for x in (68, 188):
                out.append(circle(x, 54, 22, fill=self.fur, stroke=ink, stroke_width=5))
                out.append(circle(x, 56, 10, fill="#3d2b23"))
                out.append(circle(x, 56, 5, fill="#ffffff"))
            return out
        col = self.fur
        tip = self.mark if self.pattern in ("points",) else None
        for s in (-1, 1):
            outer = [(128 + s * 72, 84), (128 + s * 62, 18), (128 + s * 18, 54)]
            if self.kind == "wild" and s == -1:
                # a torn ear with a notch
                outer = [(56, 84), (62, 30), (70, 36), (68, 18), (110, 54)]
            out.append(poly(outer, fill=col, stroke=ink, stroke_width=5,
                            stroke_linejoin="round"))
            if tip:
                out.append(poly([(128 + s * 68, 56), (128 + s * 62, 22), (128 + s * 34, 44)],
                                fill=tip))
            out.append(poly([(128 + s * 60, 70), (128 + s * 58, 36), (128 + s * 32, 56)],
                            fill=PINK, stroke_linejoin="round"))
        return out

    def mane(self):
        import math
        out = []
        for ring, (r, col) in enumerate([(98, "#b85a22"), (86, "#d9792e")]):
            pts = []
            n = 28
            for i in range(n * 2):
                a = math.pi * i / n
                rr = r if i % 2 == 0 else r - 16
                pts.append((128 + rr * math.cos(a), 106 + rr * 0.86 * math.sin(a)))
            out.append(poly(pts, fill=col, stroke=self.ink if ring == 0 else "none",
                            stroke_width=5, stroke_linejoin="round"))
        return out

    def face(self):
        ink = self.ink
        out = []
        ey = 112
        if self.kind == "panda":
            for s in (-1, 1):
                out.append(ellipse(128 + s * 34, 114, 17, 22, fill="#2f2b33",
                                   transform=f"rotate({s * -28} {128 + s * 34} 114)"))
        if self.asleep:
            lid = "#ffffff" if self.kind == "panda" else ("#ece4f4" if self.dark() else ink)
            for s in (-1, 1):
                x = 128 + s * 32
                out.append(path(f"M{x - 11},{ey} Q{x},{ey + 10} {x + 11},{ey}", fill="none",
                                stroke=lid, stroke_width=4.5, stroke_linecap="round"))
        elif self.kind == "wild":
            for s in (-1, 1):
                x = 128 + s * 32
                out.append(ellipse(x, ey + 2, 10, 9, fill=self.eyes))
                out.append(circle(x + 3, ey, 3, fill="#ffffff"))
                # heavy lids and cross brows
                out.append(path(f"M{x - 13},{ey - 3} Q{x},{ey - 9} {x + 13},{ey - 3} "
                                f"L{x + 13},{ey - 14} L{x - 13},{ey - 14} Z", fill=self.fur))
                out.append(line(x - 13, ey - 3, x + 13, ey - 3, stroke=ink, stroke_width=4,
                                stroke_linecap="round"))
                out.append(line(x - s * 14, ey - 24, x + s * 12, ey - 14, stroke=ink,
                                stroke_width=5, stroke_linecap="round"))
        else:
            for s in (-1, 1):
                x = 128 + s * 32
                if self.dark():
                    out.append(ellipse(x, ey, 11, 14, fill="#f2d25c"))
                    out.append(ellipse(x, ey + 1, 6, 11, fill="#1f1b22"))
                else:
                    out.append(ellipse(x, ey, 10, 13, fill=self.eyes if self.kind != "panda"
                                       else "#1f1b22"))
                out.append(circle(x + 3, ey - 5, 4.2, fill="#ffffff"))
                out.append(circle(x - 3, ey + 5, 1.8, fill="#ffffff"))
        if self.kind not in ("panda",):
            for s in (-1, 1):
                out.append(ellipse(128 + s * 52, 134, 12, 7, fill=PINK, opacity="0.7"))
        # muzzle
        if self.pattern == "tuxedo" or self.kind == "tiger":
            out.append(ellipse(128, 136, 30, 18, fill="#ffffff"))
        out.append(path("M121,125 L135,125 L128,132 Z", fill=NOSE, stroke=NOSE,
                        stroke_width=2, stroke_linejoin="round"))
        if self.kind == "wild":
            out.append(path("M116,142 Q128,136 140,142", fill="none", stroke=ink,
                            stroke_width=3.5, stroke_linecap="round"))
            out.append(path("M132,140 l2,6 l3,-5", fill="#ffffff", stroke=ink,
                            stroke_width=2, stroke_linejoin="round"))
        else:
            out.append(path("M116,135 Q122,143 128,135 Q134,143 140,135", fill="none",
                            stroke=ink, stroke_width=3.5, stroke_linecap="round",
                            stroke_linejoin="round"))
        wcol = mix(ink, "#ffffff", 0.25)
        for s in (-1, 1):
            if self.kind == "wild":
                out.append(path(f"M{128 + s * 38},128 l{s * 20},-2 l{s * 8},6", fill="none",
                                stroke=wcol, stroke_width=2.5, stroke_linecap="round"))
                out.append(line(128 + s * 38, 136, 128 + s * 62, 142, stroke=wcol,
                                stroke_width=2.5, stroke_linecap="round"))
            else:
                out.append(line(128 + s * 40, 128, 128 + s * 66, 124, stroke=wcol,
                                stroke_width=2.5, stroke_linecap="round"))
                out.append(line(128 + s * 40, 136, 128 + s * 66, 140, stroke=wcol,
                                stroke_width=2.5, stroke_linecap="round"))
        if self.kind == "wild":
            # a plaster on the cheek
            out.append(group([
                rect(-16, -7, 32, 14, 6, fill="#f5d7a8", stroke=ink, stroke_width=2.5),
                rect(-6, -6, 12, 12, 2, fill="#ead0a0"),
                circle(-10, 0, 1.3, fill=ink), circle(10, 0, 1.3, fill=ink)],
                transform="translate(178 96) rotate(-30)"))
        return out

    def head_marks(self):
        out = []
        m = self.mark
        if self.pattern == "tabby" or self.kind == "tiger":
            col = "#3d2b23" if self.kind == "tiger" else m
            for dx, top in ((-12, 50), (0, 46), (12, 50)):
                out.append(line(128 + dx, top, 128 + dx * 0.7, top + 20, stroke=col,
                                stroke_width=6, stroke_linecap="round"))
            for s in (-1, 1):
                for y in (98, 112):
                    out.append(line(128 + s * 80, y, 128 + s * 62, y + 2, stroke=col,
                                    stroke_width=6, stroke_linecap="round"))
        if self.kind == "tiger":
            # the forehead mark of a young tiger, three bars and a stem
            col = "#3d2b23"
            out = [o for o in out[3:]]
            for y, w in ((58, 26), (68, 20), (78, 26)):
                out.append(line(128 - w / 2, y, 128 + w / 2, y, stroke=col, stroke_width=5,
                                stroke_linecap="round"))
            out.append(line(128, 56, 128, 80, stroke=col, stroke_width=5,
                            stroke_linecap="round"))
        if self.pattern == "spots":
            out.append(ellipse(84, 66, 34, 28, fill=m))
            out.append(ellipse(180, 140, 22, 16, fill=mix(m, "#3a3440", 0.5)))
        if self.pattern == "points":
            out.append(ellipse(128, 128, 44, 32, fill=m, opacity="0.75"))
        if self.pattern == "tuxedo":
            out.append(path("M128,74 L112,118 L144,118 Z", fill="#ffffff"))
        if self.kind == "wild":
            out.append(ellipse(90, 76, 22, 14, fill=m))
            out.append(path("M150,60 l6,14 M158,58 l4,12", stroke=INK, stroke_width=3,
                            stroke_linecap="round"))
        return out

    def head(self):
        u, ink = self.uid, self.ink
        head = self.head_shape()
        out = []
        if self.kind == "lion":
            out += self.mane()
        out += self.ears()
        out.append(head(fill=self.fur))
        out.append(group(self.head_marks(), clip_path=f"url(#h{u})"))
        out.append(head(fill="none", stroke=ink, stroke_width=5, stroke_linejoin="round"))
        out += self.face()
        return out

    def collar(self):
        ink = self.ink
        out = []
        if self.accessory == "scarf":
            out.append(path("M80,164 Q128,188 176,164 L170,182 Q128,204 86,182 Z",
                            fill="#4fa3e0", stroke=ink, stroke_width=4, stroke_linejoin="round"))
            out.append(path("M148,184 L170,224 L184,214 L162,180 Z", fill="#4fa3e0",
                            stroke=ink, stroke_width=4, stroke_linejoin="round"))
        elif self.bell:
            out.append(path("M84,166 Q128,190 172,166", fill="none", stroke=ink,
                            stroke_width=13, stroke_linecap="round"))
            out.append(path("M84,166 Q128,190 172,166", fill="none", stroke="#e2474f",
                            stroke_width=7, stroke_linecap="round"))
        if self.bell:
            out.append(circle(128, 188, 11, fill="#ffd23f", stroke=ink, stroke_width=3.5))
            out.append(line(121, 186, 135, 186, stroke=ink, stroke_width=2.5))
            out.append(circle(128, 193, 2.5, fill=ink))
            out.append(circle(124, 183, 2.5, fill="#fff7c4"))
        return out

    def hat(self):
        ink = self.ink
        a = self.accessory
        out = []
        if a == "bow":
            out.append(group([
                path("M0,0 L-22,-14 L-22,14 Z", fill="#ff6f9a", stroke=ink, stroke_width=4,
                     stroke_linejoin="round"),
                path("M0,0 L22,-14 L22,14 Z", fill="#ff6f9a", stroke=ink, stroke_width=4,
                     stroke_linejoin="round"),
                circle(0, 0, 7, fill="#ff9fbd", stroke=ink, stroke_width=4)],
                transform="translate(176 52) rotate(20)"))
        elif a == "flower":
            petals = []
            for k in range(5):
                petals.append(ellipse(0, -12, 8, 12, fill="#ffffff", stroke=ink,
                                      stroke_width=3, transform=f"rotate({k * 72})"))
            petals.append(circle(0, 0, 7, fill="#ffcf3f", stroke=ink, stroke_width=3))
            out.append(group(petals, transform="translate(84 58)"))
            out.append(group([circle(0, 0, 6, fill="#ff8fb0", stroke=ink, stroke_width=2.5)],
                             transform="translate(106 48)"))
        elif a == "glasses":
            for s in (-1, 1):
                out.append(circle(128 + s * 32, 112, 19, fill="#bfe6ff", fill_opacity="0.35",
                                  stroke="#2f2b33", stroke_width=5))
            out.append(path("M110,108 Q128,100 146,108", fill="none", stroke="#2f2b33",
                            stroke_width=5))
        elif a == "party_hat":
            out.append(poly([(100, 52), (156, 52), (128, -14)], fill="#7ac6ff", stroke=ink,
                            stroke_width=5, stroke_linejoin="round"))
            out.append(path("M110,30 L146,30 M104,44 L152,44", stroke="#ffe066",
                            stroke_width=6))
            out.append(circle(128, -16, 9, fill="#ff6f9a", stroke=ink, stroke_width=4))
        elif a == "beret":
            out.append(ellipse(120, 46, 58, 20, fill="#d9434f", stroke=ink, stroke_width=5,
                               transform="rotate(-10 120 46)"))
            out.append(circle(116, 24, 6, fill="#d9434f", stroke=ink, stroke_width=4))
        elif a == "wizard_hat":
            out.append(path("M84,54 Q128,40 172,54 L140,-20 Q132,-30 124,-18 Z",
                            fill="#5e4ca6", stroke=ink, stroke_width=5, stroke_linejoin="round"))
            out.append(ellipse(128, 54, 62, 12, fill="#4a3a8c", stroke=ink, stroke_width=5))
            out.append(star(138, 18, 9, "#ffe066", ink))
            out.append(star(114, 34, 6, "#ffe066", ink))
        elif a in ("crown", "crown_wings"):
            out.append(path("M92,58 L86,8 L108,30 L128,0 L148,30 L170,8 L164,58 Z",
                            fill="#ffd23f", stroke=ink, stroke_width=5, stroke_linejoin="round"))
            out.append(circle(128, 40, 7, fill="#e2474f", stroke=ink, stroke_width=3))
            out.append(circle(104, 44, 5, fill="#4fa3e0", stroke=ink, stroke_width=3))
            out.append(circle(152, 44, 5, fill="#4fa3e0", stroke=ink, stroke_width=3))
        elif a == "halo_wings":
            out.append(ellipse(128, 10, 44, 12, fill="none", stroke=ink, stroke_width=12))
            out.append(ellipse(128, 10, 44, 12, fill="none", stroke="#ffe066", stroke_width=6))
        return out

    # ------------------------------------------------------------ sprites

    def body_items(self):
        items = []
        if self.accessory in ("crown_wings", "halo_wings"):
            items += self.wings()
        if self.accessory == "cape":
            items += self.cape()
        items += self.tail()
        items += self.body()
        items += self.head()
        items += self.collar()
        items += self.hat()
        return items

    def head_items(self):
        return self.head() + self.hat()


def star(cx, cy, r, fill, ink, sw=3):
    import math
    pts = []
    for i in range(10):
        a = -math.pi / 2 + math.pi * i / 5
        rr = r if i % 2 == 0 else r * 0.45
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return poly(pts, fill=fill, stroke=ink, stroke_width=sw, stroke_linejoin="round")


def special_kind(alias, name, order):
    text = (alias + " " + name).lower()
    for kind, words in (("lion", ("lion", "狮")), ("tiger", ("tiger", "虎")),
                        ("panda", ("panda", "熊猫"))):
        if any(w in text for w in words):
            return kind
    return ("lion", "tiger", "panda")[order % 3]


def make_cat(uid, cat_type, rank, count, alias="", name="", special_order=0):
    """The cat for a table row: normal cats (type 1) by their rank among the
    normal cats (0 = lowest), special (2) and wild (3) by kind."""
    if cat_type == 3:
        return Cat(uid, "wild", fur="#9a8877", belly="#d8cbbb", mark="#6e5f52",
                   pattern="plain", bell=False, eyes="#5b7a2e")
    if cat_type == 2:
        kind = special_kind(alias, name, special_order)
        if kind == "lion":
            return Cat(uid, "lion", fur="#f6c352", belly="#fff1c9", mark="#d9792e",
                       bell=False)
        if kind == "tiger":
            return Cat(uid, "tiger", fur="#f59a3c", belly="#ffffff", mark="#3d2b23",
                       bell=False)
        return Cat(uid, "panda", fur="#ffffff", belly="#ffffff", mark="#2f2b33",
                   bell=False)
    fur, belly, mark = PALETTES[rank % len(PALETTES)]
    pattern = PATTERNS[(rank + rank // len(PALETTES)) % len(PATTERNS)]
    if rank % len(PALETTES) == 7:
        pattern = "spots"      # the calico always has patches
    if rank % len(PALETTES) == 4 and pattern == "tuxedo":
        pattern = "socks"
    tier = 0 if count <= 1 else round(rank * (len(ACCESSORIES) - 1) / (count - 1))
    return Cat(uid, "normal", fur=fur, belly=belly, mark=mark, pattern=pattern,
               accessory=ACCESSORIES[tier], bell=True)
