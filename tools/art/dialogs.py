"""Panel templates of the cat, booster and cattery dialogs (assets/UIs/Cat/).

Every dialog is built from the same parts so they read as one family: a dim
layer over the game, a cream 9-slice plate, a red ribbon with the title, a
close button at the plate's top right, and 9-slice buttons (orange for the
plain choice, green with the video mark for the larger reward, grey to
decline). Sizes are canvas units of the 1080-wide UI canvas; the smallest
button (110 units) stays above 44 px on a 450 px wide screen.

Usage: tools/art/generate --only dialogs (or build(assets_dir) from there).
"""

import json
import os

BROWN = [0.42, 0.25, 0.13, 1]
SOFT = [0.55, 0.40, 0.28, 1]
WHITE = [1, 1, 1, 1]
GOLD = [0.93, 0.55, 0.10, 1]

PLATE_W = 900


def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), scale=None):
    r = {"anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": [0.5, 0.5],
         "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if scale:
        r["scale"] = [scale, scale, 1]
    return r


def node(name, r, comps=None, children=None, active=None):
    n = {"name": name, "rect": r}
    if active is not None:
        n["active"] = active
    if comps:
        n["components"] = comps
    if children:
        n["children"] = children
    return n


def image(sprite=None, color=None, sliced=False, raycast=False):
    c = {"type": "Image", "raycastTarget": raycast}
    if sprite:
        c["sprite"] = sprite
    if sliced:
        c["imageType"] = "Sliced"
    if color:
        c["color"] = color
    return c


def text(value, size=44, color=BROWN, align="Center"):
    return {"type": "Text", "text": value, "fontSize": size, "color": color,
            "alignment": align, "raycastTarget": False}


def label(name, value, pos, size=(700, 70), fs=44, color=BROWN, align="Center"):
    return node(name, rect(pos, size), [text(value, fs, color, align)])


def picture(name, sprite, pos, size, native=False, scale=None):
    comp = image(sprite)
    if native:
        comp["nativeSize"] = True
    return node(name, rect(pos, size, scale=scale), [comp])


def button(name, bid, color, pos, size, caption, video=False, amount_name=None,
           target="."):
    children = []
    if video:
        children.append(picture("Video", "sprites/icon_video", (-size[0] / 2 + 62, 4), (72, 72)))
    cap_y = 14 if amount_name else 4
    cap_x = 30 if video else 0
    children.append(label("Label", caption, (cap_x, cap_y), (size[0] - 80, 60), 44, WHITE))
    if amount_name:
        children.append(label(amount_name, "", (cap_x, -30), (size[0] - 80, 44), 34, WHITE))
    comps = [image(f"sprites/btn_{color}", sliced=True, raycast=True)]
    if bid is not None:
        comps.append({"type": "Button", "id": bid, "target": target})
    return node(name, rect(pos, size), comps, children)


def fish_amount(name, pos, fs=56, width=420):
    """A fish icon just left of the middle, the amount text (named `name`) after it."""
    text_w = width / 2 + 60
    return node(name + "Row", rect(pos, (width, 90)), None, [
        picture("Fish", "sprites/fish", (-50, 0), (80, 80)),
        label(name, "0", (-5 + text_w / 2, 0), (text_w, 80), fs, GOLD, "Left"),
    ])


def frame(ui, title, height, content, closable=True, panel_fields=None):
    plate_children = [
        node("Title", rect((0, height / 2 - 6), (620, 130)),
             [image("sprites/ribbon", sliced=True)],
             [label("Text", title, (0, 8), (520, 80), 54, WHITE)]),
    ]
    if closable:
        plate_children.append(
            node("CloseButton", rect((PLATE_W / 2 - 40, height / 2 - 40), (110, 110)),
                 [image("sprites/btn_close", raycast=True),
                  {"type": "Button", "id": 0, "target": "."}]))
    plate_children = content + plate_children
    comps = [dict({"type": ui}, **(panel_fields or {}))]
    return {
        "name": ui,
        "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        "components": comps,
        "children": [
            node("Mask", {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                 [image(color=[0, 0, 0, 0.62], raycast=True)]),
            node("Plate", rect((0, 40), (PLATE_W, height)),
                 [image("sprites/panel_cream", sliced=True, raycast=True),
                  {"type": "PanelScaleIn"}], plate_children),
        ],
    }


def row(name, caption, pos, value_name, value="", fs=42):
    """A caption on the left and its value on the right of one line."""
    return node(name, rect(pos, (720, 70)), None, [
        label("Caption", caption, (-170, 0), (380, 70), fs, SOFT, "Left"),
        label(value_name, value, (190, 0), (340, 70), fs, BROWN, "Right"),
    ])


def sell_cat():
    h = 1020
    content = [
        picture("Rays", "sprites/rays", (0, 215), (440, 440)),
        picture("CatImage", None, (0, 215), (192, 216), scale=1.5),
        label("NameText", "", (0, -30), (700, 80), 54),
        label("PriceCaption", "出售可得", (0, -110), (700, 56), 38, SOFT),
        fish_amount("PriceText", (0, -180)),
        button("SellButton", 1, "orange", (-210, -350), (360, 150), "出售"),
        button("VideoSellButton", 2, "green", (210, -350), (380, 150), "双倍出售", video=True,
               amount_name="DoublePriceText"),
    ]
    return frame("SellCatUI", "出售猫咪", h, content, panel_fields={
        "catImage": "Plate/CatImage", "nameText": "Plate/NameText",
        "priceText": "Plate/PriceTextRow/PriceText",
        "doublePriceText": "Plate/VideoSellButton/DoublePriceText"})


def wild_cat():
    h = 1000
    content = [
        picture("Vfx", "sprites/wild_vfx", (0, 190), (420, 420)),
        picture("CatImage", "atlas/cat/body_wild", (0, 190), (192, 216), scale=1.5),
        label("Desc", "野猫不会产出鱼干，赶走它还能得到奖励", (0, -50), (780, 60), 38, SOFT),
        fish_amount("FishText", (0, -140)),
        button("DeclineButton", 2, "grey", (-210, -330), (340, 140), "不了"),
        button("VideoButton", 1, "green", (200, -330), (400, 140), "看视频赶走", video=True),
    ]
    return frame("WildCatUI", "野猫来了", h, content,
                 panel_fields={"fishText": "Plate/FishTextRow/FishText"})


def lucky_cat():
    h = 960
    content = [
        picture("Rays", "sprites/rays", (0, 180), (420, 420)),
        picture("LuckyCat", "sprites/lucky_cat", (0, 180), (230, 259)),
        label("Desc", "看视频领取幸运奖励", (0, -70), (780, 64), 44),
        label("Hint", "可能是大量鱼干、一只猫咪或红包", (0, -140), (780, 56), 36, SOFT),
        button("DeclineButton", 2, "grey", (-210, -310), (340, 140), "下次吧"),
        button("VideoButton", 1, "green", (200, -310), (400, 140), "看视频领取", video=True),
    ]
    return frame("LuckyCatUI", "招财猫", h, content)


def cat_level_up():
    h = 1120
    content = [
        picture("Rays", "sprites/rays", (0, 250), (440, 440)),
        picture("CatImage", None, (0, 250), (192, 216), scale=1.5),
        label("NameText", "", (0, -5), (700, 80), 56),
        row("PriceRow", "购买价格", (0, -80), "PriceText"),
        row("MouseRow", "老鼠几率", (0, -150), "MouseRateText"),
        node("NormalButtons", rect((0, -380), (800, 160)), None, [
            button("AwardButton", 1, "orange", (0, 0), (440, 150), "开心收下"),
        ]),
        node("SpecialButtons", rect((0, -380), (800, 160)), None, [
            button("GalleryButton", 2, "purple", (0, 0), (440, 150), "打开图鉴"),
        ]),
    ]
    return frame("CatLevelUpUI", "新猫咪", h, content, panel_fields={
        "catImage": "Plate/CatImage", "nameText": "Plate/NameText",
        "priceText": "Plate/PriceRow/PriceText", "mouseRateText": "Plate/MouseRow/MouseRateText",
        "normalButtons": "Plate/NormalButtons", "specialButtons": "Plate/SpecialButtons"})


def offline():
    h = 980
    content = [
        picture("Clock", "sprites/icon_clock", (0, 230), (170, 170)),
        label("TimeText", "", (0, 90), (800, 64), 42),
        label("Caption", "猫咪们为您赚取了", (0, 20), (800, 60), 42, SOFT),
        fish_amount("AmountText", (0, -70), fs=64, width=520),
        button("ReceiveButton", 0, "orange", (-210, -300), (360, 150), "领取"),
        button("VideoButton", 1, "green", (210, -300), (380, 150), "双倍领取", video=True,
               amount_name="DoubleAmountText"),
    ]
    return frame("OfflineUI", "离线收益", h, content, closable=False, panel_fields={
        "timeText": "Plate/TimeText", "amountText": "Plate/AmountTextRow/AmountText",
        "doubleAmountText": "Plate/VideoButton/DoubleAmountText"})


def booster(ui, title, icon, desc):
    h = 1000
    content = [
        picture("Icon", f"sprites/{icon}", (0, 220), (200, 200)),
        label("Desc", desc, (0, 80), (800, 60), 40, SOFT),
        row("LeftNumRow", "今日可用次数", (0, 0), "LeftNumText", "0"),
        node("TimeRow", rect((0, -90), (420, 90)), None, [
            picture("Clock", "sprites/icon_clock", (-110, 0), (76, 76)),
            label("LeftTimeText", "00:00", (40, 0), (300, 80), 58, GOLD),
        ]),
        button("ToDoButton", 1, "green", (0, -300), (480, 150), "看视频开启", video=True),
        button("DoingButton", None, "grey", (0, -300), (480, 150), "进行中"),
    ]
    return frame(ui, title, h, content, panel_fields={
        "leftNumText": "Plate/LeftNumRow/LeftNumText", "leftTimeText": "Plate/TimeRow/LeftTimeText",
        "toDoButton": "Plate/ToDoButton", "doingButton": "Plate/DoingButton"})


def cattery():
    h = 1120
    content = [
        picture("Cattery", "sprites/cattery", (0, 370), (256, 240)),
        node("Level", rect((0, 230), (220, 76)), [image("sprites/badge_lv", sliced=True)],
             [label("LevelText", "Lv.1", (0, 0), (200, 70), 44, WHITE)]),
        node("ProgressSlider", rect((0, 130), (720, 56)),
             [image("sprites/bar_bg", sliced=True),
              {"type": "Slider", "fillRect": "Plate/ProgressSlider/Fill", "value": 0}],
             [node("Fill", {"anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5],
                            "sizeDelta": [0, 0]}, [image("sprites/bar_fill", sliced=True)]),
              label("ProgressText", "", (0, 0), (300, 56), 38, WHITE)]),
        node("RemainRow", rect((0, 50), (720, 70)), None, [
            label("Caption", "升级还需", (-150, 0), (300, 64), 40, SOFT, "Right"),
            picture("Fish", "sprites/fish", (40, 0), (64, 64)),
            label("RemainText", "0", (235, 0), (300, 64), 44, GOLD, "Left"),
        ]),
        row("FishBonusRow", "鱼干提升", (0, -50), "FishBonusText"),
        row("MouseBonusRow", "老鼠提升", (0, -125), "MouseBonusText"),
        row("FishPerSecRow", "鱼干产出", (0, -200), "FishPerSecText"),
        row("MicePerSecRow", "老鼠产出", (0, -275), "MicePerSecText"),
        label("MouseLimitText", "", (0, -370), (780, 60), 38, SOFT),
    ]
    return frame("CatteryUI", "猫舍", h, content, panel_fields={
        "levelText": "Plate/Level/LevelText",
        "progressText": "Plate/ProgressSlider/ProgressText",
        "remainText": "Plate/RemainRow/RemainText",
        "fishBonusText": "Plate/FishBonusRow/FishBonusText",
        "mouseBonusText": "Plate/MouseBonusRow/MouseBonusText",
        "mouseLimitText": "Plate/MouseLimitText",
        "fishPerSecText": "Plate/FishPerSecRow/FishPerSecText",
        "micePerSecText": "Plate/MicePerSecRow/MicePerSecText",
        "progressSlider": "Plate/ProgressSlider"})


def build(assets):
    out = os.path.join(assets, "UIs", "Cat")
    os.makedirs(out, exist_ok=True)
    panels = [sell_cat(), wild_cat(), lucky_cat(), cat_level_up(), offline(),
              booster("AutoMergeUI", "自动合成", "icon_auto_merge", "开启后猫咪会自动合成"),
              booster("MultipleOutputUI", "双倍产出", "icon_double", "开启后猫咪产出翻倍"),
              cattery()]
    for p in panels:
        with open(os.path.join(out, p["name"] + ".json"), "w", encoding="utf-8") as fh:
            json.dump(p, fh, indent=1, ensure_ascii=False)
            fh.write("\n")
    print(f"generate: {len(panels)} dialog templates -> assets/UIs/Cat/")


if __name__ == "__main__":
    build(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets"))
