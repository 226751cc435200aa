"""Sprites of the cat gallery panels (assets/sprites/gallery/): the plate of
a grid cell, its two selection marks (a glowing frame and a paw badge), the
title plate of the detail area and the dark mask of a received award.
Locked cats need no art of their own: the cell tints the cat's body sprite
dark and see-through."""

import json
import os

from cats import INK
from svg import circle, doc, ellipse, group, rect, render

# 9-slice borders of the stretchable plates
BORDERS = {
    "cell": [34, 34, 34, 34],
    "select": [40, 40, 40, 40],
    "plate": [36, 36, 36, 36],
    "mask": [30, 30, 30, 30],
}


def cell(out):
    s = 128
    items = [
        rect(4, 8, s - 8, s - 10, 26, fill="#e9d9c0"),
        rect(4, 4, s - 8, s - 10, 26, fill="#fffaf0", stroke="#d9b98a", stroke_width=5),
        rect(14, 12, s - 28, 14, 7, fill="#ffffff", opacity="0.7"),
    ]
    render(doc((0, 0, s, s), s, s, items), os.path.join(out, "cell.png"))


def select_frame(out):
    s = 128
    items = [
        rect(5, 5, s - 10, s - 10, 28, fill="none", stroke="#ffb020", stroke_width=10),
        rect(5, 5, s - 10, s - 10, 28, fill="none", stroke="#fff1a8", stroke_width=3),
    ]
    render(doc((0, 0, s, s), s, s, items), os.path.join(out, "select.png"))


def paw_badge(out):
    s = 72
    toes = [circle(x, y, 6.5, fill="#ffffff") for x, y in ((24, 26), (32, 21), (41, 21), (49, 26))]
    items = [
        circle(36, 38, 31, fill="#ff8a2a", stroke=INK, stroke_width=4),
        ellipse(36, 45, 12, 10, fill="#ffffff"),
    ] + toes
    render(doc((0, 0, s, s), s, s, [group(items)]), os.path.join(out, "paw.png"))


def plate(out):
    s = 128
    items = [rect(4, 4, s - 8, s - 8, 30, fill="#fff4dc", stroke="#e8b96a", stroke_width=6)]
    render(doc((0, 0, s, s), s, s, items), os.path.join(out, "plate.png"))


def mask(out):
    s = 96
    items = [rect(0, 0, s, s, 26, fill="#1c1410", opacity="0.55")]
    render(doc((0, 0, s, s), s, s, items), os.path.join(out, "mask.png"))


def build(assets):
    out = os.path.join(assets, "sprites", "gallery")
    os.makedirs(out, exist_ok=True)
    cell(out)
    select_frame(out)
    paw_badge(out)
    plate(out)
    mask(out)
    for name, border in BORDERS.items():
        with open(os.path.join(out, f"{name}.sprite.json"), "w", encoding="utf-8") as fh:
            fh.write(json.dumps({"border": border}) + "\n")
    print("generate: gallery sprites -> assets/sprites/gallery/")
