"""Sprites of the screens: the inline text icons, the yard, the cattery, the
lucky cat, coins, buttons, panel plates and small icons (assets/sprites/)."""

import json
import math
import os
import random

import cats
from cats import INK, star
from svg import circle, doc, ellipse, group, line, mix, path, rect, render

CELL = 64


# ------------------------------------------------------------ inline icons

def icon_red_packet():
    return [
        rect(12, 6, 40, 52, 7, fill="#e2393f", stroke=INK, stroke_width=3.5),
        path("M12,16 Q32,34 52,16 L52,13 Q52,6 45,6 L19,6 Q12,6 12,13 Z", fill="#c42a32",
             stroke=INK, stroke_width=3.5, stroke_linejoin="round"),
        circle(32, 27, 8, fill="#ffd23f", stroke=INK, stroke_width=3),
        path("M29,27 L35,27 M32,24 L32,31", stroke="#c98a12", stroke_width=2.5,
             stroke_linecap="round"),
    ]


def yen(cx, cy, s, col, w=3.5):
    return [path(f"M{cx - s},{cy - s * 1.2} L{cx},{cy} L{cx + s},{cy - s * 1.2} M{cx},{cy} "
                 f"L{cx},{cy + s * 1.3} M{cx - s * 0.8},{cy + s * 0.1} L{cx + s * 0.8},"
                 f"{cy + s * 0.1} M{cx - s * 0.8},{cy + s * 0.7} L{cx + s * 0.8},{cy + s * 0.7}",
                 fill="none", stroke=col, stroke_width=w, stroke_linecap="round",
                 stroke_linejoin="round")]


def icon_cash():
    return [
        rect(6, 18, 50, 32, 5, fill="#5cb85c", stroke=INK, stroke_width=3.5,
             transform="rotate(-8 32 34)"),
        rect(8, 14, 50, 32, 5, fill="#7fd47f", stroke=INK, stroke_width=3.5),
        circle(33, 30, 10, fill="#b8f0b0", stroke="#3d8f3d", stroke_width=2.5),
    ] + yen(33, 30, 4.5, "#2f7a2f", 2.6)


def icon_draw_point():
    return [
        circle(32, 32, 25, fill="#9b6ce0", stroke=INK, stroke_width=3.5),
        circle(32, 32, 18, fill="#b892f0"),
        star(32, 33, 14, "#fff3a0", INK, 2.5),
    ]


def fish_shape(cx, cy, s, body="#ffb347", fin="#f08a24", ink=INK, sw=3.5):
    """A plump fish facing left, about 2.6 s wide."""
    return [
        path(f"M{cx + s * 0.8},{cy} L{cx + s * 1.45},{cy - s * 0.6} Q{cx + s * 1.3},{cy} "
             f"{cx + s * 1.45},{cy + s * 0.6} Z", fill=fin, stroke=ink, stroke_width=sw,
             stroke_linejoin="round"),
        ellipse(cx, cy, s * 1.0, s * 0.62, fill=body, stroke=ink, stroke_width=sw),
        path(f"M{cx - s * 0.1},{cy - s * 0.6} Q{cx + s * 0.25},{cy - s * 0.95} "
             f"{cx + s * 0.45},{cy - s * 0.5}", fill=fin, stroke=ink, stroke_width=sw * 0.8,
             stroke_linejoin="round"),
        path(f"M{cx + s * 0.2},{cy - s * 0.35} Q{cx + s * 0.35},{cy} {cx + s * 0.2},"
             f"{cy + s * 0.35}", fill="none", stroke=fin, stroke_width=sw * 0.8,
             stroke_linecap="round"),
        circle(cx - s * 0.55, cy - s * 0.1, s * 0.13, fill=ink),
        circle(cx - s * 0.59, cy - s * 0.15, s * 0.05, fill="#ffffff"),
    ]


def icon_fish():
    return fish_shape(28, 33, 18)


def icon_ball():
    return [
        circle(32, 32, 24, fill="#ff8fb3", stroke=INK, stroke_width=3.5),
        path("M14,22 Q34,30 42,54", fill="none", stroke="#e0668f", stroke_width=3),
        path("M22,12 Q36,30 54,38", fill="none", stroke="#e0668f", stroke_width=3),
        path("M10,36 Q26,36 34,56", fill="none", stroke="#e0668f", stroke_width=3),
        path("M34,8 Q44,22 56,26", fill="none", stroke="#e0668f", stroke_width=3),
        path("M48,48 Q58,56 60,44", fill="none", stroke=INK, stroke_width=3,
             stroke_linecap="round"),
    ]


def icon_mouse():
    return [
        path("M46,44 Q60,46 58,30 Q57,22 62,18", fill="none", stroke="#f29bb0",
             stroke_width=3.5, stroke_linecap="round"),
        path("M8,44 Q10,22 30,20 Q50,20 52,44 Z", fill="#a7aab8", stroke=INK,
             stroke_width=3.5, stroke_linejoin="round"),
        circle(22, 20, 9, fill="#a7aab8", stroke=INK, stroke_width=3.5),
        circle(22, 20, 4.5, fill="#f7b5c4"),
        circle(15, 34, 2.8, fill=INK),
        circle(8, 41, 3, fill="#f07a8c"),
        line(18, 46, 18, 50, stroke=INK, stroke_width=3, stroke_linecap="round"),
        line(40, 46, 40, 50, stroke=INK, stroke_width=3, stroke_linecap="round"),
    ]


INLINE = [icon_red_packet, icon_cash, icon_draw_point, icon_fish, icon_ball, icon_mouse]


def inline_sheet(out):
    items = []
    for i, fn in enumerate(INLINE):
        items.append(group(fn(), transform=f"translate({i * CELL} 0)"))
    render(doc((0, 0, CELL * len(INLINE), CELL), CELL * len(INLINE), CELL, items),
           os.path.join(out, "inline.png"))
    with open(os.path.join(out, "inline.json"), "w", encoding="utf-8") as fh:
        json.dump({"cell": [CELL, CELL], "count": len(INLINE)}, fh)
        fh.write("\n")


# ------------------------------------------------------------ scenery

def grass_tufts(rnd, w, h, n, col, y0=0):
    out = []
    for _ in range(n):
        x = rnd.uniform(10, w - 10)
        y = rnd.uniform(y0 + 10, h - 10)
        s = rnd.uniform(0.7, 1.3)
        out.append(path(f"M{x - 8 * s:.1f},{y:.1f} q4,-12 6,-14 q0,8 2,14 q2,-10 8,-12 "
                        f"q-3,6 -2,12 Z", fill=col))
    return out


def flower(x, y, s, col):
    items = [ellipse(0, -7, 5, 7, fill=col, transform=f"rotate({k * 72})") for k in range(5)]
    items.append(circle(0, 0, 4, fill="#ffd23f"))
    return group(items, transform=f"translate({x:.1f} {y:.1f}) scale({s:.2f})")


def yard(out):
    """The lawn the cats walk on; its size is the walking rectangle."""
    w, h = 720, 960
    rnd = random.Random(7)
    items = [rect(0, 0, w, h, 0, fill="#9fd88a")]
    # soft mowing bands
    for k in range(0, h, 120):
        items.append(rect(0, k, w, 60, 0, fill="#a8de93"))
    items += grass_tufts(rnd, w, h, 70, "#86c474")
    for _ in range(18):
        x, y = rnd.uniform(30, w - 30), rnd.uniform(30, h - 30)
        if 120 < x < w - 120 and 120 < y < h - 120:
            continue   # flowers keep to the edges
        items.append(flower(x, y, rnd.uniform(0.8, 1.3),
                            rnd.choice(["#ffffff", "#ffb3c8", "#fff08a", "#c9b6ff"])))
    for _ in range(6):
        x, y = rnd.uniform(20, w - 20), rnd.uniform(20, h - 20)
        items.append(ellipse(x, y, rnd.uniform(10, 18), rnd.uniform(6, 10), fill="#c9c4b8",
                             stroke="#9d9789", stroke_width=2))
    render(doc((0, 0, w, h), w, h, items), os.path.join(out, "yard.png"))


def backdrop(out):
    """The whole screen behind the yard: sky, hills, a fence, the lawn."""
    w, h = 720, 1560
    rnd = random.Random(8)
    items = [rect(0, 0, w, h, 0, fill="#bfe6ff"),
             rect(0, 0, w, 160, 0, fill="#a9dcff")]
    for cx, cy, s in ((120, 150, 1.0), (520, 90, 0.8), (640, 230, 0.6)):
        items.append(group([ellipse(0, 0, 60, 26, fill="#ffffff"),
                            circle(-24, -16, 26, fill="#ffffff"),
                            circle(18, -22, 32, fill="#ffffff")],
                           transform=f"translate({cx} {cy}) scale({s})"))
    items.append(path("M0,380 Q180,300 360,360 Q540,300 720,370 L720,460 L0,460 Z",
                      fill="#8fcf7c"))
    items.append(path("M0,420 Q240,360 480,420 Q620,390 720,410 L720,480 L0,480 Z",
                      fill="#7fc16d"))
    items.append(rect(0, 460, w, h - 460, 0, fill="#9fd88a"))
    # fence
    for x in range(-10, w + 40, 48):
        items.append(path(f"M{x},520 L{x},452 L{x + 16},436 L{x + 32},452 L{x + 32},520 Z",
                          fill="#fff4e0", stroke="#b89a74", stroke_width=3,
                          stroke_linejoin="round"))
    items.append(rect(0, 468, w, 12, 0, fill="#f2e2c4", stroke="#b89a74", stroke_width=3))
    items.append(rect(0, 498, w, 12, 0, fill="#f2e2c4", stroke="#b89a74", stroke_width=3))
    items += grass_tufts(rnd, w, h, 80, "#86c474", y0=540)
    render(doc((0, 0, w, h), w, h, items), os.path.join(out, "backdrop.png"))


def cattery(out):
    """The cats' house, where the fish are credited."""
    items = [
        ellipse(160, 286, 130, 14, fill="#000000", opacity="0.12"),
        rect(52, 120, 216, 164, 10, fill="#ffe3b3", stroke=INK, stroke_width=6),
    ]
    for y in (150, 180, 210, 240):
        items.append(line(56, y, 264, y, stroke="#f0c98a", stroke_width=4))
    items += [
        path("M24,136 L160,24 L296,136 Z", fill="#e2535a", stroke=INK, stroke_width=6,
             stroke_linejoin="round"),
        path("M60,112 L160,30 L260,112", fill="none", stroke="#f07e84", stroke_width=6,
             stroke_linecap="round"),
        rect(136, 46, 48, 40, 20, fill="#fff4e0", stroke=INK, stroke_width=5),
    ] + fish_shape(158, 66, 12, sw=3) + [
        path("M112,284 L112,214 Q160,170 208,214 L208,284 Z", fill="#7a4a32", stroke=INK,
             stroke_width=6, stroke_linejoin="round"),
        path("M124,284 L124,218 Q160,186 196,218 L196,284 Z", fill="#5e3622"),
        # a paw print on the door
        ellipse(160, 244, 12, 10, fill="#f2c48e"),
        circle(146, 228, 5, fill="#f2c48e"), circle(156, 222, 5, fill="#f2c48e"),
        circle(166, 222, 5, fill="#f2c48e"), circle(175, 228, 5, fill="#f2c48e"),
        rect(70, 160, 32, 32, 6, fill="#bfe6ff", stroke=INK, stroke_width=5),
        line(86, 160, 86, 192, stroke=INK, stroke_width=4),
        rect(218, 160, 32, 32, 6, fill="#bfe6ff", stroke=INK, stroke_width=5),
        line(234, 160, 234, 192, stroke=INK, stroke_width=4),
    ]
    render(doc((0, 0, 320, 300), 320, 300, items), os.path.join(out, "cattery.png"))


def lucky_cat(out):
    """The visiting lucky cat: a white cat with a raised paw and a gold coin."""
    cat = cats.Cat("lucky", "normal", fur="#fffaf2", belly="#ffffff", mark="#f0a050",
                   mark2="#3a3440", pattern="spots", accessory="fortune", bell=True)
    items = cat.body_items()
    items.append(star(40, 60, 12, "#fff08a", INK, 3))
    items.append(star(232, 40, 9, "#fff08a", INK, 3))
    render(doc(cats.BODY_VIEW, 192, 216, items, cat.defs()),
           os.path.join(out, "lucky_cat.png"))


def fish_coin(out):
    items = [
        circle(48, 50, 42, fill="#e3a91c"),
        circle(48, 46, 42, fill="#ffd23f", stroke=INK, stroke_width=5),
        circle(48, 46, 31, fill="none", stroke="#f0b92c", stroke_width=4),
    ] + fish_shape(46, 46, 16, body="#f0b92c", fin="#e09a14", ink="#a86f0c", sw=3) + [
        path("M24,28 Q32,18 44,16", fill="none", stroke="#fff4b8", stroke_width=5,
             stroke_linecap="round"),
    ]
    render(doc((0, 0, 96, 96), 96, 96, items), os.path.join(out, "fish_coin.png"))
    render(doc((0, 0, 64, 64), 96, 96, icon_fish()), os.path.join(out, "fish.png"))


# ------------------------------------------------------------ UI plates

BUTTONS = {
    "green": "#5cc46a", "orange": "#ff9f43", "yellow": "#ffcf40", "blue": "#4fa3e0",
    "red": "#e2535a", "purple": "#9b6ce0", "grey": "#b4b8c2",
}

PANELS = {
    # fill, border
    "cream": ("#fff6e4", "#c89a6a"),
    "white": ("#ffffff", "#d8d2c8"),
    "brown": ("#c9915c", "#7a4a32"),
    "blue": ("#e6f4ff", "#6aa8d8"),
    "pink": ("#fff0f4", "#e890a8"),
}


def buttons(out):
    """Rounded buttons with a darker lip: stretch them as 9-slice with a
    border of 30 px on every side."""
    w, h = 128, 88
    for name, col in BUTTONS.items():
        items = [
            rect(3, 11, w - 6, h - 14, 30, fill=mix(col, "#000000", 0.28)),
            rect(3, 3, w - 6, h - 14, 30, fill=col, stroke=mix(col, "#000000", 0.28),
                 stroke_width=3),
            rect(16, 9, w - 32, 16, 8, fill="#ffffff", opacity="0.35"),
        ]
        render(doc((0, 0, w, h), w, h, items), os.path.join(out, f"btn_{name}.png"))


def panels(out):
    """Plain rounded plates with a border: 9-slice with 36 px borders."""
    s = 128
    for name, (fill, border) in PANELS.items():
        items = [rect(4, 4, s - 8, s - 8, 30, fill=fill, stroke=border, stroke_width=6)]
        render(doc((0, 0, s, s), s, s, items), os.path.join(out, f"panel_{name}.png"))
    # a dark see-through plate for tips and masks
    render(doc((0, 0, 64, 64), 64, 64, [rect(0, 0, 64, 64, 20, fill="#000000",
                                              opacity="0.6")]),
           os.path.join(out, "panel_dark.png"))
    # a plain white square, tinted by code (masks, bars)
    render(doc((0, 0, 16, 16), 16, 16, [rect(0, 0, 16, 16, 0, fill="#ffffff")]),
           os.path.join(out, "white.png"))
    # bars of a slider: 9-slice with 14 px borders
    render(doc((0, 0, 64, 28), 64, 28, [rect(2, 2, 60, 24, 12, fill="#6b4a3a",
                                              stroke=INK, stroke_width=3)]),
           os.path.join(out, "bar_bg.png"))
    render(doc((0, 0, 64, 28), 64, 28, [rect(2, 2, 60, 24, 12, fill="#ffcf40"),
                                        rect(8, 5, 48, 7, 3.5, fill="#fff2b0")]),
           os.path.join(out, "bar_fill.png"))
    # the switch of the settings panel: a track and its knob
    for name, col in (("on", "#5cc46a"), ("off", "#b4b8c2")):
        render(doc((0, 0, 140, 64), 140, 64, [rect(3, 3, 134, 58, 29, fill=col,
                                                   stroke=mix(col, "#000000", 0.3),
                                                   stroke_width=4)]),
               os.path.join(out, f"switch_{name}.png"))
    render(doc((0, 0, 56, 56), 56, 56, [circle(28, 30, 24, fill="#000000", opacity="0.15"),
                                        circle(28, 27, 24, fill="#ffffff", stroke="#d8d2c8",
                                               stroke_width=3)]),
           os.path.join(out, "switch_knob.png"))


# ------------------------------------------------------------ small icons

def icons(out):
    def save(name, items, size=72):
        render(doc((0, 0, 72, 72), size, size, items), os.path.join(out, f"{name}.png"))

    save("btn_close", [circle(36, 38, 30, fill="#b8333a"),
                       circle(36, 34, 30, fill="#e2535a", stroke=INK, stroke_width=4),
                       path("M24,22 L48,46 M48,22 L24,46", stroke="#ffffff", stroke_width=8,
                            stroke_linecap="round")])
    save("icon_lock", [path("M24,32 L24,22 Q24,10 36,10 Q48,10 48,22 L48,32", fill="none",
                            stroke=INK, stroke_width=7),
                       rect(14, 30, 44, 34, 8, fill="#ffcf40", stroke=INK, stroke_width=4),
                       circle(36, 44, 5, fill=INK), rect(34, 44, 4, 10, 2, fill=INK)])
    gear = []
    for k in range(8):
        gear.append(rect(31, 4, 10, 16, 3, fill="#8a94a6", stroke=INK, stroke_width=3,
                         transform=f"rotate({k * 45} 36 36)"))
    gear += [circle(36, 36, 22, fill="#a7b0c0", stroke=INK, stroke_width=4),
             circle(36, 36, 9, fill="#ffffff", stroke=INK, stroke_width=4)]
    save("icon_settings", gear)
    save("icon_gallery", [rect(10, 12, 52, 48, 6, fill="#4fa3e0", stroke=INK, stroke_width=4),
                          rect(16, 16, 40, 40, 4, fill="#fff6e4"),
                          line(36, 16, 36, 56, stroke="#c89a6a", stroke_width=3),
                          circle(26, 32, 6, fill="#ff9fb0"), circle(46, 32, 6, fill="#ffcf40"),
                          circle(26, 46, 4, fill="#a9e1c9"), circle(46, 46, 4, fill="#cdb6e4")])
    save("icon_video", [rect(8, 14, 56, 44, 10, fill="#ff9f43", stroke=INK, stroke_width=4),
                        path("M30,26 L48,36 L30,46 Z", fill="#ffffff", stroke="#ffffff",
                             stroke_width=3, stroke_linejoin="round")])
    save("icon_auto_merge", [circle(36, 36, 28, fill="#5cc46a", stroke=INK, stroke_width=4),
                             path("M22,32 Q24,18 38,18 L36,12 L48,20 L36,28 L38,22 Q28,22 "
                                  "26,32 Z", fill="#ffffff", stroke="#ffffff",
                                  stroke_width=2, stroke_linejoin="round"),
                             path("M50,40 Q48,54 34,54 L36,60 L24,52 L36,44 L34,50 Q44,50 "
                                  "46,40 Z", fill="#ffffff", stroke="#ffffff",
                                  stroke_width=2, stroke_linejoin="round")])
    save("icon_double", [circle(36, 36, 28, fill="#9b6ce0", stroke=INK, stroke_width=4),
                         path("M20,26 L34,46 M34,26 L20,46", stroke="#ffffff", stroke_width=6,
                              stroke_linecap="round"),
                         path("M40,30 Q40,24 46,24 Q52,24 52,30 Q52,36 40,46 L54,46",
                              fill="none", stroke="#ffffff", stroke_width=5,
                              stroke_linecap="round", stroke_linejoin="round")])
    save("icon_gift", [rect(12, 30, 48, 32, 4, fill="#e2535a", stroke=INK, stroke_width=4),
                       rect(8, 22, 56, 12, 4, fill="#f07e84", stroke=INK, stroke_width=4),
                       rect(32, 22, 8, 40, 0, fill="#ffd23f"),
                       path("M36,22 Q22,4 18,16 Q16,22 36,22 Q50,4 54,16 Q56,22 36,22 Z",
                            fill="#ffd23f", stroke=INK, stroke_width=3.5,
                            stroke_linejoin="round")])
    save("icon_sell", [path("M16,22 L56,22 L52,62 L20,62 Z", fill="#b4b8c2", stroke=INK,
                            stroke_width=4, stroke_linejoin="round"),
                       rect(10, 14, 52, 10, 4, fill="#8a94a6", stroke=INK, stroke_width=4),
                       rect(28, 6, 16, 10, 3, fill="#8a94a6", stroke=INK, stroke_width=4)]
         + yen(36, 40, 6, "#ffffff", 4))
    save("icon_star", [star(36, 38, 30, "#ffd23f", INK, 4)])
    save("icon_arrow", [path("M14,30 L40,30 L40,16 L62,36 L40,56 L40,42 L14,42 Z",
                             fill="#ffcf40", stroke=INK, stroke_width=4,
                             stroke_linejoin="round")])
    # the guide's pointing finger
    save("finger", [path("M30,66 L22,40 Q18,32 26,32 Q30,32 32,38 L34,44 L30,12 Q30,4 37,4 "
                         "Q43,4 44,12 L46,34 Q54,32 56,38 Q62,36 64,42 Q70,42 70,50 L68,60 "
                         "Q66,68 58,70 Z", fill="#ffffff", stroke=INK, stroke_width=4,
                         stroke_linejoin="round")], size=96)
    # the puff of smoke of a new cat
    rnd = random.Random(9)
    puff = []
    for k in range(9):
        a = 2 * math.pi * k / 9
        puff.append(circle(64 + 34 * math.cos(a), 64 + 30 * math.sin(a),
                           rnd.uniform(18, 26), fill="#ffffff", opacity="0.9"))
    puff.append(circle(64, 64, 34, fill="#ffffff"))
    render(doc((0, 0, 128, 128), 128, 128, puff), os.path.join(out, "smoke.png"))
    # the sleeping "z"
    save("sleep_z", [path("M20,20 L52,20 L22,52 L54,52", fill="none", stroke=INK,
                          stroke_width=12, stroke_linecap="round", stroke_linejoin="round"),
                     path("M20,20 L52,20 L22,52 L54,52", fill="none", stroke="#ffffff",
                          stroke_width=6, stroke_linecap="round", stroke_linejoin="round")],
         size=48)
    # the selection ring under a grabbed cat
    render(doc((0, 0, 128, 64), 128, 64, [ellipse(64, 32, 58, 26, fill="#fff08a",
                                                  opacity="0.45", stroke="#ffd23f",
                                                  stroke_width=5)]),
           os.path.join(out, "cursor.png"))
    render(doc((0, 0, 128, 40), 128, 40, [ellipse(64, 20, 56, 14, fill="#000000",
                                                  opacity="0.18")]),
           os.path.join(out, "shadow.png"))


def entry_icons(out):
    """Icons of the home screen's entry buttons and of reward panels."""
    def save(name, items, size=96, view=72):
        render(doc((0, 0, view, view), size, size, items), os.path.join(out, f"{name}.png"))

    # the inline icons, larger
    for name, fn in (("icon_red_packet", icon_red_packet), ("icon_cash", icon_cash),
                     ("icon_draw_point", icon_draw_point), ("icon_ball", icon_ball),
                     ("icon_mouse", icon_mouse)):
        save(name, fn(), 96, 64)
    save("icon_lottery", [
        path("M8,20 L64,20 L64,30 Q58,36 64,42 L64,52 L8,52 L8,42 Q14,36 8,30 Z",
             fill="#ff9f43", stroke=INK, stroke_width=4, stroke_linejoin="round"),
        line(24, 22, 24, 50, stroke="#ffffff", stroke_width=3, stroke_dasharray="4 4"),
        star(44, 36, 11, "#fff3a0", INK, 3)])
    save("icon_task", [
        rect(14, 10, 44, 56, 6, fill="#fff6e4", stroke=INK, stroke_width=4),
        rect(26, 4, 20, 12, 4, fill="#4fa3e0", stroke=INK, stroke_width=4),
        path("M22,30 l5,5 l9,-10 M22,48 l5,5 l9,-10", fill="none", stroke="#5cc46a",
             stroke_width=4, stroke_linecap="round", stroke_linejoin="round"),
        line(42, 31, 50, 31, stroke=INK, stroke_width=4, stroke_linecap="round"),
        line(42, 49, 50, 49, stroke=INK, stroke_width=4, stroke_linecap="round")])
    save("icon_deposit", [
        ellipse(36, 40, 28, 22, fill="#ffb3c8", stroke=INK, stroke_width=4),
        path("M18,26 L16,14 L28,20 Z", fill="#ffb3c8", stroke=INK, stroke_width=3.5,
             stroke_linejoin="round"),
        rect(24, 56, 8, 10, 3, fill="#ffb3c8", stroke=INK, stroke_width=3.5),
        rect(42, 56, 8, 10, 3, fill="#ffb3c8", stroke=INK, stroke_width=3.5),
        ellipse(60, 40, 6, 7, fill="#ff8fb0", stroke=INK, stroke_width=3),
        circle(24, 34, 3, fill=INK),
        rect(30, 20, 16, 5, 2.5, fill=INK),
        circle(38, 8, 8, fill="#ffd23f", stroke=INK, stroke_width=3)])
    save("icon_egg", [
        path("M36,6 C54,6 62,34 62,46 C62,60 50,68 36,68 C22,68 10,60 10,46 C10,34 18,6 "
             "36,6 Z", fill="#ffd23f", stroke=INK, stroke_width=4),
        path("M12,42 L22,36 L30,44 L38,36 L46,44 L54,36 L61,42", fill="none",
             stroke="#e3a91c", stroke_width=4, stroke_linejoin="round"),
        ellipse(26, 22, 5, 9, fill="#fff4b8", transform="rotate(20 26 22)")])
    wheel = [circle(36, 36, 30, fill="#ffffff", stroke=INK, stroke_width=4)]
    cols = ["#e2535a", "#ffcf40", "#4fa3e0", "#5cc46a", "#9b6ce0", "#ff9f43"]
    for k in range(6):
        a0, a1 = math.radians(k * 60 - 90), math.radians(k * 60 - 30)
        wheel.append(path(f"M36,36 L{36 + 27 * math.cos(a0):.2f},{36 + 27 * math.sin(a0):.2f} "
                          f"A27,27 0 0 1 {36 + 27 * math.cos(a1):.2f},"
                          f"{36 + 27 * math.sin(a1):.2f} Z", fill=cols[k]))
    wheel += [circle(36, 36, 7, fill="#ffffff", stroke=INK, stroke_width=3),
              path("M30,2 L42,2 L36,14 Z", fill="#e2535a", stroke=INK, stroke_width=3,
                   stroke_linejoin="round")]
    save("icon_wheel", wheel)
    save("icon_sign", [
        rect(8, 14, 56, 50, 8, fill="#ffffff", stroke=INK, stroke_width=4),
        path("M8,30 L8,22 Q8,14 16,14 L56,14 Q64,14 64,22 L64,30 Z", fill="#e2535a",
             stroke=INK, stroke_width=4, stroke_linejoin="round"),
        rect(20, 6, 6, 14, 3, fill=INK), rect(46, 6, 6, 14, 3, fill=INK),
        path("M24,46 l8,8 l16,-16", fill="none", stroke="#5cc46a", stroke_width=6,
             stroke_linecap="round", stroke_linejoin="round")])
    clock = [circle(36, 38, 28, fill="#ffffff", stroke=INK, stroke_width=4),
             rect(30, 2, 12, 8, 3, fill="#ff9f43", stroke=INK, stroke_width=3)]
    for k in range(12):
        a = math.radians(k * 30)
        clock.append(circle(36 + 22 * math.cos(a), 38 + 22 * math.sin(a), 1.8, fill=INK))
    clock += [path("M36,38 L36,22 M36,38 L48,44", stroke=INK, stroke_width=4,
                   stroke_linecap="round"), circle(36, 38, 3.5, fill="#e2535a")]
    save("icon_clock", clock)
    save("icon_trophy", [
        path("M20,10 L52,10 L50,34 Q48,46 36,48 Q24,46 22,34 Z", fill="#ffd23f", stroke=INK,
             stroke_width=4, stroke_linejoin="round"),
        path("M20,16 Q6,16 10,28 Q14,36 22,34 M52,16 Q66,16 62,28 Q58,36 50,34",
             fill="none", stroke=INK, stroke_width=4),
        rect(32, 48, 8, 10, 0, fill="#e3a91c", stroke=INK, stroke_width=3),
        rect(22, 58, 28, 8, 3, fill="#c9915c", stroke=INK, stroke_width=3.5),
        star(36, 27, 8, "#fff4b8", INK, 2.5)])
    # the attention badge of a button
    render(doc((0, 0, 32, 32), 32, 32, [circle(16, 16, 12, fill="#ff3b3b", stroke="#ffffff",
                                               stroke_width=4)]),
           os.path.join(out, "red_point.png"))
    # light rays behind a reward
    rays = []
    for k in range(12):
        a0, a1 = math.radians(k * 30 - 6), math.radians(k * 30 + 6)
        rays.append(path(f"M128,128 L{128 + 128 * math.cos(a0):.2f},"
                         f"{128 + 128 * math.sin(a0):.2f} L{128 + 128 * math.cos(a1):.2f},"
                         f"{128 + 128 * math.sin(a1):.2f} Z", fill="#fff3a0", opacity="0.7"))
    rays.append(circle(128, 128, 60, fill="#fff8d0", opacity="0.8"))
    render(doc((0, 0, 256, 256), 256, 256, rays), os.path.join(out, "rays.png"))
    # a title ribbon, 9-slice across (42 px ends)
    render(doc((0, 0, 240, 72), 240, 72, [
        path("M4,20 L40,20 L40,64 L4,64 L18,42 Z", fill="#b8333a", stroke=INK, stroke_width=3,
             stroke_linejoin="round"),
        path("M236,20 L200,20 L200,64 L236,64 L222,42 Z", fill="#b8333a", stroke=INK,
             stroke_width=3, stroke_linejoin="round"),
        rect(26, 8, 188, 48, 10, fill="#e2535a", stroke=INK, stroke_width=4),
        rect(36, 14, 168, 8, 4, fill="#ffffff", opacity="0.3")]),
        os.path.join(out, "ribbon.png"))


def wild_vfx(out):
    """Flies and smell lines around the wild cat."""
    items = []
    for x, y in ((30, 40), (98, 26), (112, 80)):
        items += [ellipse(x - 5, y - 6, 5, 3.5, fill="#ffffff", stroke=INK, stroke_width=1.5,
                          opacity="0.9"),
                  ellipse(x + 5, y - 6, 5, 3.5, fill="#ffffff", stroke=INK, stroke_width=1.5,
                          opacity="0.9"),
                  ellipse(x, y, 5, 4, fill="#3a3440")]
    for x in (44, 64, 84):
        items.append(path(f"M{x},110 q-8,-10 0,-20 q8,-10 0,-20 q-8,-10 0,-20", fill="none",
                          stroke="#8fbf5a", stroke_width=5, stroke_linecap="round",
                          opacity="0.8"))
    render(doc((0, 0, 128, 128), 128, 128, items), os.path.join(out, "wild_vfx.png"))


def boot_sprites(out):
    """The click ripple, the loading spinner and the logo of the boot screen."""
    render(doc((0, 0, 96, 96), 96, 96, [circle(48, 48, 40, fill="none", stroke="#ffffff",
                                               stroke_width=8, opacity="0.85"),
                                        circle(48, 48, 26, fill="#ffffff", opacity="0.3")]),
           os.path.join(out, "click_ring.png"))
    dots = []
    for k in range(8):
        a = math.radians(k * 45 - 90)
        dots.append(circle(48 + 34 * math.cos(a), 48 + 34 * math.sin(a), 4 + k * 0.8,
                           fill="#ffffff", opacity=f"{0.3 + k * 0.1:.1f}"))
    render(doc((0, 0, 96, 96), 96, 96, dots), os.path.join(out, "loading.png"))
    cat = cats.make_cat("logo", 1, 1, 30)
    cat.accessory = "crown"
    items = [circle(128, 100, 118, fill="#fff6e4", stroke=INK, stroke_width=6)]
    items += cat.head_items()
    items += [group(fish_shape(0, 0, 22), transform="translate(196 178) rotate(-20)"),
              star(52, 30, 14, "#fff08a", INK, 3), star(214, 20, 10, "#fff08a", INK, 3)]
    render(doc((0, -28, 256, 256), 256, 256, items, cat.defs()), os.path.join(out, "logo.png"))


def guide_sprites(out):
    """The level badge of a cat, the guide's speech bubble and its spotlight."""
    render(doc((0, 0, 64, 40), 64, 40, [rect(2, 2, 60, 36, 18, fill="#ff9f43",
                                              stroke="#ffffff", stroke_width=4)]),
           os.path.join(out, "badge_lv.png"))
    render(doc((0, 0, 128, 96), 128, 96, [rect(3, 3, 122, 90, 26, fill="#ffffff",
                                                stroke=INK, stroke_width=5)]),
           os.path.join(out, "bubble.png"))
    render(doc((0, 0, 48, 40), 48, 40, [
        path("M4,0 L44,0 L10,36 Z", fill="#ffffff", stroke=INK, stroke_width=5,
             stroke_linejoin="round"),
        rect(0, 0, 48, 6, 0, fill="#ffffff")]),
        os.path.join(out, "bubble_tail.png"))
    grad = ('<radialGradient id="spot" cx="0.5" cy="0.5" r="0.5">'
            '<stop offset="0.42" stop-color="#000000" stop-opacity="0"/>'
            '<stop offset="0.5" stop-color="#000000" stop-opacity="0.45"/>'
            '<stop offset="1" stop-color="#000000" stop-opacity="0.65"/></radialGradient>')
    render(doc((0, 0, 256, 256), 256, 256, [rect(0, 0, 256, 256, 0, fill="url(#spot)")],
               [grad]), os.path.join(out, "spotlight.png"), keep_rgba=True)


SPRITE_NAMES = None  # filled by build(), for the report

# 9-slice borders in pixels, in the order the engine reads them: left, bottom,
# right, top
BORDERS = {**{f"btn_{n}": [30, 34, 30, 30] for n in BUTTONS},
           **{f"panel_{n}": [36, 36, 36, 36] for n in PANELS},
           "panel_dark": [20, 20, 20, 20], "bar_bg": [14, 12, 14, 12],
           "bar_fill": [14, 12, 14, 12], "ribbon": [42, 0, 42, 0],
           "switch_on": [30, 30, 30, 30], "switch_off": [30, 30, 30, 30],
           "badge_lv": [18, 18, 18, 18], "bubble": [30, 30, 30, 30]}


def png_size(p):
    import struct
    with open(p, "rb") as fh:
        head = fh.read(24)
    return list(struct.unpack(">II", head[16:24]))


def write_index(out):
    """sprites.json: every sprite's file and size, and the 9-slice borders (so
    "sprites/sprites" also loads as one atlas); and beside each stretchable
    plate its own <name>.sprite.json with the border, for loading it alone."""
    for f in os.listdir(out):
        if f.endswith(".sprite.json"):
            os.unlink(os.path.join(out, f))
    for name, border in BORDERS.items():
        with open(os.path.join(out, f"{name}.sprite.json"), "w", encoding="utf-8") as fh:
            fh.write(json.dumps({"border": border}) + "\n")
    index = {}
    for f in sorted(os.listdir(out)):
        if not f.endswith(".png"):
            continue
        name = f[:-4]
        entry = {"file": f, "size": png_size(os.path.join(out, f))}
        if name in BORDERS:
            entry["border"] = BORDERS[name]
        index[name] = entry
    lines = [f'  {json.dumps(k)}: {json.dumps(v)}' for k, v in index.items()]
    with open(os.path.join(out, "sprites.json"), "w", encoding="utf-8") as fh:
        fh.write('{"sprites": {\n' + ",\n".join(lines) + "\n}}\n")


def build(assets):
    global SPRITE_NAMES
    out = os.path.join(assets, "sprites")
    os.makedirs(out, exist_ok=True)
    inline_sheet(out)
    yard(out)
    backdrop(out)
    cattery(out)
    lucky_cat(out)
    fish_coin(out)
    buttons(out)
    panels(out)
    icons(out)
    entry_icons(out)
    wild_vfx(out)
    boot_sprites(out)
    guide_sprites(out)
    write_index(out)
    SPRITE_NAMES = sorted(f[:-4] for f in os.listdir(out) if f.endswith(".png"))
    print(f"generate: {len(SPRITE_NAMES)} sprites -> assets/sprites/: "
          + ", ".join(SPRITE_NAMES))
