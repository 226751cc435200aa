"""The cats: one flat drawing, dressed by fur, pattern, ears and accessories.

A cat is drawn in a 256-wide box (the head on top of a sitting body). The body
sprite shows the whole cat; the head sprite shows the head alone, with what it
wears on it. Cats whose display name names a breed or a costume get that
look (see DESIGNS); any other normal cat is dressed by its rank.
"""

import math

from svg import circle, ellipse, group, line, mix, path, poly, rect

INK = "#4a3530"          # outline colour of every cat
PINK = "#ff9fb0"
NOSE = "#f07a8c"
DARK = "#2f2b33"

BODY_VIEW = (0, -28, 256, 288)    # the whole cat, room above for hats
HEAD_VIEW = (20, -28, 216, 216)   # the head and its hat

# fur, belly, marking (for cats the design table does not know)
PALETTES = [
    ("#fff4e4", "#ffffff", "#f2c48e"), ("#f7a95c", "#fff0db", "#d9792e"),
    ("#b4bac6", "#f1f2f6", "#7f8796"), ("#fbd7a4", "#fffaf0", "#c98d4e"),
    ("#5a5262", "#f4efe8", "#3a3440"), ("#c08d62", "#f7e6d2", "#8c5b36"),
    ("#93aacc", "#eaf0f9", "#6a80a8"), ("#fffaf2", "#ffffff", "#f0a050"),
    ("#f3cb52", "#fff6d6", "#cf9a22"), ("#cdb6e4", "#f6f0fc", "#a58bc8"),
    ("#f7b9d0", "#fff0f6", "#e3879f"), ("#a9e1c9", "#effbf5", "#6fbe9c"),
    ("#a3d4f5", "#eef8ff", "#62a7d9"), ("#8e7ad0", "#ece6fb", "#5e4ca6"),
]
PATTERNS = ["plain", "tabby", "socks", "spots", "tuxedo", "points"]
ACCESSORIES = ["none", "bow", "scarf", "flower", "glasses", "party_hat", "beret",
               "cape", "wizard_hat", "crown", "crown_wings", "halo_wings"]

# Looks by the words of a cat's display name (first match wins).
DESIGNS = [
    ("小白", dict(fur="#fffaf4", belly="#ffffff", mark="#f2dcc8")),
    ("橘", dict(fur="#f7a95c", belly="#fff0db", mark="#e0802f", pattern="tabby")),
    ("狸花", dict(fur="#b89a72", belly="#f3e6d4", mark="#5e4a36", pattern="tabby",
                iris="#b8c94a")),
    ("三花", dict(fur="#fffaf2", belly="#ffffff", mark="#f0a050", mark2="#3a3440",
                pattern="spots", accessory="flower")),
    ("黑", dict(fur="#3f3a46", belly="#4a4452", mark="#2a2530")),
    ("奶牛", dict(fur="#ffffff", belly="#ffffff", mark="#34303a", mark2="#34303a",
                pattern="spots")),
    ("暹罗", dict(fur="#f6ead8", belly="#fbf4ea", mark="#6b4a3a", pattern="points",
                iris="#6fb7ff")),
    ("蓝", dict(fur="#93a3b8", belly="#c9d3e0", mark="#6e7f96", iris="#f2b84c",
               accessory="scarf")),
    ("虎斑", dict(fur="#c8ccd2", belly="#eef0f3", mark="#5a5f6a", pattern="tabby",
                iris="#9ccf5a")),
    ("布偶", dict(fur="#fbf5ec", belly="#ffffff", mark="#a38a76", pattern="points",
                iris="#6fb7ff", fluffy=True, accessory="bow")),
    ("波斯", dict(fur="#fff3e6", belly="#ffffff", mark="#f0d8bc", iris="#e8a34c",
                fluffy=True, accessory="pearls")),
    ("缅因", dict(fur="#a6774f", belly="#f0e0cc", mark="#5a3d28", pattern="tabby",
                iris="#c9b04a", fluffy=True, ears="tuft")),
    ("折耳", dict(fur="#b4bac6", belly="#eceef2", mark="#8e96a4", iris="#f2b84c",
                ears="fold", accessory="glasses")),
    ("无毛", dict(fur="#f3c9b8", belly="#f8dcd0", mark="#d9a08c", ears="big",
                wrinkles=True, whiskers=False, accessory="sweater")),
    ("金吉拉", dict(fur="#f7f7f9", belly="#ffffff", mark="#c9ccd6", pattern="shaded",
                 iris="#6cc070", eyeliner=True, fluffy=True, accessory="bowtie")),
    ("豹", dict(fur="#e8b860", belly="#fff4dc", mark="#6b4a2a", pattern="leopard",
               iris="#b8c94a")),
    ("阿比", dict(fur="#d9915a", belly="#f3d2b0", mark="#9a5a30", pattern="ticked",
                iris="#c9b04a", ears="big")),
    ("银渐层", dict(fur="#e4e7ec", belly="#ffffff", mark="#9aa0ac", pattern="shaded",
                 iris="#7cc47a", accessory="party_hat")),
    ("森林", dict(fur="#b9a48a", belly="#f2e8da", mark="#6e5a44", pattern="tabby",
                iris="#9ccf5a", fluffy=True, ears="tuft", accessory="leaf_crown")),
    ("梵", dict(fur="#ffffff", belly="#ffffff", mark="#e0883a", pattern="van",
               iris="#6fb7ff", iris2="#f2b84c", accessory="beret")),
    ("侍卫", dict(fur="#fbd7a4", belly="#fffaf0", mark="#c98d4e", accessory="guard")),
    ("厨师", dict(fur="#fffaf4", belly="#ffffff", mark="#f2c48e", pattern="socks",
                accessory="chef")),
    ("魔术", dict(fur="#4a4452", belly="#f4efe8", mark="#2a2530", pattern="tuxedo",
                accessory="magician")),
    ("宇航", dict(fur="#f7a95c", belly="#fff0db", mark="#e0802f", pattern="tabby",
                accessory="astronaut")),
    ("忍者", dict(fur="#b4bac6", belly="#f1f2f6", mark="#7f8796", accessory="ninja")),
    ("骑士", dict(fur="#fff4e4", belly="#ffffff", mark="#f2c48e", accessory="knight")),
    ("国王", dict(fur="#fffaf2", belly="#ffffff", mark="#f0d8bc", fluffy=True,
                accessory="king")),
    ("天使", dict(fur="#fff9fb", belly="#ffffff", mark="#f7d6e2", iris="#6fb7ff",
                accessory="angel")),
    ("招财", dict(fur="#fffaf2", belly="#ffffff", mark="#f0a050", mark2="#3a3440",
                pattern="spots", accessory="fortune")),
    ("猫神", dict(fur="#ffd86b", belly="#fff6d0", mark="#f0b92c", iris="#6fb7ff",
                fluffy=True, accessory="god")),
]


def star(cx, cy, r, fill, ink, sw=3):
    pts = []
    for i in range(10):
        a = -math.pi / 2 + math.pi * i / 5
        rr = r if i % 2 == 0 else r * 0.45
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return poly(pts, fill=fill, stroke=ink, stroke_width=sw, stroke_linejoin="round")


def bumps(cx, cy, rx, ry, n, depth, side_only=False):
    """A round outline with n soft bumps (fur, manes, ruffs)."""
    pts = []
    for i in range(n * 2):
        a = math.pi * i / n
        r = 1.0 if i % 2 == 0 else 1.0 - depth
        if side_only and math.sin(a) < -0.5:
            r = 1.0 - depth
        pts.append((cx + rx * r * math.cos(a), cy + ry * r * math.sin(a)))
    return pts


class Cat:
    def __init__(self, uid, kind="normal", fur="#f7a95c", belly="#fff0db", mark="#d9792e",
                 pattern="plain", accessory="none", bell=True, eyes="#3b2b2b", mark2=None,
                 iris=None, iris2=None, fluffy=False, ears="pointy", eyeliner=False,
                 wrinkles=False, whiskers=True):
        self.uid = uid
        self.kind = kind
        self.fur = fur
        self.belly = belly
        self.mark = mark
        self.mark2 = mark2 or mix(mark, "#3a3440", 0.5)
        self.pattern = pattern
        self.accessory = accessory
        self.bell = bell
        self.eyes = eyes
        self.iris = iris
        self.iris2 = iris2
        self.fluffy = fluffy
        self.ear_style = ears
        self.eyeliner = eyeliner
        self.wrinkles = wrinkles
        self.whiskers = whiskers
        self.ink = INK
        self.asleep = False
        self.surprised = False   # held in the air: an open mouth
        self.tail_apart = False  # the figure's body part leaves the tail to its own part

    def dark(self):
        r, g, b = (int(self.fur[i:i + 2], 16) for i in (1, 3, 5))
        return 0.3 * r + 0.59 * g + 0.11 * b < 110

    # ------------------------------------------------------------ shapes

    def head_shape(self):
        if self.kind == "wild":
            # a ragged head: tufts stick out at the cheeks and the crown
            pts = []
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

    def defs(self):
        u = self.uid
        head = self.head_shape()
        body = self.body_shape()
        return [f'<clipPath id="h{u}">{head()}</clipPath>',
                f'<clipPath id="b{u}">{body()}</clipPath>']

    # ------------------------------------------------------------ behind the body

    def aura(self):
        out = []
        for k in range(16):
            a0, a1 = math.radians(k * 22.5 - 5), math.radians(k * 22.5 + 5)
            out.append(path(f"M128,140 L{128 + 124 * math.cos(a0):.1f},"
                            f"{140 + 124 * math.sin(a0):.1f} L{128 + 124 * math.cos(a1):.1f},"
                            f"{140 + 124 * math.sin(a1):.1f} Z", fill="#fff3a0", opacity="0.6"))
        out.append(circle(128, 140, 100, fill="#fff8d0", opacity="0.5"))
        return out

    def tail(self):
        ink, fur = self.ink, self.fur
        out = []
        if self.kind == "panda":
            out.append(circle(186, 232, 14, fill="#ffffff", stroke=ink, stroke_width=5))
            return out
        d = "M170,224 C214,220 226,190 214,150 C208,132 222,118 232,124"
        if self.kind == "wild":
            d = "M170,224 C210,224 222,196 214,160 L222,150 L210,142 L226,126"
        w = 28 if self.fluffy else 20
        out.append(path(d, fill="none", stroke=ink, stroke_width=w + 10, stroke_linecap="round",
                        stroke_linejoin="round"))
        tail_col = self.mark if self.pattern == "van" else fur
        out.append(path(d, fill="none", stroke=tail_col, stroke_width=w, stroke_linecap="round",
                        stroke_linejoin="round"))
        tip = None
        if self.pattern in ("socks", "tuxedo"):
            tip = self.belly
        elif self.pattern == "points":
            tip = self.mark
        elif self.kind == "tiger":
            tip = "#3d2b23"
        if tip:
            out.append(path("M214,148 C210,134 222,118 232,124", fill="none", stroke=tip,
                            stroke_width=w, stroke_linecap="round"))
        if self.kind == "tiger" or self.pattern in ("tabby",) or self.pattern == "van":
            col = "#3d2b23" if self.kind == "tiger" else mix(tail_col, "#000000", 0.3)
            for y in (200, 178, 158):
                out.append(path(f"M{204},{y} l20,-4", stroke=col, stroke_width=6,
                                stroke_linecap="round"))
        if self.kind == "lion":
            out.append(circle(232, 122, 14, fill="#c46a2c", stroke=ink, stroke_width=5))
        return out

    def wings(self, col="#ffffff", vein="#d8e6f5"):
        ink = self.ink
        out = []
        for s in (-1, 1):
            x0 = 128 + s * 40
            d = (f"M{x0},170 C{x0 + s * 44},124 {x0 + s * 80},128 {x0 + s * 82},146 "
                 f"C{x0 + s * 78},154 {x0 + s * 72},156 {x0 + s * 68},158 "
                 f"C{x0 + s * 72},168 {x0 + s * 66},180 {x0 + s * 54},180 "
                 f"C{x0 + s * 50},192 {x0 + s * 32},198 {x0},196 Z")
            out.append(path(d, fill=col, stroke=ink, stroke_width=5, stroke_linejoin="round"))
            out.append(path(f"M{x0 + s * 24},176 C{x0 + s * 40},164 {x0 + s * 52},160 "
                            f"{x0 + s * 64},158", fill="none", stroke=vein,
                            stroke_width=4, stroke_linecap="round"))
        return out

    def cape(self, col="#d9434f"):
        out = [path("M86,160 L34,250 Q128,268 222,250 L170,160 Z", fill=col,
                    stroke=self.ink, stroke_width=5, stroke_linejoin="round")]
        if self.accessory == "king":
            # an ermine hem
            out.append(path("M40,244 Q128,262 216,244", fill="none", stroke="#ffffff",
                            stroke_width=12, stroke_linecap="round"))
            for x in (60, 96, 128, 160, 196):
                out.append(circle(x, 250 if x in (60, 196) else 254, 2.5, fill=DARK))
        return out

    # ------------------------------------------------------------ body

    def body_marks(self):
        out = []
        m = self.mark
        if self.pattern == "tabby" or self.pattern == "ticked":
            for y in ((170, 190, 210) if self.pattern == "tabby" else (176, 200)):
                out.append(path(f"M66,{y} q14,4 22,-2", fill="none", stroke=m,
                                stroke_width=7, stroke_linecap="round"))
                out.append(path(f"M190,{y} q-14,4 -22,-2", fill="none", stroke=m,
                                stroke_width=7, stroke_linecap="round"))
        if self.pattern == "spots":
            out.append(ellipse(80, 178, 24, 18, fill=m))
            out.append(ellipse(182, 212, 20, 16, fill=self.mark2))
        if self.pattern == "leopard":
            for x, y in ((76, 170), (92, 200), (70, 214), (180, 172), (166, 204), (188, 218),
                         (128, 160)):
                out.append(ellipse(x, y, 8, 6, fill="none", stroke=m, stroke_width=4))
        if self.pattern == "shaded":
            out.append(ellipse(128, 150, 70, 22, fill=m, opacity="0.45"))
        if self.kind == "tiger":
            for y in (166, 188, 210):
                out.append(path(f"M64,{y} q16,6 26,-2 q-10,4 -26,10 Z", fill="#3d2b23"))
                out.append(path(f"M192,{y} q-16,6 -26,-2 q10,4 26,10 Z", fill="#3d2b23"))
        if self.kind == "wild":
            out.append(ellipse(172, 184, 16, 12, fill=m))
            out.append(ellipse(86, 214, 12, 9, fill=m))
        return out

    def outfit(self):
        """Clothes worn on the body (clipped to it)."""
        a = self.accessory
        out = []
        if a == "guard":
            out.append(rect(60, 140, 136, 120, 0, fill="#d9434f"))
            out.append(rect(118, 150, 20, 110, 0, fill="#f2f2f2"))
            for y in (176, 198, 220):
                out.append(circle(128, y, 4.5, fill="#ffd23f", stroke=INK, stroke_width=2))
            out.append(path("M70,170 L100,170 M156,170 L186,170", stroke="#ffd23f",
                            stroke_width=5))
        elif a == "astronaut":
            out.append(rect(60, 140, 136, 120, 0, fill="#f2f4f8"))
            out.append(rect(100, 196, 56, 34, 8, fill="#cfd8e6", stroke=INK, stroke_width=3))
            out.append(circle(116, 212, 5, fill="#e2474f"))
            out.append(circle(132, 212, 5, fill="#4fa3e0"))
            out.append(circle(146, 212, 3, fill="#ffd23f"))
            out.append(path("M70,176 L96,176 M160,176 L186,176", stroke="#4fa3e0",
                            stroke_width=6))
        elif a == "knight":
            out.append(path("M66,150 Q128,130 190,150 L190,260 L66,260 Z", fill="#c9d0dc"))
            out.append(path("M96,160 Q128,150 160,160 L156,214 Q128,236 100,214 Z",
                            fill="#4fa3e0", stroke=INK, stroke_width=3))
            out.append(path("M128,166 L128,220 M110,186 L146,186", stroke="#ffd23f",
                            stroke_width=6, stroke_linecap="round"))
        elif a == "ninja":
            out.append(rect(60, 140, 136, 120, 0, fill=DARK))
            out.append(rect(60, 196, 136, 10, 0, fill="#e2474f"))
        elif a == "sweater":
            out.append(rect(60, 140, 136, 120, 0, fill="#7fc4e8"))
            for y in (176, 204, 232):
                out.append(path(f"M60,{y} l12,-8 l12,8 l12,-8 l12,8 l12,-8 l12,8 l12,-8 "
                                f"l12,8 l12,-8 l12,8 l12,-8",
                                fill="none", stroke="#ffffff", stroke_width=5))
        elif a == "chef":
            out.append(rect(60, 150, 136, 110, 0, fill="#ffffff"))
            for y in (180, 204):
                out.append(circle(116, y, 4, fill="#d8d2c8"))
                out.append(circle(140, y, 4, fill="#d8d2c8"))
        elif a == "magician":
            out.append(path("M128,150 L100,260 L60,260 L60,150 Z M128,150 L156,260 L196,260 "
                            "L196,150 Z", fill="#2f2b33"))
        return out

    def body(self):
        u, ink = self.uid, self.ink
        body = self.body_shape()
        out = [body(fill=self.fur)]
        inner = []
        if self.kind == "panda":
            inner.append(path("M60,176 Q128,150 196,176 L196,206 Q128,186 60,206 Z",
                              fill=DARK))
        else:
            inner.append(ellipse(128, 208, 36, 36, fill=self.belly))
        inner += self.body_marks()
        inner += self.outfit()
        out.append(group(inner, clip_path=f"url(#b{u})"))
        out.append(body(fill="none", stroke=ink, stroke_width=5))
        leg = DARK if self.kind == "panda" else self.fur
        paw = self.fur
        if self.pattern in ("socks", "tuxedo"):
            paw = self.belly
        if self.pattern == "points":
            paw = self.mark
        if self.kind == "panda":
            paw = DARK
        if self.accessory == "guard":
            leg = "#2f2b33"
        if self.accessory == "astronaut":
            leg = paw = "#f2f4f8"
        if self.accessory == "knight":
            leg = paw = "#c9d0dc"
        if self.accessory == "ninja":
            leg = DARK
        for x in (80, 176):
            out.append(ellipse(x, 232, 26, 15, fill=leg, stroke=ink, stroke_width=5))
        for x in (108, 148):
            out.append(ellipse(x, 238, 17, 12, fill=paw, stroke=ink, stroke_width=5))
            out.append(line(x - 4, 234, x - 4, 242, stroke=ink, stroke_width=2.5,
                            stroke_linecap="round"))
            out.append(line(x + 4, 234, x + 4, 242, stroke=ink, stroke_width=2.5,
                            stroke_linecap="round"))
        if self.accessory == "fortune":
            out += self.raised_paw()
        if self.accessory == "magician":
            # a wand in the left paw
            out.append(line(100, 236, 70, 176, stroke=DARK, stroke_width=7,
                            stroke_linecap="round"))
            out.append(line(76, 188, 70, 176, stroke="#ffffff", stroke_width=7,
                            stroke_linecap="round"))
            out.append(star(66, 166, 12, "#ffe066", ink))
        return out

    def raised_paw(self):
        d = "M168,196 Q206,170 204,118"
        return [path(d, fill="none", stroke=INK, stroke_width=34, stroke_linecap="round"),
                path(d, fill="none", stroke=self.fur, stroke_width=24, stroke_linecap="round")]

    # ------------------------------------------------------------ head

    def ears(self):
        ink = self.ink
        out = []
        if self.kind in ("lion", "panda"):
            col = DARK if self.kind == "panda" else self.fur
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
        col = DARK if self.accessory == "ninja" else self.fur
        if self.pattern == "van":
            col = self.mark
        if self.ear_style == "fold":
            for s in (-1, 1):
                out.append(path(f"M{128 + s * 70},74 Q{128 + s * 70},40 {128 + s * 42},46 "
                                f"Q{128 + s * 52},58 {128 + s * 50},68 Z", fill=col, stroke=ink,
                                stroke_width=5, stroke_linejoin="round"))
                out.append(path(f"M{128 + s * 66},56 Q{128 + s * 56},50 {128 + s * 48},52",
                                fill="none", stroke=mix(col, "#000000", 0.25), stroke_width=3,
                                stroke_linecap="round"))
            return out
        tip = self.mark if self.pattern in ("points", "ticked", "shaded") else None
        big = self.ear_style == "big"
        for s in (-1, 1):
            if big:
                outer = [(128 + s * 78, 92), (128 + s * 72, 2), (128 + s * 16, 52)]
                inner_pts = [(128 + s * 64, 76), (128 + s * 64, 22), (128 + s * 30, 54)]
            else:
                outer = [(128 + s * 72, 84), (128 + s * 62, 18), (128 + s * 18, 54)]
                inner_pts = [(128 + s * 60, 70), (128 + s * 58, 36), (128 + s * 32, 56)]
            if self.kind == "wild" and s == -1:
                outer = [(56, 84), (62, 30), (70, 36), (68, 18), (110, 54)]
            out.append(poly(outer, fill=col, stroke=ink, stroke_width=5,
                            stroke_linejoin="round"))
            if tip:
                tx, ty = outer[1]
                out.append(poly([(tx + s * 4, ty + 28), (tx, ty + 4), (tx - s * 24, ty + 20)],
                                fill=tip))
            if self.ear_style == "tuft":
                tx, ty = outer[1]
                out.append(path(f"M{tx},{ty} l{s * -4},-14 M{tx},{ty} l{s * 6},-12",
                                stroke=ink, stroke_width=4, stroke_linecap="round"))
            out.append(poly(inner_pts, fill=PINK if self.accessory != "ninja" else "#4a4452",
                            stroke_linejoin="round"))
        return out

    def mane(self):
        out = []
        for ring, (r, col) in enumerate([(98, "#b85a22"), (86, "#d9792e")]):
            pts = bumps(128, 106, r, r * 0.86, 28, 16 / r)
            out.append(poly(pts, fill=col, stroke=self.ink if ring == 0 else "none",
                            stroke_width=5, stroke_linejoin="round"))
        return out

    def ruff(self):
        """Long fur around the cheeks of the fluffy breeds."""
        pts = []
        n = 30
        for i in range(n * 2):
            a = math.pi * i / n
            r = 1.0 if i % 2 == 0 else 0.9
            side = max(0.0, math.sin(a)) * 0.12 + abs(math.cos(a)) * 0.1
            pts.append((128 + 80 * (r + side) * math.cos(a),
                        110 + 64 * (r + side) * math.sin(a)))
        return [poly(pts, fill=self.belly if self.pattern != "points" else self.fur,
                     stroke=self.ink, stroke_width=5, stroke_linejoin="round")]

    def eye(self, x, ey, iris):
        out = []
        if self.eyeliner:
            out.append(ellipse(x, ey, 13.5, 16, fill=INK))
        if iris:
            out.append(ellipse(x, ey, 11, 14, fill=iris))
            out.append(ellipse(x, ey + 1, 6, 10.5, fill="#1f1b22"))
        else:
            out.append(ellipse(x, ey, 10, 13, fill=self.eyes if self.kind != "panda"
                               else "#1f1b22"))
        out.append(circle(x + 3, ey - 5, 4.2, fill="#ffffff"))
        out.append(circle(x - 3, ey + 5, 1.8, fill="#ffffff"))
        return out

    def face(self):
        ink = self.ink
        out = []
        ey = 112
        if self.kind == "panda":
            for s in (-1, 1):
                out.append(ellipse(128 + s * 34, 114, 17, 22, fill=DARK,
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
                iris = self.iris
                if s == 1 and self.iris2:
                    iris = self.iris2
                if iris is None and self.dark():
                    iris = "#f2d25c"
                out += self.eye(128 + s * 32, ey, iris)
        ninja = self.accessory == "ninja"
        if self.kind != "panda" and not ninja:
            for s in (-1, 1):
                out.append(ellipse(128 + s * 52, 134, 12, 7, fill=PINK, opacity="0.7"))
        if ninja:
            return out
        if self.pattern == "tuxedo" or self.kind == "tiger":
            out.append(ellipse(128, 136, 30, 18, fill="#ffffff"))
        out.append(path("M121,125 L135,125 L128,132 Z", fill=NOSE, stroke=NOSE,
                        stroke_width=2, stroke_linejoin="round"))
        if self.surprised:
            out.append(ellipse(128, 142, 7, 9, fill="#c0485a", stroke=ink, stroke_width=3.5))
            out.append(ellipse(128, 146, 4, 3, fill="#ff9fb0"))
        elif self.kind == "wild":
            out.append(path("M116,142 Q128,136 140,142", fill="none", stroke=ink,
                            stroke_width=3.5, stroke_linecap="round"))
            out.append(path("M132,140 l2,6 l3,-5", fill="#ffffff", stroke=ink,
                            stroke_width=2, stroke_linejoin="round"))
        else:
            out.append(path("M116,135 Q122,143 128,135 Q134,143 140,135", fill="none",
                            stroke=ink, stroke_width=3.5, stroke_linecap="round",
                            stroke_linejoin="round"))
        wcol = mix(ink, "#ffffff", 0.25)
        if self.dark():
            wcol = "#d8d0e0"
        for s in (-1, 1):
            if not self.whiskers:
                break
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
            out.append(group([
                rect(-16, -7, 32, 14, 6, fill="#f5d7a8", stroke=ink, stroke_width=2.5),
                rect(-6, -6, 12, 12, 2, fill="#ead0a0"),
                circle(-10, 0, 1.3, fill=ink), circle(10, 0, 1.3, fill=ink)],
                transform="translate(178 96) rotate(-30)"))
        return out

    def head_marks(self):
        out = []
        m = self.mark
        if self.pattern in ("tabby", "ticked") or self.kind == "tiger":
            col = "#3d2b23" if self.kind == "tiger" else m
            for dx, top in ((-12, 50), (0, 46), (12, 50)):
                out.append(line(128 + dx, top, 128 + dx * 0.7, top + 20, stroke=col,
                                stroke_width=6 if self.pattern != "ticked" else 4,
                                stroke_linecap="round"))
            if self.pattern != "ticked":
                for s in (-1, 1):
                    for y in (98, 112):
                        out.append(line(128 + s * 80, y, 128 + s * 62, y + 2, stroke=col,
                                        stroke_width=6, stroke_linecap="round"))
        if self.kind == "tiger":
            col = "#3d2b23"
            out = out[3:]
            for y, w in ((58, 26), (68, 20), (78, 26)):
                out.append(line(128 - w / 2, y, 128 + w / 2, y, stroke=col, stroke_width=5,
                                stroke_linecap="round"))
            out.append(line(128, 56, 128, 80, stroke=col, stroke_width=5,
                            stroke_linecap="round"))
        if self.pattern == "spots":
            out.append(ellipse(84, 66, 34, 28, fill=m))
            out.append(ellipse(180, 140, 22, 16, fill=self.mark2))
        if self.pattern == "leopard":
            for x, y in ((96, 60), (160, 60), (128, 52), (66, 100), (190, 100)):
                out.append(circle(x, y, 6, fill=m))
        if self.pattern == "shaded":
            out.append(ellipse(128, 40, 90, 30, fill=m, opacity="0.45"))
        if self.pattern == "van":
            out.append(ellipse(84, 56, 40, 26, fill=m))
            out.append(ellipse(172, 56, 40, 26, fill=m))
        if self.pattern == "points":
            out.append(ellipse(128, 128, 44, 32, fill=m, opacity="0.75"))
        if self.pattern == "tuxedo":
            out.append(path("M128,74 L112,118 L144,118 Z", fill="#ffffff"))
        if self.wrinkles:
            for y in (60, 70):
                out.append(path(f"M110,{y} Q128,{y - 6} 146,{y}", fill="none", stroke=m,
                                stroke_width=3, stroke_linecap="round"))
        if self.kind == "wild":
            out.append(ellipse(90, 76, 22, 14, fill=m))
            out.append(path("M150,60 l6,14 M158,58 l4,12", stroke=INK, stroke_width=3,
                            stroke_linecap="round"))
        if self.accessory == "ninja":
            out.append(rect(40, 30, 176, 160, 0, fill=DARK))
            out.append(rect(40, 94, 176, 36, 18, fill=self.fur))
        return out

    def head(self):
        u, ink = self.uid, self.ink
        head = self.head_shape()
        out = []
        if self.kind == "lion":
            out += self.mane()
        if self.fluffy:
            out += self.ruff()
        out += self.ears()
        out.append(head(fill=self.fur))
        out.append(group(self.head_marks(), clip_path=f"url(#h{u})"))
        out.append(head(fill="none", stroke=ink, stroke_width=5, stroke_linejoin="round"))
        out += self.face()
        return out

    # ------------------------------------------------------------ worn things

    def neck(self):
        """What a cat wears at the neck besides its collar, and the lucky paw
        and coin of the fortune cat."""
        ink = self.ink
        out = []
        a = self.accessory
        if a == "scarf":
            out.append(path("M80,164 Q128,188 176,164 L170,182 Q128,204 86,182 Z",
                            fill="#4fa3e0", stroke=ink, stroke_width=4, stroke_linejoin="round"))
            out.append(path("M148,184 L170,224 L184,214 L162,180 Z", fill="#4fa3e0",
                            stroke=ink, stroke_width=4, stroke_linejoin="round"))
        elif a == "chef":
            out.append(path("M92,170 Q128,190 164,170 L128,206 Z", fill="#e2474f", stroke=ink,
                            stroke_width=4, stroke_linejoin="round"))
        elif a == "pearls":
            for k in range(11):
                t = k / 10
                x = 86 + 84 * t
                y = 168 + 22 * math.sin(math.pi * t)
                out.append(circle(x, y, 5, fill="#fffaf0", stroke="#c8bba8", stroke_width=2))
        if a == "fortune":
            out.append(circle(204, 112, 19, fill=self.fur, stroke=INK, stroke_width=5))
            out.append(ellipse(204, 116, 8, 7, fill=PINK))
            for dx in (-8, 0, 8):
                out.append(circle(204 + dx, 102, 3, fill=PINK))
            out.append(ellipse(108, 222, 30, 24, fill="#ffd23f", stroke=INK, stroke_width=5))
            out.append(ellipse(108, 222, 21, 16, fill="none", stroke="#e3a91c",
                               stroke_width=3))
            # a paw print on the coin
            out.append(ellipse(108, 226, 7, 6, fill="#e3a91c"))
            for dx, dy in ((-8, -5), (-3, -10), (3, -10), (8, -5)):
                out.append(circle(108 + dx, 222 + dy, 2.6, fill="#e3a91c"))
        return out

    def bell_items(self):
        """The collar with its bell (normal cats only)."""
        ink = self.ink
        out = []
        if not self.bell:
            return out
        a = self.accessory
        if a not in ("scarf", "chef", "pearls"):
            out.append(path("M84,166 Q128,190 172,166", fill="none", stroke=ink,
                            stroke_width=13, stroke_linecap="round"))
            out.append(path("M84,166 Q128,190 172,166", fill="none", stroke="#e2474f",
                            stroke_width=7, stroke_linecap="round"))
        if a == "bowtie":
            out.append(path("M128,180 L108,168 L108,192 Z M128,180 L148,168 L148,192 Z",
                            fill="#5e4ca6", stroke=ink, stroke_width=3.5,
                            stroke_linejoin="round"))
            out.append(circle(128, 180, 5, fill="#8e7ad0", stroke=ink, stroke_width=3))
        by = 196 if a == "bowtie" else 188
        out.append(circle(128, by, 11, fill="#ffd23f", stroke=ink, stroke_width=3.5))
        out.append(line(121, by - 2, 135, by - 2, stroke=ink, stroke_width=2.5))
        out.append(circle(128, by + 5, 2.5, fill=ink))
        out.append(circle(124, by - 5, 2.5, fill="#fff7c4"))
        return out

    def crown(self, y=0):
        ink = self.ink
        return [path(f"M92,{58 + y} L86,{8 + y} L108,{30 + y} L128,{y} L148,{30 + y} "
                     f"L170,{8 + y} L164,{58 + y} Z", fill="#ffd23f", stroke=ink, stroke_width=5,
                     stroke_linejoin="round"),
                circle(128, 40 + y, 7, fill="#e2474f", stroke=ink, stroke_width=3),
                circle(104, 44 + y, 5, fill="#4fa3e0", stroke=ink, stroke_width=3),
                circle(152, 44 + y, 5, fill="#4fa3e0", stroke=ink, stroke_width=3)]

    def halo(self, y=10):
        return [ellipse(128, y, 44, 12, fill="none", stroke=self.ink, stroke_width=12),
                ellipse(128, y, 44, 12, fill="none", stroke="#ffe066", stroke_width=6)]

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
            out.append(circle(106, 48, 6, fill="#ff8fb0", stroke=ink, stroke_width=2.5))
        elif a == "leaf_crown":
            for k in range(9):
                t = k / 8
                x = 62 + 132 * t
                y = 62 - 26 * math.sin(math.pi * t)
                ang = -60 + 120 * t
                out.append(ellipse(x, y, 8, 14, fill="#6fbe5c" if k % 2 else "#8fd47a",
                                   stroke=ink, stroke_width=3,
                                   transform=f"rotate({ang:.0f} {x:.1f} {y:.1f})"))
            out.append(circle(128, 34, 7, fill="#ff8fb0", stroke=ink, stroke_width=3))
        elif a == "glasses":
            for s in (-1, 1):
                out.append(circle(128 + s * 32, 112, 19, fill="#bfe6ff", fill_opacity="0.35",
                                  stroke=DARK, stroke_width=5))
            out.append(path("M110,108 Q128,100 146,108", fill="none", stroke=DARK,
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
        elif a == "guard":
            out.append(path("M82,60 Q76,-26 128,-26 Q180,-26 174,60 Z", fill=DARK, stroke=ink,
                            stroke_width=5, stroke_linejoin="round"))
            for x, y in ((100, -4), (140, -12), (116, 20), (156, 18), (96, 36), (136, 40)):
                out.append(path(f"M{x},{y} q6,-6 12,0", fill="none", stroke="#4a4452",
                                stroke_width=3, stroke_linecap="round"))
            out.append(path("M84,56 Q128,64 172,56", fill="none", stroke="#ffd23f",
                            stroke_width=6, stroke_linecap="round"))
            out.append(circle(128, 44, 8, fill="#ffd23f", stroke=ink, stroke_width=3))
        elif a == "chef":
            for x, y, r in ((98, 14, 24), (128, 2, 28), (158, 14, 24)):
                out.append(circle(x, y, r, fill="#ffffff", stroke=ink, stroke_width=5))
            out.append(rect(90, 20, 76, 36, 8, fill="#ffffff", stroke=ink, stroke_width=5))
            out.append(path("M110,24 L110,50 M128,24 L128,50 M146,24 L146,50", stroke="#e6e0d6",
                            stroke_width=3))
        elif a == "magician":
            out.append(ellipse(128, 54, 62, 12, fill=DARK, stroke=ink, stroke_width=5))
            out.append(rect(94, -18, 68, 72, 6, fill=DARK, stroke=ink, stroke_width=5))
            out.append(rect(94, 30, 68, 14, 0, fill="#d9434f", stroke=ink, stroke_width=4))
            out.append(star(170, -10, 8, "#ffe066", ink))
            out.append(star(84, 0, 6, "#ffe066", ink))
        elif a == "astronaut":
            out.append(circle(128, 104, 100, fill="#bfe6ff", fill_opacity="0.22",
                              stroke="#e6eef8", stroke_width=10))
            out.append(circle(128, 104, 100, fill="none", stroke=ink, stroke_width=4))
            out.append(path("M62,52 Q80,26 112,16", fill="none", stroke="#ffffff",
                            stroke_width=8, stroke_linecap="round", opacity="0.85"))
            out.append(line(128, 4, 128, -18, stroke=ink, stroke_width=4))
            out.append(circle(128, -20, 7, fill="#e2474f", stroke=ink, stroke_width=3))
        elif a == "ninja":
            out.append(rect(44, 66, 168, 16, 6, fill="#e2474f", stroke=ink, stroke_width=4))
            out.append(path("M206,74 Q228,66 238,86 M206,74 Q226,86 230,108", fill="none",
                            stroke="#e2474f", stroke_width=8, stroke_linecap="round"))
            out.append(rect(116, 64, 24, 20, 4, fill="#c9d0dc", stroke=ink, stroke_width=3))
        elif a == "knight":
            out.append(path("M42,112 Q36,4 128,4 Q220,4 214,112 L186,112 Q186,90 128,90 "
                            "Q70,90 70,112 Z", fill="#c9d0dc", stroke=ink, stroke_width=5,
                            stroke_linejoin="round"))
            out.append(path("M128,8 L128,90", stroke="#a7b0c0", stroke_width=5))
            out.append(path("M128,6 Q110,-26 150,-30 Q138,-14 146,-2 Z", fill="#e2474f",
                            stroke=ink, stroke_width=4, stroke_linejoin="round"))
            for x in (70, 186):
                out.append(circle(x, 100, 4, fill="#a7b0c0", stroke=ink, stroke_width=2))
        elif a == "king":
            out += self.crown()
        elif a in ("crown", "crown_wings"):
            out += self.crown()
        elif a in ("halo_wings", "angel"):
            out += self.halo()
        elif a == "god":
            out += self.halo(-14)
            out += self.crown(4)
            out.append(ellipse(128, 76, 6, 9, fill="#4fa3e0", stroke=ink, stroke_width=3))
        return out

    # ------------------------------------------------------------ sprites

    def back_items(self):
        """Everything of the cat below its head: what it wears behind, the
        tail, the body and what it wears at the neck."""
        a = self.accessory
        items = []
        if a == "god":
            items += self.aura()
            items += self.wings("#fff3c0", "#f0d890")
        if a in ("crown_wings", "halo_wings", "angel"):
            items += self.wings()
        if a in ("cape", "king"):
            items += self.cape()
        if a == "magician":
            items += self.cape("#5e4ca6")
        if not self.tail_apart:
            items += self.tail()
        items += self.body()
        return items

    def body_items(self):
        """The whole cat."""
        return (self.back_items() + self.head() + self.neck() + self.bell_items()
                + self.hat())

    def head_items(self):
        return self.head() + self.hat()

    # Parts for a figure, all in the frame of the whole cat: stacked at one
    # origin (body, head, bell) they make body_items again, except that the
    # neck wear sits under the chin.
    def part_body_items(self):
        self.tail_apart = True
        items = self.back_items() + self.neck()
        self.tail_apart = False
        return items

    def part_tail_items(self):
        return self.tail()

    def part_lids_items(self):
        """Shut eyes over the open ones, for a blink or a nap: fur-coloured
        lids with the sleeping curve drawn on them."""
        ink, ey = self.ink, 112
        lid_fill = DARK if self.kind == "panda" else self.fur
        line_col = "#ffffff" if self.kind == "panda" else ("#ece4f4" if self.dark() else ink)
        out = []
        for s in (-1, 1):
            x = 128 + s * 32
            out.append(ellipse(x, ey, 15, 17, fill=lid_fill))
            out.append(path(f"M{x - 11},{ey} Q{x},{ey + 10} {x + 11},{ey}", fill="none",
                            stroke=line_col, stroke_width=4.5, stroke_linecap="round"))
        return out

    def part_head_items(self):
        return self.head_items()

    def part_bell_items(self):
        return self.bell_items()


def special_kind(alias, name, order):
    text = (alias + " " + name).lower()
    for kind, words in (("lion", ("lion", "狮")), ("tiger", ("tiger", "虎")),
                        ("panda", ("panda", "熊猫"))):
        if any(w in text for w in words):
            return kind
    return ("lion", "tiger", "panda")[order % 3]


def design_for(name):
    for word, look in DESIGNS:
        if word in name:
            return look
    return None


def make_cat(uid, cat_type, rank, count, alias="", name="", special_order=0):
    """The cat for a table row: normal cats (type 1) by their display name, or
    by their rank among the normal cats (0 = lowest); special (2) and wild (3)
    by kind."""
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
        return Cat(uid, "panda", fur="#ffffff", belly="#ffffff", mark=DARK, bell=False)
    look = design_for(name)
    if look is not None:
        return Cat(uid, "normal", bell=True, **look)
    fur, belly, mark = PALETTES[rank % len(PALETTES)]
    pattern = PATTERNS[(rank + rank // len(PALETTES)) % len(PATTERNS)]
    if rank % len(PALETTES) == 7:
        pattern = "spots"      # the calico always has patches
    if rank % len(PALETTES) == 4 and pattern == "tuxedo":
        pattern = "socks"
    tier = 0 if count <= 1 else round(rank * (len(ACCESSORIES) - 1) / (count - 1))
    return Cat(uid, "normal", fur=fur, belly=belly, mark=mark, pattern=pattern,
               accessory=ACCESSORIES[tier], bell=True)
