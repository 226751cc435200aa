#!/usr/bin/python3
"""The page's host script (web/host/host.js) on its own, in headless Chromium:
a stand-in for the game's module records the replies, and each request type
is checked for the reply text the game's handlers read, the overlay it shows,
and what the page keeps in localStorage across a reload. Needs no web build.

Usage: tests/web/host_script_test.py  (exits 77, skipped, without Chromium)"""

import http.server
import functools
import json
import os
import shutil
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import cdp  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))

# The game's side of the page: the entry points host.js calls, recording replies.
PAGE = """<!doctype html><html><head><meta charset="utf-8">
<style>body{margin:0} #canvas{position:absolute;left:40px;top:100px;width:300px;height:600px}</style>
<script>
window.replies = [];
window.Module = {
  HEAPU8: new Uint8Array(1 << 16),
  _nimbra_buffer(n) { return 1024; },
  _nimbra_host_reply(ptr, a, b, c) {
    const d = new TextDecoder(), h = this.HEAPU8;
    replies.push([d.decode(h.subarray(ptr, ptr + a)), d.decode(h.subarray(ptr + a, ptr + a + b)),
                  d.decode(h.subarray(ptr + a + b, ptr + a + b + c))]);
  },
  put(at, text) { const b = new TextEncoder().encode(text); this.HEAPU8.set(b, at); this.HEAPU8[at + b.length] = 0; return at; },
  _nimbra_state_json() { return this.put(4096, '{"time":{"frameCount":7},"cat":{"CatPool":{"1":1}}}'); },
  _nimbra_screen_point(ptr, len) {
    const path = new TextDecoder().decode(this.HEAPU8.subarray(ptr, ptr + len));
    return this.put(8192, path === "A/B" ? '{"x":270,"y":585,"w":1080,"h":2340,"active":true}' : "null");
  },
};
</script>
<script src="host.js"></script></head>
<body><canvas id="canvas"></canvas></body></html>"""


class Failure(Exception):
    pass


def check(ok, message):
    if not ok:
        raise Failure(message)


class Handler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def main():
    if not os.access(cdp.CHROMIUM, os.X_OK):
        print(f"host script test SKIPPED: no {cdp.CHROMIUM}")
        return 77
    site = tempfile.mkdtemp(prefix="nimbra-host-page-")
    shutil.copy(os.path.join(ROOT, "web", "host", "host.js"), site)
    with open(os.path.join(site, "index.html"), "w") as f:
        f.write(PAGE)
    server = http.server.ThreadingHTTPServer(
        ("127.0.0.1", 0), functools.partial(Handler, directory=site))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    url = f"http://127.0.0.1:{server.server_address[1]}/index.html"
    browser = cdp.Browser(390, 844)
    page = browser.new_page()
    failures = []
    try:
        page.navigate(url)
        page.wait_for("!!window.nimbra && document.readyState === 'complete'", 10, "the page")
        page.eval("nimbra.host.config.videoSeconds = 0.3; true")

        def invoke(type_, text):
            page.eval(f"nimbraHost.invoke({type_}, {json.dumps(text)}); true")
            time.sleep(0.05)

        def replies():
            return page.eval("replies.splice(0)")

        def click(selector):
            ok = page.eval(f"(() => {{ const e = document.querySelector({json.dumps(selector)});"
                           " if (!e) return false; e.click(); return true; })()")
            check(ok, f"no {selector} to click")
            time.sleep(0.05)

        def overlay(kind="", name=""):
            sel = ".nh-layer" + (f'[data-overlay="{kind}"]' if kind else "") + \
                (f'[data-page="{name}"]' if name else "")
            return page.eval(f"!!document.querySelector({json.dumps(sel)})")

        def case(name, fn):
            try:
                fn()
                print(f"ok    {name}")
            except Exception as e:
                failures.append(name)
                print(f"FAIL  {name}: {e}")

        def user_info():
            invoke(20002, '{"eval":"KivSdkMgr.OnRequestUserInfo"}')
            r = replies()
            check(len(r) == 1 and r[0][:2] == ["KivSdkMgr", "OnRequestUserInfo"], f"replies {r}")
            msg = json.loads(r[0][2])["msg"]
            check(msg["coin"] == page.eval("nimbra.host.balance()"), f"coin {msg}")
            check(isinstance(msg["user_id"], str) and msg["user_id"].startswith("web"), f"user_id {msg}")
            return msg

        def red_packets():
            # Opened: "msg" 1 and the amount on the balance; closed: "msg" 2, nothing.
            table = [(10004, "OnOpenMissionRp", "open", {"type": 10004, "msg": 1}, 40),
                     (10006, "OnOpenEraseRp", "close", {"type": 10006, "msg": 2}, 0),
                     (10013, "OnOpenFloatBox", "open", {"type": 10013, "msg": 1}, 40),
                     (10013, "OnOpenFloatBox", "close", {"type": 10013, "msg": 2}, 0),
                     (10019, "OnOpenBubbleRp", "open", {"msg": 1}, 40)]
            page.eval("nimbra.host.config.redPacketAmount = 40; true")
            for type_, method, action, reply, paid in table:
                before = user_info()["coin"]
                invoke(type_, json.dumps({"eval": "KivSdkMgr." + method}, separators=(",", ":")))
                check(overlay("redpacket"), f"no red packet for {type_}")
                check(not replies(), f"{type_} answered before the player chose")
                click(f'.nh-layer[data-overlay="redpacket"] [data-action="{action}"]')
                r = replies()
                check(r == [["KivSdkMgr", method, json.dumps(reply, separators=(",", ":"))]],
                      f"{type_} {action}: {r}")
                check(not overlay(), "the red packet stayed open")
                check(user_info()["coin"] == before + paid, f"{type_} {action}: balance")

        def videos():
            watched = '{"msg":1,"type":20001}'
            failed = '{"msg":-1,"type":20001}'
            invoke(20001, '{"eval":"KivSdkMgr.OnOpenVideoAd"}')
            check(overlay("video"), "no video overlay")
            check(not replies(), "the video answered at once")
            time.sleep(0.6)
            check(replies() == [["KivSdkMgr", "OnOpenVideoAd", watched]], "watched video")
            check(not overlay(), "the video stayed open")
            invoke(20001, '{"eval":"KivSdkMgr.OnOpenVideoAd"}')
            time.sleep(0.1)
            click('.nh-layer[data-overlay="video"] [data-action="close"]')
            time.sleep(0.5)
            check(replies() == [["KivSdkMgr", "OnOpenVideoAd", failed]], "closed video")
            # A second request while one plays: the first fails, the second plays on.
            invoke(20001, '{"eval":"KivSdkMgr.OnOpenVideoAd"}')
            invoke(20001, '{"eval":"KivSdkMgr.OnOpenVideoAd"}')
            time.sleep(0.6)
            check(replies() == [["KivSdkMgr", "OnOpenVideoAd", failed],
                                ["KivSdkMgr", "OnOpenVideoAd", watched]], "replaced video")
            page.eval("nimbra.host.config.videoAvailable = false; true")
            invoke(20001, '{"eval":"KivSdkMgr.OnOpenVideoAd"}')
            check(replies() == [["KivSdkMgr", "OnOpenVideoAd", failed]], "unavailable video")
            page.eval("nimbra.host.config.videoAvailable = true; true")

        def pages():
            table = [(10003, "", "Withdraw", "提现"), (10007, '{"type":"1"}', "Task", "任务"),
                     (10008, "", "Wheel", "幸运转盘"), (10009, "", "Sign", "每日签到"),
                     (10011, "", "FreeRp", "领红包"), (10012, "", "TLB", "限时福利"),
                     (10014, "", "Egg", "砸金蛋"), (10015, "", "CashTask", "现金任务"),
                     (10016, "", "Deposit", "存钱罐"), (10018, "", "Dp", "领点券")]
            for type_, text, name, title in table:
                invoke(type_, text)
                check(overlay("page", name), f"no page {name}")
                shown = page.eval(f"document.querySelector('.nh-layer[data-page=\"{name}\"] .nh-title').textContent")
                check(shown == title, f"{name} is titled {shown}")
                click(f'.nh-layer[data-page="{name}"] [data-action="close"]')
                check(not overlay(), f"{name} did not close")
                check(not replies(), f"{name} answered")
            invoke(10023, '{"eval":"KivSdkMgr.OnOpenRank","type":"3"}')
            check(replies() == [["KivSdkMgr", "OnOpenRank", '{"state":200}']], "rank")
            click('.nh-layer[data-page="Rank"] [data-action="ok"]')
            invoke(10017, '{"eval":"KivSdkMgr.OnOpenSetting","music":1,"voice":0}')
            page.eval("document.querySelectorAll('.nh-layer[data-page=\"Setting\"] .nh-body button')[0].click()")
            page.eval("document.querySelectorAll('.nh-layer[data-page=\"Setting\"] .nh-body button')[1].click()")
            time.sleep(0.05)
            check(replies() == [["KivSdkMgr", "OnOpenSetting", '{"msg":-1}'],
                                ["KivSdkMgr", "OnOpenSetting", '{"msg":2}']], "setting switches")
            click('.nh-layer[data-page="Setting"] [data-action="close"]')
            # The newcomer page: once per user.
            invoke(20003, "")
            check(overlay("page", "NewbeeDp"), "no newcomer page")
            click('.nh-layer[data-page="NewbeeDp"] [data-action="close"]')
            invoke(20003, "")
            check(not overlay(), "the newcomer page opened twice")
            # Texts that are not JSON, unknown types and awards: logged, no answer, no overlay.
            for type_, text in [(20001, "{not json"), (12345, ""), (30001, '{"type":"5"}')]:
                invoke(type_, text)
                if overlay("video"):
                    click('.nh-layer[data-overlay="video"] [data-action="close"]')
                check(not overlay("page"), f"{type_} opened a page")
            replies()

        def saves():
            invoke(20005, '{"eval":"KivSdkMgr.OnLoadUserData","data":""}')
            check(not replies(), "a download answered before any upload")
            doc = json.dumps({"Cat": "{\"CatLevel\":3}", "Fish": "{\"Num\":5}"})
            invoke(20005, json.dumps({"eval": "KivSdkMgr.OnSaveUserData", "data": doc}))
            check(replies() == [["KivSdkMgr", "OnSaveUserData", '{"msg":1}']], "upload reply")
            invoke(20005, '{"eval":"KivSdkMgr.OnLoadUserData","data":""}')
            r = replies()
            check(len(r) == 1 and r[0][1] == "OnLoadUserData", f"download {r}")
            check(json.loads(r[0][2]) == {"type": 20005, "msg": json.loads(doc)}, f"download {r}")

        def kept_across_reload():
            before = user_info()
            page.reload()
            page.wait_for("!!window.nimbra && document.readyState === 'complete'", 10, "the reload")
            after = user_info()
            check(after == before, f"user info after a reload: {before} -> {after}")
            invoke(20005, '{"eval":"KivSdkMgr.OnLoadUserData","data":""}')
            check(len(replies()) == 1, "the save set went with the reload")
            invoke(20003, "")
            check(not overlay(), "the newcomer page opened after a reload")

        def log_and_queries():
            log = page.eval("nimbra.hostLog")
            check(log and {"seq", "ms", "direction", "type", "name", "text"} <= set(log[0]), f"log {log[:1]}")
            check(any(e["direction"] == "reply" and e.get("method") == "OnLoadUserData" for e in log), "log replies")
            check(page.eval("nimbra.state().cat.CatPool['1']") == 1, "state()")
            p = page.eval("nimbra.screenPoint('A/B')")
            # 270/1080 across, 585/2340 up from the bottom of a 300 x 600 canvas at (40, 100).
            check(p == {"x": 40 + 75, "y": 100 + 450, "active": True}, f"screenPoint {p}")
            check(page.eval("nimbra.screenPoint('Nothing')") is None, "screenPoint of nothing")
            check(page.eval("nimbra.toggleHostLog(true)") is True, "log view")
            check(page.eval("!!document.querySelector('.nh-log')"), "no log view")
            page.eval("nimbra.toggleHostLog(false)")

        case("the user info answers the balance and a kept user id", user_info)
        case("red packets pay when opened and not when closed", red_packets)
        case("videos answer 1 only when run to the end", videos)
        case("host pages open as overlays naming the page", pages)
        case("the save set is kept and handed back", saves)
        case("balance, user id and save set outlive a reload", kept_across_reload)
        case("the log and window.nimbra", log_and_queries)
        errors = [c for c in page.console if c.startswith(("error", "exception"))]
        if errors:
            print("console errors:\n  " + "\n  ".join(errors))
    finally:
        page.close()
        browser.close()
        server.shutdown()
        shutil.rmtree(site, ignore_errors=True)
    if failures:
        print(f"host script test FAILED: {'; '.join(failures)}")
        return 1
    print("host script test passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
