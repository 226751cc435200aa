#!/usr/bin/python3
"""The web build in a real browser: serves the built page on loopback, opens
it in headless Chromium over the DevTools protocol and plays it as a player
would (touches on the canvas), checking what the player sees and what the
page's host receives:

  - the home screen is drawn (the screenshot's pixels, not only the state);
  - a touch on the buy button buys a cat; a drag merges two cats;
  - a host page opens and closes; a red packet moves the money bar;
  - a video watched to the end pays once, a video closed early pays nothing;
  - after a reload the progress is there; after the tab is closed mid-play and
    opened again at most a few seconds of fish are lost, and no cat;
  - the host log shows the newcomer request and the save upload.

Usage: tests/web/browser_test.py [SITE_DIR] [--out DIR]
SITE_DIR defaults to build/web/site. Without a built page it says so and exits
with 77 (skipped). Screenshots, the browser's log and the figures (home screen
time, play lost on close) are written to build/web-test/ (or --out)."""

import argparse
import functools
import http.server
import json
import os
import sys
import threading
import time
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import cdp  # noqa: E402
import png  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SKIPPED = 77

# A portrait phone: 390 x 844 CSS pixels at a device pixel ratio of 2.
WIDTH, HEIGHT, SCALE = 390, 844, 2

HOME = "UIRoot/UI Canvas/1/HomeUI"
LOGIN = "UIRoot/UI Canvas/8/LoginUI"  # the loading screen, gone once the home screen shows
GUIDE_BUY = "UIRoot/Temp Canvas/GuideClone/BuyButton"
BUY = HOME + "/BuyCatButtons/BuyButton"
SIGN = HOME + "/Top/RedRow/Sign"
MONEY_BAR = HOME + "/Top/MoneyBar"
SKY_REGION = HOME + "/SkyRPRegion"
BOOSTER_BUTTON = HOME + "/Bottom/MultipleOutputCatButton"
BOOSTER_PANEL = "MultipleOutputUI"
BOOSTER_VIDEO = "UIRoot/UI Canvas/2/MultipleOutputUI/Plate/ToDoButton"
LEVEL_UP_CLOSE = "UIRoot/UI Canvas/2/CatLevelUpUI/Plate/CloseButton"

VIDEO_SECONDS = 2  # the page's videos run this long in the test
MAX_LOST_SECONDS = 5.0


class Quiet(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".data": "application/octet-stream",
                      ".js": "text/javascript", ".webmanifest": "application/manifest+json"}

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, *args):
        pass


def serve(site):
    handler = functools.partial(Quiet, directory=site)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


class Game:
    """The game in one tab, seen through window.nimbra."""

    def __init__(self, page):
        self.page = page

    def state(self):
        return self.page.eval("nimbra.state()")

    def section(self, name):
        return self.page.eval(f"(() => {{ const s = nimbra.state(); return s && s[{json.dumps(name)}]; }})()")

    def point(self, path):
        return self.page.eval(f"nimbra.screenPoint({json.dumps(path)})")

    def active(self, path):
        p = self.point(path)
        return bool(p and p["active"])

    def tap(self, path):
        p = self.point(path)
        check(p and p["active"], f"nothing to touch at {path}: {p}")
        self.page.tap(p["x"], p["y"])

    def drag(self, source, target, steps=14):
        """A finger from `source` onto `target`, following the target as it walks."""
        a = self.point(source)
        check(a and a["active"], f"nothing to drag at {source}")
        page = self.page
        page.touch("touchStart", a["x"], a["y"])
        time.sleep(0.12)
        for i in range(1, steps + 1):
            b = self.point(target) or b
            t = i / steps
            page.touch("touchMove", a["x"] + (b["x"] - a["x"]) * t, a["y"] + (b["y"] - a["y"]) * t)
            time.sleep(0.03)
        b = self.point(target) or b
        page.touch("touchMove", b["x"], b["y"])
        time.sleep(0.12)
        page.touch("touchEnd", b["x"], b["y"])

    def host_log(self):
        return self.page.eval("nimbra.hostLog")

    def overlay(self, kind=None, page_name=None):
        sel = ".nh-layer"
        if kind:
            sel += f'[data-overlay="{kind}"]'
        if page_name:
            sel += f'[data-page="{page_name}"]'
        return self.page.eval(f"!!document.querySelector({json.dumps(sel)})")

    def wait(self, predicate, timeout, what, interval=0.1):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            value = predicate()
            if value:
                return value
            time.sleep(interval)
        raise Failure(f"timed out after {timeout} s waiting for {what}")

    def click(self, selector):
        """A mouse click on a page element (the host's overlays)."""
        rect = self.page.eval(
            f"(() => {{ const e = document.querySelector({json.dumps(selector)});"
            " if (!e) return null; const r = e.getBoundingClientRect();"
            " return [r.left + r.width / 2, r.top + r.height / 2]; })()")
        check(rect, f"no element {selector}")
        for kind in ("mousePressed", "mouseReleased"):
            self.page.send("Input.dispatchMouseEvent", type=kind, x=rect[0], y=rect[1],
                           button="left", clickCount=1)


def cat_pool(game):
    """The cats: index -> level."""
    return game.section("cat")["CatPool"]


def fish(game):
    return game.section("fish")["Num"]


def open_game(page, url=None):
    """Opens the page at `url` (none: reloads it) and waits for the home screen;
    ms from the navigation to it, to the game's script loaded and to main."""
    if url:
        page.navigate(url)
    else:
        page.eval("window.nimbraOldPage = true")
        page.reload()
    page.wait_for("!window.nimbraOldPage && document.readyState !== 'loading' && !!window.nimbra"
                  " && location.href.startsWith('http')", 30, "the page")
    # Measured in the page, from its navigation start (performance.now()).
    home_ms = page.eval(
        """new Promise((resolve, reject) => {
             const give_up = performance.now() + 60000;
             const poll = () => {
               let p = null;
               try { p = nimbra.screenPoint(%s); } catch (e) {}
               let loading = null;
               try { loading = nimbra.screenPoint(%s); } catch (e) {}
               if (p && p.active && !loading) return requestAnimationFrame(() => resolve(performance.now()));
               if (performance.now() > give_up) return reject(new Error("no home screen"));
               requestAnimationFrame(poll);
             };
             poll();
           })""" % (json.dumps(HOME + "/Top/FishBar"), json.dumps(LOGIN)),
        await_promise=True, timeout=70)
    script_ms = page.eval(
        """(() => { const e = performance.getEntriesByType('resource')
                       .find(r => /nimbra\\.js(\\?|$)/.test(r.name));
                    return e ? e.responseEnd : null; })()""")
    page.eval(f"nimbra.host.config.videoSeconds = {VIDEO_SECONDS}; true")
    started_ms = page.eval("nimbra.host.startedMs")
    return home_ms, script_ms, started_ms


def shoot(page, out, name):
    path = os.path.join(out, name + ".png")
    page.screenshot(path)
    return path


def canvas_pixels(game):
    """Distinct colours and mean colour of the drawn canvas (a quarter-scale capture)."""
    rect = game.page.eval(
        "(() => { const c = (window.Module && Module.canvas) || document.getElementById('canvas');"
        " const r = c.getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; })()")
    shot = game.page.send("Page.captureScreenshot", format="png", clip={
        "x": rect[0], "y": rect[1], "width": rect[2], "height": rect[3], "scale": 0.25})
    import base64
    image = png.decode(base64.b64decode(shot["data"]))
    w, h, _ = image
    colours, mean = png.region_stats(image, 0, 0, w, h, step=2)
    top_colours, top_mean = png.region_stats(image, 0, 0, w, h // 3, step=2)
    bottom_colours, bottom_mean = png.region_stats(image, 0, 2 * h // 3, w, h, step=2)
    return {"size": [w, h], "colours": colours, "mean": mean, "top": top_mean, "bottom": bottom_mean}


class Run:
    def __init__(self, args):
        self.args = args
        self.results = []
        self.figures = {}

    def step(self, name, fn):
        start = time.monotonic()
        try:
            fn()
            self.results.append((name, True, ""))
            print(f"ok    {name} ({time.monotonic() - start:.1f} s)", flush=True)
        except Exception as e:  # one failed check does not hide the others
            detail = str(e) if isinstance(e, (Failure, cdp.CdpError)) else traceback.format_exc()
            self.results.append((name, False, detail))
            print(f"FAIL  {name}: {detail}", flush=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("site", nargs="?", default=os.path.join(ROOT, "build", "web", "site"))
    parser.add_argument("--out", default=os.path.join(ROOT, "build", "web-test"))
    args = parser.parse_args()
    site = os.path.abspath(args.site)
    if not os.path.isfile(os.path.join(site, "index.html")):
        print(f"browser test SKIPPED: no built page at {site} (build it with scripts/build web)")
        return SKIPPED
    if not os.access(cdp.CHROMIUM, os.X_OK):
        print(f"browser test SKIPPED: no {cdp.CHROMIUM} (scripts/setup web installs it)")
        return SKIPPED
    out = os.path.abspath(args.out)
    os.makedirs(out, exist_ok=True)
    started = time.monotonic()

    server = serve(site)
    url = f"http://127.0.0.1:{server.server_address[1]}/index.html"
    browser = cdp.Browser(WIDTH, HEIGHT, log_path=os.path.join(out, "chromium.log"))
    run = Run(args)
    page = browser.new_page()
    page.viewport(WIDTH, HEIGHT, SCALE)
    game = Game(page)
    first_log = []

    def home():
        home_ms, script_ms, started_ms = open_game(page, url)
        run.figures["home_ms_after_navigation"] = round(home_ms)
        if script_ms is not None:
            run.figures["home_ms_after_script_loaded"] = round(home_ms - script_ms)
        if started_ms is not None:
            run.figures["main_started_ms_after_navigation"] = round(started_ms)
        # A new player: the host's newcomer page opens over the game first.
        game.wait(lambda: game.overlay("page", "NewbeeDp"), 5, "the newcomer page")
        shoot(page, out, "newcomer-page")
        game.click('.nh-layer[data-page="NewbeeDp"] [data-action="close"]')
        game.wait(lambda: not game.overlay(), 3, "the newcomer page to close")
        time.sleep(0.5)
        shoot(page, out, "home")
        px = canvas_pixels(game)
        run.figures["home_pixels"] = px
        check(px["colours"] >= 60, f"the canvas looks empty: {px}")
        check(max(px["mean"]) > 30 and min(px["mean"]) < 240, f"the canvas is black or white: {px}")
        check(any(abs(a - b) > 8 for a, b in zip(px["top"], px["bottom"])),
              f"top and bottom of the canvas look alike: {px}")

    def buy():
        before = cat_pool(game)
        coins = fish(game)
        # The guide's first step offers a copy of the buy button; a touch on it buys.
        game.tap(GUIDE_BUY if game.active(GUIDE_BUY) else BUY)
        after = game.wait(lambda: (lambda p: p if len(p) == len(before) + 1 else None)(cat_pool(game)),
                          3, "a bought cat")
        check(fish(game) < coins, f"the cat cost nothing: {coins} -> {fish(game)}")
        run.figures["cats_after_buy"] = after

    def merge():
        cats = game.section("yard")["cats"]
        by_level = {}
        for c in cats:
            by_level.setdefault(c["id"], []).append(c["name"])
        pair = next((names for names in by_level.values() if len(names) >= 2), None)
        check(pair, f"no two equal cats to merge: {cats}")
        level = next(lvl for lvl, names in by_level.items() if names is pair)
        before = len(cat_pool(game))
        game.drag("Yard/" + pair[0], "Yard/" + pair[1])
        game.wait(lambda: len(cat_pool(game)) == before - 1, 3, "the merge")
        merged = [c for c in game.section("yard")["cats"] if c["id"] == level + 1]
        check(merged, f"no cat of level {level + 1} after the merge")
        time.sleep(0.8)
        shoot(page, out, "merged")
        if game.active(LEVEL_UP_CLOSE):
            game.tap(LEVEL_UP_CLOSE)
            game.wait(lambda: not game.active(LEVEL_UP_CLOSE), 3, "the level-up panel to close")
        answer_red_packets()

    def answer_red_packets():
        # A merge may earn an erase red packet: the page shows it; open it.
        time.sleep(0.3)
        while game.overlay("redpacket"):
            game.click('.nh-layer[data-overlay="redpacket"] [data-action="open"]')
            time.sleep(0.3)

    def buy_button():
        # The home screen's own buy button, once the fish is enough.
        game.wait(lambda: game.active(BUY), 30, "an affordable cat")
        before = len(cat_pool(game))
        game.tap(BUY)
        game.wait(lambda: len(cat_pool(game)) == before + 1, 3, "a cat bought with the buy button")

    def host_page():
        game.tap(SIGN)
        game.wait(lambda: game.overlay("page", "Sign"), 3, "the sign-in page")
        shoot(page, out, "host-page")
        log = game.host_log()
        check(any(e["type"] == 10009 and e["direction"] == "request" for e in log),
              "no sign-in request in the host log")
        game.click('.nh-layer[data-page="Sign"] [data-action="close"]')
        game.wait(lambda: not game.overlay(), 3, "the sign-in page to close")
        t0 = game.section("time")["frameCount"]
        game.wait(lambda: game.section("time")["frameCount"] > t0 + 5, 3, "frames after the page closed")

    def red_packet():
        # The sky red packet: the page pays its amount and the money bar shows the balance.
        page.eval("nimbra.host.config.redPacketAmount = 123; true")
        balance = page.eval("nimbra.host.balance()")
        region = game.state()
        flying = find_child(region, SKY_REGION)
        check(flying, "no flying red packet")
        # It crosses the screen and beyond: touched once it is well inside.
        game.wait(lambda: (lambda p: p and 30 < p["x"] < WIDTH - 30 and 30 < p["y"] < HEIGHT - 30)(
            game.point(flying)), 40, "the flying red packet on the screen", interval=0.05)
        game.tap(flying)
        try:
            game.wait(lambda: game.overlay("redpacket"), 3, "the red packet")
        except Failure as e:
            raise Failure(f"{e}; packet at {game.point(flying)}; last requests "
                          f"{[x['name'] for x in game.host_log()[-5:]]}") from None
        game.click('.nh-layer[data-overlay="redpacket"] [data-action="open"]')
        expected = str(balance + 123)
        game.wait(lambda: expected in texts_under(game.state(), MONEY_BAR), 3,
                  f"the money bar to show {expected}")
        page.eval("nimbra.host.config.redPacketAmount = null; true")

    def video():
        granted = lambda: game.section("dialogs")["video"]["granted"]  # noqa: E731
        game.tap(BOOSTER_BUTTON)
        game.wait(lambda: game.active(BOOSTER_VIDEO), 3, "the booster panel")
        before = granted()
        # Closed early: nothing. (A long video, so that it surely runs while closed.)
        page.eval("nimbra.host.config.videoSeconds = 60; true")
        game.tap(BOOSTER_VIDEO)
        game.wait(lambda: game.overlay("video"), 3, "the video")
        time.sleep(0.5)
        shoot(page, out, "video")
        game.click('.nh-layer[data-overlay="video"] [data-action="close"]')
        game.wait(lambda: any(e["direction"] == "reply" and e["type"] == 20001 and '"msg":-1' in e["text"]
                              for e in game.host_log()), 3, "the closed video's reply")
        time.sleep(1.0)
        check(granted() == before, f"a video closed early paid: {before} -> {granted()}")
        # Watched to the end: paid once.
        page.eval(f"nimbra.host.config.videoSeconds = {VIDEO_SECONDS}; true")
        check(game.active(BOOSTER_VIDEO), "the booster panel closed after an unwatched video")
        game.tap(BOOSTER_VIDEO)
        game.wait(lambda: game.overlay("video"), 3, "the second video")
        check(granted() == before, "the reward came at the request, not at the end of the video")
        game.wait(lambda: not game.overlay("video"), VIDEO_SECONDS + 3, "the video to end")
        game.wait(lambda: granted() == before + 1, 3, "the video's reward")
        time.sleep(1.5)
        check(granted() == before + 1, f"the video paid more than once: {before} -> {granted()}")
        watched = [e for e in game.host_log()
                   if e["direction"] == "reply" and e["type"] == 20001 and '"msg":1' in e["text"]]
        check(len(watched) == 1, f"{len(watched)} watched replies")

    def newcomer_and_upload():
        log = game.host_log()
        first_log.extend(log)
        check(any(e["type"] == 20003 and e["direction"] == "request" for e in log),
              "no newcomer request in the host log")
        uploads = [e for e in log if e["type"] == 20005 and "OnSaveUserData" in e["text"]]
        check(uploads, "no save upload in the host log")
        saved = page.eval("nimbra.host.savedSet()")
        check(saved and isinstance(json.loads(saved), dict), f"the page kept no save set: {saved!r:.80}")
        with open(os.path.join(out, "host-log.json"), "w") as f:
            json.dump(log, f, ensure_ascii=False, indent=1)

    def reload():
        cats, level = cat_pool(game), game.section("cat")["CatLevel"]
        open_game(page)
        check(cat_pool(game) == cats, f"cats after the reload: {cats} -> {cat_pool(game)}")
        check(game.section("cat")["CatLevel"] == level, "the cat level was lost on reload")
        time.sleep(0.5)
        check(not game.overlay("page", "NewbeeDp"), "the newcomer page opened again")

    def closed_tab():
        nonlocal page, game
        answer_red_packets()
        time.sleep(3)
        # The yard's rate of fish now, then the tab goes away mid-play.
        f0, t0 = fish(game), time.monotonic()
        frames0 = game.section("time")["frameCount"]
        time.sleep(2)
        run.figures["frames_per_second"] = round(
            (game.section("time")["frameCount"] - frames0) / (time.monotonic() - t0), 1)
        cats = cat_pool(game)
        f1, t1 = fish(game), time.monotonic()
        # The fish bar states the yard's production ("N/秒"); fish arrive in drops.
        stated = [t for t in texts_under(game.state(), HOME + "/Top/FishBar") if t.endswith("/秒")]
        try:
            rate = float(stated[0][:-2])
        except (IndexError, ValueError):
            rate = (f1 - f0) / (t1 - t0)
        browser.close_target(page.target_id)
        page.close()
        closed = time.monotonic()
        page = browser.new_page()
        page.viewport(WIDTH, HEIGHT, SCALE)
        game = Game(page)
        open_game(page, url)
        f2 = fish(game)
        lost = max(0.0, f1 - f2)
        seconds = lost / rate if rate > 0 else (0.0 if lost == 0 else float("inf"))
        run.figures["tab_close"] = {"fish_before": f1, "fish_after": f2, "fish_per_second": round(rate, 2),
                                    "fish_lost": round(lost, 1), "seconds_lost": round(seconds, 2),
                                    "reopened_after_s": round(time.monotonic() - closed, 2)}
        check(cat_pool(game) == cats, f"cats lost with the tab: {cats} -> {cat_pool(game)}")
        check(seconds <= MAX_LOST_SECONDS, f"{seconds:.1f} s of fish lost with the tab (> {MAX_LOST_SECONDS})")

    try:
        run.step("the home screen is drawn", home)
        run.step("a touch on the buy button buys a cat", buy)
        run.step("a drag merges two cats", merge)
        run.step("the host log shows the newcomer request and the save upload", newcomer_and_upload)
        run.step("the home screen's buy button buys a cat", buy_button)
        run.step("a host page opens and closes", host_page)
        run.step("a red packet moves the money bar", red_packet)
        run.step("a watched video pays once, a closed one nothing", video)
        run.step("after a reload the progress is there", reload)
        run.step("a closed tab loses at most a few seconds of fish", closed_tab)
    finally:
        with open(os.path.join(out, "console.log"), "w") as f:
            f.write("\n".join(page.console))
        page.close()
        browser.close()
        server.shutdown()
    run.figures["test_seconds"] = round(time.monotonic() - started, 1)
    with open(os.path.join(out, "figures.json"), "w") as f:
        json.dump(run.figures, f, indent=1)
    print("figures:", json.dumps(run.figures))
    print(f"screenshots and logs in {out}")
    failed = [name for name, ok, _ in run.results if not ok]
    if failed:
        print(f"browser test FAILED: {len(failed)} of {len(run.results)} checks: " + "; ".join(failed))
        return 1
    print(f"browser test passed: {len(run.results)} checks")
    return 0


def find_object(state, path):
    parts = path.split("/")
    nodes = state.get("objects", []) + state.get("dontDestroyOnLoad", [])
    node = None
    for part in parts:
        node = next((n for n in nodes if n.get("name") == part), None)
        if node is None:
            return None
        nodes = node.get("children", [])
    return node


def find_child(state, path):
    """The path of the first active child of the object at `path`, or None."""
    node = find_object(state, path)
    for child in (node or {}).get("children", []):
        if child.get("activeInHierarchy"):
            return path + "/" + child["name"]
    return None


def texts_under(state, path):
    found = []

    def walk(node):
        for c in node.get("components", []):
            if isinstance(c.get("text"), str):
                found.append(c["text"])
        for child in node.get("children", []):
            walk(child)

    node = find_object(state, path)
    if node:
        walk(node)
    return found


if __name__ == "__main__":
    sys.exit(main())
