"""A small driver for headless Chromium over the DevTools protocol, for the
web page's measurements and screenshots (tools/web/measure). Debian's
chromium and python3-websocket; everything stays on this machine.

    with Browser(width=540, height=1170) as b:
        page = b.page()
        page.navigate("http://127.0.0.1:8080/")
        page.wait_for("window.nimbraStarted === true", timeout=30)
        page.screenshot("home.png")
"""

import base64
import json
import os
import shutil
import subprocess
import tempfile
import time
import urllib.request

import websocket


def chromium_binary():
    for name in ("chromium", "chromium-browser", "google-chrome"):
        path = shutil.which(name)
        if path:
            return path
    raise RuntimeError("no chromium found (scripts/setup web installs it)")


class Page:
    """One tab: commands, their replies, and the events seen meanwhile."""

    def __init__(self, ws_url, timeout=60):
        self._ws = websocket.create_connection(ws_url, timeout=timeout, suppress_origin=True)
        self._next = 0
        self.events = []
        self.console = []
        self.call("Page.enable")
        self.call("Runtime.enable")

    def close(self):
        try:
            self._ws.close()
        except Exception:  # noqa: BLE001 (closing a dead socket is fine)
            pass

    def _record(self, message):
        self.events.append(message)
        if message.get("method") == "Runtime.consoleAPICalled":
            args = message["params"].get("args", [])
            self.console.append(" ".join(str(a.get("value", a.get("description", ""))) for a in args))
        elif message.get("method") == "Runtime.exceptionThrown":
            d = message["params"]["exceptionDetails"]
            self.console.append("exception: " + d.get("exception", {}).get("description", d.get("text", "")))

    def call(self, method, params=None, timeout=60):
        self._next += 1
        ident = self._next
        self._ws.send(json.dumps({"id": ident, "method": method, "params": params or {}}))
        deadline = time.monotonic() + timeout
        while True:
            self._ws.settimeout(max(0.1, deadline - time.monotonic()))
            message = json.loads(self._ws.recv())
            if message.get("id") == ident:
                if "error" in message:
                    raise RuntimeError(f"{method}: {message['error']}")
                return message.get("result", {})
            self._record(message)
            if time.monotonic() > deadline:
                raise TimeoutError(method)

    def send(self, method, params=None):
        """A command whose reply is not awaited (one that ends the page)."""
        self._next += 1
        self._ws.send(json.dumps({"id": self._next, "method": method, "params": params or {}}))

    def evaluate(self, expression, await_promise=False, timeout=60):
        r = self.call("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                           "awaitPromise": await_promise}, timeout=timeout)
        if "exceptionDetails" in r:
            raise RuntimeError(f"{expression}: {r['exceptionDetails'].get('text')} "
                               f"{r['exceptionDetails'].get('exception', {}).get('description', '')}")
        return r.get("result", {}).get("value")

    def wait_for(self, expression, timeout=30, poll=0.05):
        """Seconds until `expression` was truthy; TimeoutError after `timeout`."""
        start = time.monotonic()
        while True:
            try:
                if self.evaluate(expression):
                    return time.monotonic() - start
            except RuntimeError:
                pass
            if time.monotonic() - start > timeout:
                raise TimeoutError(f"waited {timeout} s for: {expression}")
            time.sleep(poll)

    def navigate(self, url):
        self.call("Page.navigate", {"url": url})

    def screenshot(self, path):
        data = self.call("Page.captureScreenshot", {"format": "png"})["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))

    def touch(self, kind, x, y):
        points = [] if kind == "touchEnd" else [{"x": x, "y": y}]
        self.call("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})

    def mouse(self, kind, x, y):
        self.call("Input.dispatchMouseEvent", {"type": kind, "x": x, "y": y, "button": "left",
                                               "buttons": 0 if kind == "mouseReleased" else 1,
                                               "clickCount": 1})


class Browser:
    """Headless Chromium with a fresh profile (or `profile`, kept between runs)."""

    def __init__(self, width=540, height=1170, scale=1, profile=None, extra_args=()):
        self.width, self.height, self.scale = width, height, scale
        self._own_profile = profile is None
        self.profile = profile or tempfile.mkdtemp(prefix="nimbra-chromium-")
        self._extra = list(extra_args)
        self.proc = None

    def __enter__(self):
        self.start()
        return self

    def __exit__(self, *exc):
        self.stop()

    def start(self):
        port_file = os.path.join(self.profile, "DevToolsActivePort")
        if os.path.exists(port_file):
            os.unlink(port_file)
        args = [chromium_binary(), "--headless=new", "--remote-debugging-port=0",
                "--remote-debugging-address=127.0.0.1", f"--user-data-dir={self.profile}",
                "--no-first-run", "--no-default-browser-check", "--disable-extensions",
                "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                "--autoplay-policy=no-user-gesture-required",
                f"--window-size={self.width},{self.height}", "--hide-scrollbars",
                *self._extra, "about:blank"]
        if os.geteuid() == 0:
            args.insert(1, "--no-sandbox")
        self.proc = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 30
        while not os.path.exists(port_file) or os.path.getsize(port_file) == 0:
            if time.monotonic() > deadline or self.proc.poll() is not None:
                raise RuntimeError("chromium did not start")
            time.sleep(0.05)
        with open(port_file) as f:
            self.port = int(f.readline())

    def _json(self, path, method="GET"):
        req = urllib.request.Request(f"http://127.0.0.1:{self.port}/json/{path}", method=method)
        with urllib.request.urlopen(req) as r:
            return json.loads(r.read() or b"null") if path.startswith(("list", "new")) else None

    def close_tabs(self):
        """Closes every tab, as a player closing them would."""
        for t in self._json("list"):
            if t["type"] == "page":
                self._json(f"close/{t['id']}")

    def new_page(self):
        """A new tab (after close_tabs)."""
        t = self._json("new?about:blank", method="PUT")
        return self._open(t)

    def page(self):
        """The browser's first tab."""
        target = next(t for t in self._json("list") if t["type"] == "page")
        return self._open(target)

    def _open(self, target):
        p = Page(target["webSocketDebuggerUrl"])
        p.call("Emulation.setDeviceMetricsOverride",
               {"width": self.width, "height": self.height, "deviceScaleFactor": self.scale,
                "mobile": True})
        p.call("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        return p

    def stop(self):
        if self.proc and self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        self.proc = None
        if self._own_profile:
            shutil.rmtree(self.profile, ignore_errors=True)
