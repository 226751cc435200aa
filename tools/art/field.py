#!/usr/bin/python3
"""The yard's own pictures and figures (assets/Field/): the lawn that bounds
the walking rectangle, the shop mat, the particle sprites (puff, sparkle),
and the figures (*.figure.json): the cat actor's bones, slots, skins and its
"walk", "sleep" and "grab" animations, and the lucky cat's "stand", "sit" and
"disappear". Run by tools/art/generate (--only field)."""

import json
import math
import os
import random

from cats import INK
from sprites import fish_shape, flower, grass_tufts
from svg import circle, doc, ellipse, path, rect, render

# Offsets in world units of the cat parts (192 x 216 pixels at 100 per unit,
# drawn in the frame of the whole cat): the feet stand at the actor's origin.
BODY_Y = 0.97        # centre of the part sprites above the feet
HEAD_PIVOT = 0.06    # head centre above the sprite centre
EYES = 0.03          # eye line above the sprite centre
TAIL = (0.315, -0.81)  # tail base from the sprite centre


def keys(period, count, values):
    """`values` repeated `count` times over `period` seconds each, closed at the end."""
    out = []
    step = period / len(values)
    for n in range(count):
        for i, v in enumerate(values):
            out.append([round(n * period + i * step, 4), v])
    out.append([round(count * period, 4), values[0]])
    return out


def track(bone, prop, k):
    return {"bone": bone, "property": prop, "keys": k}


def hidden(bones, duration):
    return [track(b, p, [[0, 0], [duration, 0]]) for b in bones for p in ("scaleX", "scaleY")]


def cat_figure():
    bones = [
        {"name": "root"},
        {"name": "body", "parent": "root", "y": BODY_Y},
        {"name": "tail", "parent": "body", "x": TAIL[0], "y": TAIL[1]},
        {"name": "tailArt", "parent": "tail", "x": -TAIL[0], "y": -TAIL[1]},
        {"name": "head", "parent": "body", "y": HEAD_PIVOT},
        {"name": "headArt", "parent": "head", "y": -HEAD_PIVOT},
        {"name": "lids", "parent": "headArt", "y": EYES},
        {"name": "lidsArt", "parent": "lids", "y": -EYES},
        {"name": "lv", "parent": "root", "y": 2.05},
        {"name": "z1", "parent": "root", "x": 0.55, "y": 1.75},
        {"name": "z2", "parent": "root", "x": 0.75, "y": 1.95},
        {"name": "z3", "parent": "root", "x": 0.95, "y": 2.15},
    ]
    slots = [{"name": "tail", "bone": "tailArt"}, {"name": "body", "bone": "body"},
             {"name": "bell", "bone": "body"}, {"name": "head", "bone": "headArt"},
             {"name": "lids", "bone": "lidsArt"}, {"name": "z1", "bone": "z1"},
             {"name": "z2", "bone": "z2"}, {"name": "z3", "bone": "z3"}]
    skin = {part: f"atlas/cat/part_{part}_{{skin}}" for part in ("tail", "body", "bell", "head",
                                                                  "lids")}
    for z in ("z1", "z2", "z3"):
        skin[z] = "sprites/sleep_z"

    # Walking: a bob and a squash each step, a sway, the tail swinging, the
    # head nodding, and a blink at the end of every round.
    walk_d = 3.2
    walk = [
        track("body", "y", keys(0.4, 8, [0, 0.06])),
        track("body", "scaleY", keys(0.4, 8, [0.97, 1.03])),
        track("body", "scaleX", keys(0.4, 8, [1.03, 0.98])),
        track("body", "rotation", keys(0.8, 4, [0, 2.5, 0, -2.5])),
        track("tail", "rotation", keys(1.6, 2, [0, 14, 0, -8])),
        track("head", "rotation", keys(1.6, 2, [0, 4, 0, -4])),
        track("lids", "scaleY", [[0, 0], [2.86, 0], [2.94, 1], [3.04, 1], [3.12, 0], [walk_d, 0]]),
    ] + hidden(["z1", "z2", "z3"], walk_d)

    # Asleep: eyes shut, slow breathing, a drooping head, a lazy tail, and
    # three letters that rise and grow one after another.
    sleep_d = 3.0
    sleep = [
        track("lids", "scaleY", [[0, 1], [sleep_d, 1]]),
        track("body", "scaleY", [[0, 0.96], [1.5, 1.02], [sleep_d, 0.96]]),
        track("body", "scaleX", [[0, 1.03], [1.5, 1.0], [sleep_d, 1.03]]),
        track("head", "y", [[0, -0.06], [1.5, -0.03], [sleep_d, -0.06]]),
        track("head", "rotation", [[0, -6], [1.5, -3], [sleep_d, -6]]),
        track("tail", "rotation", [[0, -6], [1.5, 6], [sleep_d, -6]]),
    ]
    for n, z in enumerate(("z1", "z2", "z3")):
        t0 = n * 0.8
        t1 = t0 + 1.4
        grow = [[0, 0], [t0, 0], [t0 + 0.25, 0.9], [t1 - 0.2, 1.5], [t1, 0], [sleep_d, 0]]
        rise = [[0, 0], [t0, 0], [t1, 0.45], [min(t1 + 0.01, sleep_d), 0], [sleep_d, 0]]
        sleep += [track(z, "scaleX", grow), track(z, "scaleY", grow), track(z, "y", rise)]

    # Held in the air: a wriggle, a fast tail, wide awake.
    grab_d = 0.6
    grab = [
        track("body", "y", [[0, 0.12], [0.3, 0.18], [grab_d, 0.12]]),
        track("body", "rotation", [[0, -5], [0.3, 5], [grab_d, -5]]),
        track("tail", "rotation", [[0, -18], [0.3, 22], [grab_d, -18]]),
        track("head", "rotation", [[0, 4], [0.3, -4], [grab_d, 4]]),
        track("lids", "scaleY", [[0, 0], [grab_d, 0]]),
    ] + hidden(["z1", "z2", "z3"], grab_d)

    return {"bones": bones, "slots": slots, "skins": {"*": skin},
            "animations": {"walk": {"duration": walk_d, "tracks": walk},
                           "sleep": {"duration": sleep_d, "tracks": sleep},
                           "grab": {"duration": grab_d, "tracks": grab}}}


def lucky_figure():
    bones = [{"name": "root"}, {"name": "body", "parent": "root", "y": BODY_Y}]
    slots = [{"name": "body", "bone": "body"}]
    return {"bones": bones, "slots": slots, "skins": {"*": {"body": "sprites/lucky_cat"}},
            "animations": {
                "stand": {"duration": 0.5, "tracks": [
                    track("body", "y", keys(0.5, 1, [0, 0.08])),
                    track("body", "rotation", keys(0.5, 1, [-3, 3]))]},
                "sit": {"duration": 1.6, "tracks": [
                    track("body", "scaleY", [[0, 0.97], [0.8, 1.03], [1.6, 0.97]]),
                    track("body", "rotation", [[0, 0], [1.6, 0]])]},
                "disappear": {"duration": 0.4, "tracks": [
                    track("body", "scaleX", [[0, 1], [0.15, 1.2], [0.4, 0]]),
                    track("body", "scaleY", [[0, 1], [0.15, 1.2], [0.4, 0]])]}}}


def lawn(out):
    """The walking area: a mown lawn with a soft hedge of darker grass round it."""
    w, h = 600, 840
    rnd = random.Random(11)
    items = [rect(0, 0, w, h, 60, fill="#8fcf7a"),
             rect(10, 10, w - 20, h - 20, 52, fill="#a6dc90")]
    for k in range(40, h - 40, 112):
        items.append(rect(24, k, w - 48, 56, 20, fill="#b0e29b"))
    items += grass_tufts(rnd, w, h, 40, "#8cc878")
    for _ in range(10):
        x, y = rnd.uniform(30, w - 30), rnd.uniform(30, h - 30)
        if 70 < x < w - 70 and 70 < y < h - 70:
            continue
        items.append(flower(x, y, rnd.uniform(0.7, 1.0), rnd.choice(["#ffffff", "#ffd85a", "#ff9fb0"])))
    render(doc((0, 0, w, h), w, h, items), os.path.join(out, "lawn.png"))


def shop(out):
    """The sell mat: a wooden crate with a fish coin and an arrow out of it."""
    items = [ellipse(80, 128, 70, 16, fill="#000000", opacity="0.18"),
             rect(14, 56, 132, 70, 12, fill="#c98d4e", stroke=INK, stroke_width=5),
             rect(14, 56, 132, 20, 10, fill="#e0a866", stroke=INK, stroke_width=5),
             path("M40,80 L40,122 M80,80 L80,122 M120,80 L120,122", stroke="#a8703a",
                  stroke_width=5),
             circle(80, 40, 30, fill="#ffd23f", stroke=INK, stroke_width=5)]
    items += fish_shape(80, 40, 15)
    items.append(path("M112,24 L134,6 M122,6 L134,6 L134,18", fill="none", stroke="#e2474f",
                      stroke_width=6, stroke_linecap="round", stroke_linejoin="round"))
    render(doc((0, 0, 160, 140), 160, 140, items), os.path.join(out, "shop.png"))


def shop_glow(out):
    """The halo behind the crate while a dragged cat is over it: a warm
    radial glow with a bright rim, a little larger than the crate."""
    w, h = 220, 190
    grad = ('<radialGradient id="g" cx="50%" cy="55%" r="50%">'
            '<stop offset="0" stop-color="#fff6b0" stop-opacity="0.95"/>'
            '<stop offset="0.6" stop-color="#ffd84a" stop-opacity="0.55"/>'
            '<stop offset="1" stop-color="#ffc21a" stop-opacity="0"/></radialGradient>')
    items = [ellipse(w / 2, h / 2 + 8, w / 2 - 2, h / 2 - 10, fill="url(#g)"),
             ellipse(w / 2, h / 2 + 30, 84, 26, fill="none", stroke="#fff3a0",
                     stroke_width=6, opacity="0.9")]
    render(doc((0, 0, w, h), w, h, items, defs=[grad]), os.path.join(out, "shop_glow.png"),
           keep_rgba=True)


def particles(out):
    puff = [circle(32, 32, 28, fill="#ffffff", opacity="0.9"),
            circle(22, 26, 14, fill="#ffffff"), circle(40, 24, 16, fill="#ffffff")]
    render(doc((0, 0, 64, 64), 64, 64, puff), os.path.join(out, "puff.png"))
    pts = []
    for i in range(8):
        a = -math.pi / 2 + math.pi * i / 4
        r = 30 if i % 2 == 0 else 9
        pts.append(f"{32 + r * math.cos(a):.1f},{32 + r * math.sin(a):.1f}")
    spark = [path("M" + " L".join(pts) + " Z", fill="#fff3a0", stroke="#ffb020", stroke_width=3,
                  stroke_linejoin="round")]
    render(doc((0, 0, 64, 64), 64, 64, spark), os.path.join(out, "spark.png"))


def build(assets):
    out = os.path.join(assets, "Field")
    os.makedirs(out, exist_ok=True)
    lawn(out)
    shop(out)
    shop_glow(out)
    particles(out)
    for name, fig in (("UnitCat", cat_figure()), ("LuckyCat", lucky_figure())):
        with open(os.path.join(out, f"{name}.figure.json"), "w", encoding="utf-8") as fh:
            json.dump(fig, fh, indent=1)
            fh.write("\n")
    print("generate: figures -> assets/Field/")


if __name__ == "__main__":
    build(os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(
        os.path.abspath(__file__)))), "assets"))
