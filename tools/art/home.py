#!/usr/bin/python3
"""Lays out the home screen's template, assets/UIs/Common/HomeUI.json, for a
portrait phone: a canvas of 1080 x 1920 units or more (1080 wide from 9:16 to
9:21, 1920 high on wider screens), touch targets of 112 units or more (47 px
at 450 px wide). The whole panel keeps to the screen's safe area; the top bar
and the entry buttons hang from its top edge, the buy button and the
boosters stand on its bottom edge, and YardArea marks the space between them
where the yard camera frames the lawn, the cattery and the crate. Re-run it
after changing the layout; the JSON is committed.

Usage: tools/art/home.py
"""

import os
import json

def R(amin, amax=None, pivot=None, pos=(0, 0), size=(0, 0)):
    amax = amax or amin
    r = {"anchorMin": list(amin), "anchorMax": list(amax)}
    if pivot: r["pivot"] = list(pivot)
    r["anchoredPosition"] = list(pos)
    r["sizeDelta"] = list(size)
    return r

FULL = R((0, 0), (1, 1))
def C(pos, size): return R((0.5, 0.5), pivot=(0.5, 0.5), pos=pos, size=size)

def img(sprite, sliced=False, ray=False, color=None, **kw):
    c = {"type": "Image", "sprite": sprite, "raycastTarget": ray}
    if sliced: c["imageType"] = "Sliced"
    if color: c["color"] = color
    c.update(kw)
    return c

def txt(text, size, color=(1, 1, 1, 1), align="Center"):
    return {"type": "Text", "text": text, "fontSize": size, "color": list(color),
            "alignment": align, "raycastTarget": False}

def node(name, rect, comps=(), children=(), active=True):
    n = {"name": name}
    if not active: n["active"] = False
    n["rect"] = rect
    n["components"] = list(comps)
    if children: n["children"] = list(children)
    return n

def button(bid, target): return {"type": "Button", "id": bid, "target": target}

WHITE = (1, 1, 1, 1)
INK = (0.27, 0.18, 0.1, 1)
GOLD = (1, 0.86, 0.35, 1)

def redpoint():
    return node("redpoint", R((1, 1), pivot=(0.5, 0.5), pos=(-22, -22), size=(36, 36)),
                [img("sprites/red_point")])

def entry(path, name, comp, icon, label, x, y, extra_children=(), extra_comp=None, point=True):
    compd = {"type": comp}
    if extra_comp: compd.update(extra_comp)
    kids = [
        node("Icon", R((0.5, 1), pivot=(0.5, 1), pos=(0, -6), size=(96, 96)), [img(icon)]),
        node("Label", R((0, 0), (1, 0), pivot=(0.5, 0), pos=(0, 2), size=(20, 38)),
             [txt(label, 30, WHITE)]),
    ] + list(extra_children)
    if point: kids.append(redpoint())
    return node(name, C((x, y), (140, 140)),
                [img("sprites/panel_dark", sliced=True, ray=True), compd,
                 button(0, f"{path}/{name}")], kids)

XS = [-450, -300, -150, 0, 150, 300, 450]

def red_rows():
    base = "Top/RedRow"
    row1 = [
        ("Sign", "RedSignButton", "sprites/icon_sign", "签到"),
        ("LuckyWheel", "RedLuckyWheelButton", "sprites/icon_wheel", "转盘"),
        ("GameTask", "RedGameTaskButton", "sprites/icon_task", "任务"),
        ("GoldEgg", "RedGoldEggButton", "sprites/icon_egg", "砸金蛋"),
        ("CashLottery", "RedCashLotteryButton", "sprites/icon_lottery", "抽奖"),
        ("TimeLimitBonus", "RedTimeLimitBonusButton", "sprites/icon_clock", "限时福利"),
        ("CashTask", "RedCashTaskButton", "sprites/icon_cash", "现金任务"),
    ]
    # The second row keeps clear of the cattery under the right end of the first.
    row2 = [
        ("Deposit", "RedDepositButton", "sprites/icon_deposit", "存钱罐"),
        ("ReceiveDrawPoint", "RedReceiveDrawPointButton", "sprites/icon_draw_point", "领点券"),
        ("TrialTask", "RedTrialTaskButton", "sprites/icon_star", "试玩"),
    ]
    out = []
    for i, (n, c, ic, lb) in enumerate(row1):
        out.append(entry(base, n, c, ic, lb, XS[i], 0))
    for i, (n, c, ic, lb) in enumerate(row2):
        out.append(entry(base, n, c, ic, lb, XS[i], -150))
    # Lucky red packet with its count, receive red packet with its bar.
    count = node("Count", R((1, 1), pivot=(0.5, 0.5), pos=(-24, -24), size=(48, 40)),
                 [img("sprites/badge_lv", sliced=True)],
                 [node("Text", FULL, [txt("0", 28, WHITE)])])
    out.append(entry(base, "LuckyRP", "RedLuckyRPButton", "sprites/icon_red_packet", "通关红包",
                     XS[3], -150, [count],
                     {"countText": f"{base}/LuckyRP/Count/Text", "location": 1}, point=False))
    bar = node("Bar", R((0, 0), (1, 0), pivot=(0.5, 0), pos=(0, 42), size=(-24, 14)),
               [img("sprites/bar_bg", sliced=True)],
               [node("Fill", FULL, [img("sprites/bar_fill", imageType="Filled",
                                        fillMethod="Horizontal", fillAmount=0)])])
    full = node("Full", R((0.5, 1), pivot=(0.5, 0.5), pos=(0, -50), size=(130, 40)),
                [img("sprites/panel_dark", sliced=True)],
                [node("Text", FULL, [txt("可领取", 28, GOLD)])], active=False)
    out.append(entry(base, "ReceiveRP", "RedReceiveRPButton", "sprites/icon_gift", "领红包",
                     XS[4], -150, [bar, full],
                     {"bar": f"{base}/ReceiveRP/Bar/Fill", "fullLabel": f"{base}/ReceiveRP/Full"}))
    # Pages this game does not show: they hide themselves when they wake.
    out.append(entry(base, "Dividend", "RedDividendButton", "sprites/icon_cash", "分红", 0, -300))
    out.append(entry(base, "Rank", "RedRankButton", "sprites/icon_trophy", "排行", 0, -300))
    return node("RedRow", R((0.5, 1), pivot=(0.5, 0.5), pos=(0, -260), size=(0, 0)), [], out)

def top():
    level = node("CatLevelButton", R((0, 1), pivot=(0, 1), pos=(20, -36), size=(290, 124)),
                 [img("sprites/panel_cream", sliced=True, ray=True),
                  {"type": "CatLevelButton", "levelText": "Top/CatLevelButton/Level",
                   "nameText": "Top/CatLevelButton/Name", "headIcon": "Top/CatLevelButton/Head"},
                  button(0, "Top/CatLevelButton")],
                 [node("Head", R((0, 0.5), pivot=(0, 0.5), pos=(8, 0), size=(108, 108)), [img("atlas/cat/head_cat_01")]),
                  node("Level", R((0, 1), pivot=(0, 1), pos=(122, -10), size=(160, 56)),
                       [txt("Lv.1", 44, INK, "Left")]),
                  node("Name", R((0, 0), pivot=(0, 0), pos=(122, 10), size=(160, 48)),
                       [txt("", 32, INK, "Left")])])
    # Level, fish, money and settings with equal gaps (25 units) on a 1080-wide
    # canvas; fish and money stay together about the centre on wider ones.
    fish = node("FishBar", R((0.5, 1), pivot=(0.5, 1), pos=(-40, -36), size=(330, 124)),
                [img("sprites/panel_dark", sliced=True),
                 {"type": "FishBar", "currentText": "Top/FishBar/Current",
                  "speedText": "Top/FishBar/Speed", "gainText": "Top/FishBar/Gain",
                  "icon": "Top/FishBar/Icon"}],
                [node("Icon", R((0, 0.5), pivot=(0.5, 0.5), pos=(58, 0), size=(100, 100)), [img("sprites/fish")]),
                 node("Current", R((0, 1), (1, 1), pivot=(0, 1), pos=(112, -8), size=(-124, 62)),
                      [txt("0", 52, WHITE, "Left")]),
                 node("Speed", R((0, 0), (1, 0), pivot=(0, 0), pos=(112, 10), size=(-124, 44)),
                      [txt("0", 32, GOLD, "Left")]),
                 node("Gain", R((0.5, 0), pivot=(0.5, 1), pos=(0, -20), size=(340, 60)),
                      [txt("", 48, GOLD, "Center")])])
    money = node("MoneyBar", R((0.5, 1), pivot=(0, 1), pos=(150, -36), size=(220, 124)),
                 [img("sprites/panel_pink", sliced=True, ray=True),
                  {"type": "MoneyBar", "numText": "Top/MoneyBar/Num", "icon": "Top/MoneyBar/Icon"},
                  button(0, "Top/MoneyBar")],
                 [node("Icon", R((0, 0.5), pivot=(0.5, 0.5), pos=(52, 0), size=(84, 84)), [img("sprites/icon_red_packet")]),
                  node("Num", R((0, 1), (1, 1), pivot=(0, 1), pos=(100, -10), size=(-110, 58)),
                       [txt("0", 46, INK, "Left")]),
                  node("Label", R((0, 0), (1, 0), pivot=(0, 0), pos=(100, 10), size=(-110, 42)),
                       [txt("提现", 30, INK, "Left")])])
    settings = node("SettingButton", R((1, 1), pivot=(1, 1), pos=(-20, -36), size=(124, 124)),
                    [img("sprites/btn_blue", sliced=True, ray=True), button(2, ".")],
                    [node("Icon", C((0, 4), (84, 84)), [img("sprites/icon_settings")])])
    return node("Top", R((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, 0), size=(0, 560)), [],
                [level, fish, money, settings, red_rows()])

# The free space between the top rows (down to 490 units from the top) and the
# bottom row (up to 350 units, the buy button's cat icon included).
YARD_TOP = 490
YARD_BOTTOM = 350

def yard_area():
    return node("YardArea", R((0, 0), (1, 1), pivot=(0.5, 0.5),
                              pos=(0, (YARD_BOTTOM - YARD_TOP) / 2),
                              size=(0, -(YARD_TOP + YARD_BOTTOM))),
                [{"type": "WorldViewArea"}])

def sky():
    # A band over the hills at the top of the yard, left of the cattery (which
    # stands at the right end of the framed yard, from x = +120 on).
    return node("SkyRPRegion", R((0.5, 1), pivot=(0.5, 0.5), pos=(-280, -560), size=(400, 50)),
                [{"type": "RedSkyRPRegion", "flyingGo": "SkyRPRegion/Packet", "speed": 100}],
                [node("Packet", C((0, 0), (112, 112)),
                      [img("sprites/icon_red_packet", ray=True), button(0, "SkyRPRegion")])])

# The bottom row: four side buttons of one size on one line, the buy button
# between them, 22 units apart on a 1080-wide canvas.
ROW_Y = 170
SIDE = (140, 150)

def side_label(text, color):
    return node("Label", R((0, 0), (1, 0), pivot=(0.5, 0), pos=(0, 8), size=(0, 40)),
                [txt(text, 30, color)])

def booster(name, comp, icon, label, x, panel_id):
    return node(name, R((0.5, 0), pivot=(0.5, 0.5), pos=(x, ROW_Y), size=SIDE),
                [img("sprites/btn_purple", sliced=True, ray=True),
                 {"type": comp, "countdownText": f"Bottom/{name}/Badge/Text"},
                 button(0, f"Bottom/{name}")],
                [node("Icon", R((0.5, 1), pivot=(0.5, 1), pos=(0, -10), size=(84, 84)), [img(icon)]),
                 side_label(label, WHITE),
                 node("Badge", R((0.5, 1), pivot=(0.5, 0), pos=(0, 4), size=(140, 48)),
                      [img("sprites/panel_dark", sliced=True)],
                      [node("Text", FULL, [txt("00:00", 34, GOLD)])], active=False)])

def buy():
    b = "BuyCatButtons"
    normal = node("BuyButton", C((0, 0), (400, 190)),
                  [img("sprites/btn_green", sliced=True, ray=True), button(1, b)],
                  [node("Title", R((0, 1), (1, 1), pivot=(0.5, 1), pos=(80, -20), size=(-180, 56)),
                        [txt("买猫咪", 44, WHITE)]),
                   node("FishIcon", R((0.5, 0), pivot=(0.5, 0.5), pos=(30, 58), size=(56, 56)),
                        [img("sprites/fish")]),
                   node("Price", R((0.5, 0), pivot=(0, 0.5), pos=(62, 58), size=(130, 60)),
                        [txt("0", 46, WHITE, "Left")]),
                   node("LevelBadge", R((0, 0), pivot=(0, 0), pos=(14, 12), size=(96, 46)),
                        [img("sprites/badge_lv", sliced=True)],
                        [node("Level", FULL, [txt("1", 34, WHITE)])])])
    video = node("VideoButton", C((0, 0), (400, 190)),
                 [img("sprites/btn_orange", sliced=True, ray=True), button(2, b)],
                 [node("Title", R((0, 1), (1, 1), pivot=(0.5, 1), pos=(70, -16), size=(-140, 56)),
                       [txt("免费领猫", 44, WHITE)]),
                  node("VideoIcon", R((0, 1), pivot=(0.5, 0.5), pos=(50, -10), size=(64, 64)),
                       [img("sprites/icon_video")]),
                  node("Bar", R((0.5, 0), pivot=(0.5, 0.5), pos=(50, 84), size=(250, 26)),
                       [img("sprites/bar_bg", sliced=True), {"type": "Slider", "fillRect": "BuyCatButtons/VideoButton/Bar/Fill", "value": 0}],
                       [node("Fill", R((0, 0), (0, 1)), [img("sprites/bar_fill", sliced=True)])]),
                  node("Speed", R((0.5, 0), pivot=(0.5, 0.5), pos=(50, 40), size=(250, 40)),
                       [txt("0", 32, WHITE)])], active=False)
    icon = node("CatIcon", R((0.5, 0.5), pivot=(0.5, 0.5), pos=(-118, 64), size=(192, 216)),
                [img("atlas/cat/body_cat_01", ray=False)])
    return node("BuyCatButtons", R((0.5, 0), pivot=(0.5, 0.5), pos=(0, ROW_Y), size=(400, 190)),
                [{"type": "BuyCatButtons", "normalGroup": f"{b}/BuyButton",
                  "levelText": f"{b}/BuyButton/LevelBadge/Level", "priceText": f"{b}/BuyButton/Price",
                  "videoGroup": f"{b}/VideoButton", "speedText": f"{b}/VideoButton/Speed",
                  "slider": f"{b}/VideoButton/Bar", "catIcon": f"{b}/CatIcon"}],
                [normal, video, icon])

def bottom():
    gallery = node("SpecialGalleryButton", R((0, 0), pivot=(0, 0.5), pos=(16, ROW_Y), size=SIDE),
                   [img("sprites/btn_yellow", sliced=True, ray=True), button(3, ".")],
                   [node("Icon", R((0.5, 1), pivot=(0.5, 1), pos=(0, -10), size=(84, 84)), [img("sprites/icon_gallery")]),
                    side_label("珍稀", INK)])
    help_ = node("HelpButton", R((1, 0), pivot=(1, 0.5), pos=(-16, ROW_Y), size=SIDE),
                 [img("sprites/btn_blue", sliced=True, ray=True), button(4, ".")],
                 [node("Mark", R((0.5, 1), pivot=(0.5, 1), pos=(0, -10), size=(84, 84)), [txt("?", 64, WHITE)]),
                  side_label("帮助", WHITE)])
    return node("Bottom", R((0, 0), (1, 0), pivot=(0.5, 0), pos=(0, 0), size=(0, 400)), [],
                [gallery,
                 booster("AutoMergeCatButton", "AutoMergeCatButton", "sprites/icon_auto_merge", "自动合成", -292, 0),
                 booster("MultipleOutputCatButton", "MultipleOutputCatButton", "sprites/icon_double", "双倍产出", 292, 0),
                 help_])

home = {"name": "HomeUI", "rect": FULL,
        "components": [{"type": "HomeUI"}, {"type": "SafeAreaFitter"}],
        "children": [yard_area(), top(), sky(), bottom(), buy()]}
# Buttons bound to the panel itself ("." is the template root).
open(os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))), "assets", "UIs", "Common", "HomeUI.json"), "w", encoding="utf-8").write(
    json.dumps(home, indent=1, ensure_ascii=False) + "\n")
