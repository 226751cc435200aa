"""Pictures of the game's pretend video advertisement (assets/art/N.png), with
the line of text each one shows (assets/art/N.txt): cheerful cat scenes,
portrait, each one seeded by its number."""

import os
import random

import cats
import sprites
from cats import INK, star
from svg import circle, doc, ellipse, group, mix, path, rect, render

W, H = 540, 960
COUNT = 20

THEMES = [
    # sky top, sky bottom, ground, ground edge, sun/moon, night
    ("#8fd3ff", "#d8f1ff", "#9fd88a", "#86c474", "#ffd85a", False),
    ("#ffb38a", "#ffe3b8", "#b9d98a", "#9cc46f", "#fff0a0", False),
    ("#2e2a5c", "#5a4f9a", "#4f7a5c", "#3f6a4c", "#fff6c8", True),
    ("#ffd0e4", "#fff0f6", "#f7d9b0", "#e8c490", None, False),        # indoors
    ("#7fd0f0", "#c9f0ff", "#ffe3a8", "#f0cf88", "#ffd85a", False),   # beach
    ("#bcd4f0", "#eef5ff", "#ffffff", "#dfe8f4", "#ffffff", False),   # snow
]

LINES = [
    "合成更多猫咪，收获满满小鱼干！",
    "两只一样的猫咪放在一起，就能变成更厉害的猫咪！",
    "招财猫来串门啦，点一点就有惊喜！",
    "猫舍升级，小鱼干产量节节高！",
    "收集全部猫咪，解锁你的专属图鉴！",
    "离线也能赚小鱼干，回来就能领奖励！",
    "自动合成开启中，躺着也能升级！",
    "双倍产出，小鱼干翻倍来！",
    "狮子、老虎和熊猫也想住进你的院子！",
    "每天来看看你的猫咪，它们都在想你哦！",
    "新的猫咪已经等不及要和你见面了！",
    "院子里的猫咪越多，日子越热闹！",
    "一只小猫咪，也能合成出猫咪之王！",
    "小心野猫出没，看完视频把它请走吧！",
    "打开礼盒，看看今天有什么好运气！",
    "轻轻拖动，合成就是这么简单！",
    "猫咪们在晒太阳，小鱼干在往上涨！",
    "你的猫咪等级又提升啦，快去看看！",
    "陪猫咪玩一会儿，放松一下心情吧！",
    "喵～欢迎回来，今天也要元气满满！",
]


def background(theme, rnd):
    top, bottom, ground, edge, sun, night = theme
    items = []
    bands = 8
    horizon = 600
    for k in range(bands):
        items.append(rect(0, k * horizon / bands, W, horizon / bands + 1, 0,
                          fill=mix(top, bottom, k / (bands - 1))))
    if sun is None:
        # a room: wallpaper dots, a window, a rug
        for y in range(40, horizon, 70):
            for x in range(30 + (y // 70 % 2) * 35, W, 70):
                items.append(circle(x, y, 6, fill="#ffffff", opacity="0.6"))
        items.append(rect(330, 120, 160, 180, 16, fill="#bfe6ff", stroke=INK, stroke_width=6))
        items.append(path("M410,120 L410,300 M330,210 L490,210", stroke=INK, stroke_width=5))
        items.append(rect(0, horizon, W, H - horizon, 0, fill=ground))
        items.append(ellipse(W / 2, 800, 250, 80, fill="#ff9fb0", opacity="0.5"))
        return items
    if night:
        for _ in range(40):
            items.append(circle(rnd.uniform(0, W), rnd.uniform(0, 520), rnd.uniform(1, 3),
                                fill="#ffffff", opacity=f"{rnd.uniform(0.5, 1):.2f}"))
        items.append(path("M420,90 A50,50 0 1 0 470,158 A46,46 0 1 1 420,90 Z", fill=sun))
    else:
        items.append(circle(110, 130, 60, fill=sun, opacity="0.9"))
        for _ in range(3):
            cx, cy, s = rnd.uniform(60, W - 60), rnd.uniform(220, 420), rnd.uniform(0.6, 1.1)
            items.append(group([ellipse(0, 0, 60, 24, fill="#ffffff"),
                                circle(-22, -14, 24, fill="#ffffff"),
                                circle(18, -20, 30, fill="#ffffff")],
                               transform=f"translate({cx:.0f} {cy:.0f}) scale({s:.2f})",
                               opacity="0.9"))
    items.append(path(f"M0,{horizon - 40} Q{W * 0.3},{horizon - 120} {W * 0.55},"
                      f"{horizon - 50} Q{W * 0.8},{horizon - 110} {W},{horizon - 60} "
                      f"L{W},{H} L0,{H} Z", fill=edge))
    items.append(rect(0, horizon, W, H - horizon, 0, fill=ground))
    for _ in range(30):
        x, y = rnd.uniform(10, W - 10), rnd.uniform(horizon + 10, H - 10)
        items.append(path(f"M{x:.0f},{y:.0f} q4,-12 6,-14 q0,8 2,14 q2,-10 8,-12 q-3,6 -2,12 Z",
                          fill=edge))
    return items


def prop(kind, x, y, s, rnd):
    if kind == "fish":
        return group(sprites.fish_shape(0, 0, 18), transform=f"translate({x:.0f} {y:.0f}) "
                     f"scale({s:.2f}) rotate({rnd.uniform(-30, 30):.0f})")
    if kind == "coin":
        return group([circle(0, 0, 22, fill="#ffd23f", stroke=INK, stroke_width=4),
                      circle(0, 0, 15, fill="none", stroke="#e3a91c", stroke_width=3)],
                     transform=f"translate({x:.0f} {y:.0f}) scale({s:.2f})")
    if kind == "ball":
        return group(sprites.icon_ball(), transform=f"translate({x - 32 * s:.0f} "
                     f"{y - 32 * s:.0f}) scale({s:.2f})")
    if kind == "gift":
        return group([rect(-30, -20, 60, 44, 6, fill="#e2535a", stroke=INK, stroke_width=4),
                      rect(-36, -32, 72, 14, 5, fill="#f07e84", stroke=INK, stroke_width=4),
                      rect(-5, -32, 10, 56, 0, fill="#ffd23f")],
                     transform=f"translate({x:.0f} {y:.0f}) scale({s:.2f})")
    if kind == "heart":
        return group([path("M0,10 C-30,-12 -14,-34 0,-18 C14,-34 30,-12 0,10 Z",
                           fill="#ff6f9a", stroke=INK, stroke_width=3.5,
                           stroke_linejoin="round")],
                     transform=f"translate({x:.0f} {y:.0f}) scale({s:.2f})")
    if kind == "star":
        return star(x, y, 16 * s, "#fff08a", INK, 3)
    if kind == "red_packet":
        return group(sprites.icon_red_packet(), transform=f"translate({x - 32 * s:.0f} "
                     f"{y - 32 * s:.0f}) scale({s:.2f})")
    return ""


def scene(n):
    rnd = random.Random(1000 + n)
    theme = THEMES[(n - 1) % len(THEMES)]
    items = background(theme, rnd)
    defs = []
    # props in the air
    air = rnd.choice(["coin", "fish", "star", "heart", "red_packet"])
    for _ in range(rnd.randint(5, 9)):
        items.append(prop(air, rnd.uniform(40, W - 40), rnd.uniform(60, 520),
                          rnd.uniform(0.8, 1.4), rnd))
    # cats on the ground, the nearest drawn last and largest
    count = rnd.choice([1, 2, 2, 3])
    slots = {1: [(W / 2, 800, 1.6)],
             2: [(170, 760, 1.15), (370, 820, 1.3)],
             3: [(100, 720, 0.85), (440, 730, 0.9), (270, 840, 1.15)]}[count]
    for k, (x, y, s) in enumerate(slots):
        if n % 7 == 0 and k == 0:
            cat = cats.make_cat(f"a{n}_{k}", 2, 0, 1, special_order=n // 7)
        else:
            rank = rnd.randrange(0, 30)
            cat = cats.make_cat(f"a{n}_{k}", 1, rank, 30, name=cats.DESIGNS[rank][0])
        defs += cat.defs()
        items.append(ellipse(x, y + 10 * s, 70 * s, 14 * s, fill="#000000", opacity="0.15"))
        items.append(group(cat.body_items(),
                           transform=f"translate({x - 128 * s:.1f} {y - 250 * s:.1f}) "
                                     f"scale({s:.2f})"))
    # ground props
    ground = rnd.choice(["fish", "ball", "gift", "coin"])
    for _ in range(rnd.randint(2, 4)):
        items.append(prop(ground, rnd.uniform(40, W - 40), rnd.uniform(880, 930),
                          rnd.uniform(0.9, 1.3), rnd))
    return doc((0, 0, W, H), W, H, items, defs)


def build(assets):
    out = os.path.join(assets, "art")
    os.makedirs(out, exist_ok=True)
    for n in range(1, COUNT + 1):
        render(scene(n), os.path.join(out, f"{n}.png"))
        with open(os.path.join(out, f"{n}.txt"), "w", encoding="utf-8") as fh:
            fh.write(LINES[n - 1] + "\n")
    print(f"generate: {COUNT} advertisement pictures and texts -> assets/art/")
