"""A small DevTools-protocol client for the browser test: starts Debian's
headless Chromium with a fresh profile, opens pages, evaluates script in them
and sends touch input, over python3-websocket (no browser download)."""

import base64
import json
import os
import shutil
import subprocess
import tempfile
import time
import urllib.request

import websocket

CHROMIUM = os.environ.get("NIMBRA_CHROMIUM", "/usr/bin/chromium")


class CdpError(RuntimeError):
    pass


class Browser:
    """One headless Chromium with its own profile; closed by close()."""

    def __init__(self, width, height, log_path=None):
        self.profile = tempfile.mkdtemp(prefix="nimbra-chromium-")
        args = [
            CHROMIUM,
            "--headless",
            # WebGL through the software renderer; the machine has no GPU.
            "--use-gl=angle",
            "--use-angle=swiftshader",
            "--enable-unsafe-swiftshader",
            "--ignore-gpu-blocklist",
            "--no-first-run",
            "--no-default-browser-check",
            "--disable-background-networking",
            "--disable-component-update",
            "--disable-sync",
            "--disable-quic",
            "--disable-extensions",
            "--disable-default-apps",
            "--disable-features=Translate,MediaRouter,OptimizationHints",
            # A test tab is never "in the background": frames and timers run.
            "--disable-background-timer-throttling",
            "--disable-renderer-backgrounding",
            "--disable-backgrounding-occluded-windows",
            "--autoplay-policy=no-user-gesture-required",
            f"--window-size={width},{height}",
            f"--user-data-dir={self.profile}",
            "--remote-debugging-port=0",
            "about:blank",
        ]
        if os.geteuid() == 0:
            args.insert(1, "--no-sandbox")
        self._log = open(log_path, "wb") if log_path else subprocess.DEVNULL
        self.process = subprocess.Popen(args, stdout=self._log, stderr=self._log)
        self.port = self._wait_port()

    def _wait_port(self):
        port_file = os.path.join(self.profile, "DevToolsActivePort")
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                raise CdpError(f"chromium exited with code {self.process.returncode}")
            try:
                with open(port_file) as f:
                    first = f.readline().strip()
                if first:
                    return int(first)
            except (OSError, ValueError):
                pass
            time.sleep(0.05)
        raise CdpError("chromium did not open its DevTools port")

    def _http(self, path, method="GET"):
        req = urllib.request.Request(f"http://127.0.0.1:{self.port}{path}", method=method)
        with urllib.request.urlopen(req, timeout=10) as r:
            return json.loads(r.read().decode())

    def new_page(self, url="about:blank"):
        info = self._http("/json/new?" + urllib.request.quote(url, safe=":/?&=%"), method="PUT")
        return Page(self, info["id"], info["webSocketDebuggerUrl"])

    def pages(self):
        return [t for t in self._http("/json/list") if t.get("type") == "page"]

    def close_target(self, target_id):
        """Closes a tab as its user would (the page gets its pagehide)."""
        req = urllib.request.Request(f"http://127.0.0.1:{self.port}/json/close/{target_id}")
        with urllib.request.urlopen(req, timeout=10) as r:
            r.read()

    def close(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        if self._log is not subprocess.DEVNULL:
            self._log.close()
        shutil.rmtree(self.profile, ignore_errors=True)


class Page:
    """One tab, driven over its own DevTools websocket."""

    def __init__(self, browser, target_id, ws_url):
        self.browser = browser
        self.target_id = target_id
        self.ws = websocket.create_connection(ws_url, timeout=60, suppress_origin=True)
        self._next_id = 0
        self.events = []
        self.console = []
        self.send("Page.enable")
        self.send("Runtime.enable")

    def send(self, method, **params):
        self._next_id += 1
        msg_id = self._next_id
        self.ws.send(json.dumps({"id": msg_id, "method": method, "params": params}))
        while True:
            msg = json.loads(self.ws.recv())
            if msg.get("id") == msg_id:
                if "error" in msg:
                    raise CdpError(f"{method}: {msg['error']}")
                return msg.get("result", {})
            self._event(msg)

    def _event(self, msg):
        method = msg.get("method", "")
        if method == "Runtime.consoleAPICalled":
            args = msg["params"].get("args", [])
            text = " ".join(str(a.get("value", a.get("description", ""))) for a in args)
            self.console.append(f"{msg['params'].get('type')}: {text}")
        elif method == "Runtime.exceptionThrown":
            d = msg["params"].get("exceptionDetails", {})
            self.console.append("exception: " + str(d.get("exception", {}).get("description", d)))
        else:
            self.events.append(msg)
            del self.events[:-200]

    def eval(self, expression, await_promise=False, timeout=None):
        """The JSON value of `expression` in the page; raises on a script error."""
        params = {"expression": expression, "returnByValue": True, "awaitPromise": await_promise}
        if timeout is not None:
            params["timeout"] = int(timeout * 1000)
        result = self.send("Runtime.evaluate", **params)
        if "exceptionDetails" in result:
            d = result["exceptionDetails"]
            raise CdpError(f"script failed: {d.get('exception', {}).get('description', d)}")
        return result.get("result", {}).get("value")

    def wait_for(self, expression, timeout, what, interval=0.05):
        """Polls `expression` until it is truthy; its value. Raises after `timeout` s."""
        deadline = time.monotonic() + timeout
        last_error = None
        while time.monotonic() < deadline:
            try:
                value = self.eval(expression)
                if value:
                    return value
            except CdpError as e:
                last_error = e
            time.sleep(interval)
        raise CdpError(f"timed out after {timeout} s waiting for {what}"
                       + (f" (last error: {last_error})" if last_error else ""))

    def navigate(self, url):
        self.send("Page.navigate", url=url)

    def reload(self):
        self.send("Page.reload", ignoreCache=False)

    def viewport(self, width, height, scale, mobile=True):
        self.send("Emulation.setDeviceMetricsOverride", width=width, height=height,
                  deviceScaleFactor=scale, mobile=mobile)
        self.send("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)

    def screenshot(self, path):
        data = base64.b64decode(self.send("Page.captureScreenshot", format="png")["data"])
        with open(path, "wb") as f:
            f.write(data)
        return data

    # --- Touch input, in CSS pixels. ---
    def touch(self, kind, x, y):
        points = [] if kind == "touchEnd" else [{"x": x, "y": y, "id": 1}]
        self.send("Input.dispatchTouchEvent", type=kind, touchPoints=points)

    def tap(self, x, y, hold=0.08):
        self.touch("touchStart", x, y)
        time.sleep(hold)
        self.touch("touchEnd", x, y)

    def drag(self, start, end, steps=12, step_time=0.03):
        (x0, y0), (x1, y1) = start, end
        self.touch("touchStart", x0, y0)
        time.sleep(0.1)
        for i in range(1, steps + 1):
            t = i / steps
            self.touch("touchMove", x0 + (x1 - x0) * t, y0 + (y1 - y0) * t)
            time.sleep(step_time)
        time.sleep(0.1)
        self.touch("touchEnd", x1, y1)

    def click_element(self, selector):
        """A real touch on the centre of the page element `selector`; False when absent."""
        rect = self.eval(
            f"(() => {{ const e = document.querySelector({json.dumps(selector)});"
            " if (!e) return null; const r = e.getBoundingClientRect();"
            " return [r.left + r.width / 2, r.top + r.height / 2]; })()")
        if not rect:
            return False
        self.tap(*rect)
        return True

    def close(self):
        try:
            self.ws.close()
        except Exception:
            pass
