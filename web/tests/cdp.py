"""A small driver for headless Chromium over the DevTools protocol.

The browser is started with --remote-debugging-pipe: it reads commands from
file descriptor 3 and writes answers and events to descriptor 4, one JSON
message per NUL-terminated record. No port is opened, so nothing else on the
machine can reach the browser, and only the Python standard library is needed.

Input goes through Input.dispatchMouseEvent and Input.dispatchKeyEvent, the
path real devices take: the page sees trusted events with their defaults
(focus moves, buttons press, scrolling happens).
"""

import json
import os
import shutil
import subprocess
import tempfile
import threading
import time


EXTRA = os.environ.get("CDP_EXTRA", "").split()


class CdpError(RuntimeError):
    pass


def find_chromium():
    """The browser to drive: $CHROMIUM if set, else the first one on PATH."""
    wanted = os.environ.get("CHROMIUM")
    if wanted:
        return wanted
    for name in ("chromium", "chromium-browser", "google-chrome", "chrome"):
        path = shutil.which(name)
        if path:
            return path
    raise CdpError("no Chromium found: install it or set CHROMIUM")


def _high_fd(fd):
    """A copy of fd numbered 10 or above, so that placing the browser's ends
    on 3 and 4 cannot overwrite one with the other."""
    import fcntl

    high = fcntl.fcntl(fd, fcntl.F_DUPFD, 10)
    os.close(fd)
    return high


class Browser:
    """One headless Chromium with one page; every command is synchronous."""

    def __init__(self, lang="fr-FR", width=1000, height=760, profile_root=None, timeout=30.0):
        self.timeout = timeout
        self._profile = tempfile.mkdtemp(prefix="chromium-profile-", dir=profile_root)
        to_browser_r, to_browser_w = (_high_fd(fd) for fd in os.pipe())
        from_browser_r, from_browser_w = (_high_fd(fd) for fd in os.pipe())
        args = [
            find_chromium(),
            "--headless",
            "--disable-gpu",
            "--no-first-run",
            "--no-default-browser-check",
            "--disable-background-networking",
            "--disable-component-update",
            "--disable-sync",
            "--disable-quic",
            "--disable-extensions",
            "--disable-smooth-scrolling",
            "--disable-features=Translate,MediaRouter,OptimizationHints",
            "--remote-debugging-pipe",
            "--user-data-dir=" + self._profile,
            "--lang=" + lang,
            "--window-size=%d,%d" % (width, height),
            "--force-device-scale-factor=1",
            "--hide-scrollbars", *EXTRA,
            "about:blank",
        ]
        # Chromium refuses to start as root with its sandbox; users are not root.
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            args.insert(1, "--no-sandbox")

        def place_pipes():
            os.dup2(to_browser_r, 3)
            os.dup2(from_browser_w, 4)

        env = dict(os.environ)
        env["LANGUAGE"] = lang.replace("-", "_")
        self._proc = subprocess.Popen(
            args,
            stdin=subprocess.DEVNULL,
            stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL,
            pass_fds=(3, 4),
            preexec_fn=place_pipes,
            env=env,
        )
        os.close(to_browser_r)
        os.close(from_browser_w)
        self._out = to_browser_w
        self._in = from_browser_r
        self._next_id = 0
        self._lock = threading.Lock()
        self._answers = {}
        self._answered = threading.Condition(self._lock)
        self._events = []  # every event, oldest first
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()

        target = self.send("Target.createTarget", {"url": "about:blank"})["targetId"]
        self._session = self.send(
            "Target.attachToTarget", {"targetId": target, "flatten": True}
        )["sessionId"]
        for domain in ("Page", "Runtime", "Log", "Network"):
            self.call(domain + ".enable")
        self.call("Page.setLifecycleEventsEnabled", {"enabled": True})
        self.call(
            "Emulation.setDeviceMetricsOverride",
            {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": False},
        )

    # -- plumbing ------------------------------------------------------------

    def _read(self):
        buffer = b""
        while True:
            try:
                chunk = os.read(self._in, 1 << 16)
            except OSError:
                chunk = b""
            if not chunk:
                with self._lock:
                    self._answers[None] = True  # the browser went away
                    self._answered.notify_all()
                return
            buffer += chunk
            while b"\0" in buffer:
                record, buffer = buffer.split(b"\0", 1)
                message = json.loads(record)
                if "id" in message:
                    with self._lock:
                        self._answers[message["id"]] = message
                        self._answered.notify_all()
                else:
                    with self._lock:
                        self._events.append(message)
                        self._answered.notify_all()

    def send(self, method, params=None, session=None):
        with self._lock:
            self._next_id += 1
            ident = self._next_id
        message = {"id": ident, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        data = json.dumps(message).encode() + b"\0"
        while data:
            data = data[os.write(self._out, data) :]
        deadline = time.monotonic() + self.timeout
        with self._lock:
            while ident not in self._answers:
                if None in self._answers:
                    raise CdpError("the browser closed while waiting for " + method)
                left = deadline - time.monotonic()
                if left <= 0:
                    raise CdpError("no answer to %s within %.0f s" % (method, self.timeout))
                self._answered.wait(left)
            answer = self._answers.pop(ident)
        if "error" in answer:
            raise CdpError("%s: %s" % (method, answer["error"].get("message")))
        return answer.get("result", {})

    def call(self, method, params=None):
        """A command to the page's session."""
        return self.send(method, params, self._session)

    def call_all(self, commands):
        """Commands to the page's session, (method, params) each, all sent
        before any answer is awaited: the browser takes them in order, with
        nothing of ours between them."""
        idents = []
        with self._lock:
            for method, params in commands:
                self._next_id += 1
                idents.append(self._next_id)
        data = b"".join(json.dumps({"id": ident, "method": method, "params": params,
                                    "sessionId": self._session}).encode() + b"\0"
                        for ident, (method, params) in zip(idents, commands))
        while data:
            data = data[os.write(self._out, data):]
        deadline = time.monotonic() + self.timeout
        answers = []
        with self._lock:
            for ident in idents:
                while ident not in self._answers:
                    if None in self._answers:
                        raise CdpError("the browser closed while waiting")
                    left = deadline - time.monotonic()
                    if left <= 0:
                        raise CdpError("no answer within %.0f s" % self.timeout)
                    self._answered.wait(left)
                answer = self._answers.pop(ident)
                if "error" in answer:
                    raise CdpError(answer["error"].get("message"))
                answers.append(answer.get("result", {}))
        return answers

    def mark(self):
        """A place in the event log, for events_since()."""
        with self._lock:
            return len(self._events)

    def events_since(self, mark, method=None):
        with self._lock:
            seen = self._events[mark:]
        return [e for e in seen if method is None or e.get("method") == method]

    def wait_event(self, method, mark, timeout=None):
        """The first event named method after mark, waiting for it if need be."""
        deadline = time.monotonic() + (timeout or self.timeout)
        with self._lock:
            while True:
                for event in self._events[mark:]:
                    if event.get("method") == method:
                        return event
                left = deadline - time.monotonic()
                if left <= 0 or None in self._answers:
                    raise CdpError("no %s event" % method)
                self._answered.wait(left)

    def close(self):
        try:
            self.send("Browser.close")
        except CdpError:
            pass
        try:
            self._proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self._proc.kill()
            self._proc.wait()
        for fd in (self._out, self._in):
            try:
                os.close(fd)
            except OSError:
                pass
        shutil.rmtree(self._profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    # -- pages and reading -----------------------------------------------------

    def navigate(self, url):
        """Loads url and waits for its load event."""
        mark = self.mark()
        self.call("Page.navigate", {"url": url})
        self.wait_event("Page.loadEventFired", mark)
        return mark

    def evaluate(self, expression):
        """The JSON value of a script expression in the page (reading only)."""
        result = self.call(
            "Runtime.evaluate",
            {"expression": expression, "returnByValue": True, "awaitPromise": True},
        )
        if "exceptionDetails" in result:
            raise CdpError("script failed: %s" % result["exceptionDetails"].get("text"))
        return result["result"].get("value")

    def wait_for(self, expression, timeout=None):
        """Polls a script expression until it is truthy; returns its value."""
        deadline = time.monotonic() + (timeout or self.timeout)
        while True:
            value = self.evaluate(expression)
            if value:
                return value
            if time.monotonic() > deadline:
                raise CdpError("timed out waiting for " + expression)
            time.sleep(0.01)

    def screenshot(self, path):
        import base64

        data = self.call("Page.captureScreenshot", {"format": "png"})["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))

    # -- input ------------------------------------------------------------------

    def mouse(self, kind, x, y, buttons=0, button="none", clicks=0, **extra):
        params = {"type": kind, "x": x, "y": y, "button": button, "buttons": buttons}
        if clicks:
            params["clickCount"] = clicks
        params.update(extra)
        self.call("Input.dispatchMouseEvent", params)

    def move(self, x, y):
        self.mouse("mouseMoved", x, y)

    def hover(self, x, y):
        """The mouse moved to a place, and the page told at once. A move alone
        waits for the page's next frame (the browser lines moves up with
        frames); a discrete event right after it has the browser deliver the
        move first: a press of no button, which reaches no page."""
        move = {"type": "mouseMoved", "x": x, "y": y, "button": "none", "buttons": 0}
        flush = {"type": "mousePressed", "x": x, "y": y, "button": "none", "buttons": 0}
        self.call_all([("Input.dispatchMouseEvent", move), ("Input.dispatchMouseEvent", flush)])

    def press(self, x, y):
        # The press carries its place: the browser moves the pointer there
        # first (enter and leave events included), without waiting for a frame
        # as a separate move does.
        self.mouse("mousePressed", x, y, buttons=1, button="left", clicks=1)

    def release(self, x, y):
        self.mouse("mouseReleased", x, y, buttons=0, button="left", clicks=1)

    def click(self, x, y):
        self.press(x, y)
        self.release(x, y)

    def wheel(self, x, y, dy):
        self.mouse("mouseWheel", x, y, deltaX=0, deltaY=dy)

    # -- touch ----------------------------------------------------------------

    def tap(self, x, y):
        """One finger down and up at a place, as a touch screen sends it."""
        point = {"x": x, "y": y, "radiusX": 4, "radiusY": 4, "force": 1, "id": 1}
        self.call("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [point]})
        self.call("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def swipe(self, x, y, dy, steps=10):
        """A finger put down at a place, dragged dy CSS pixels up (dy > 0)
        or down in a few moves, then lifted: what scrolls the page, or a
        list, on a touch screen."""
        point = {"x": x, "y": y, "radiusX": 4, "radiusY": 4, "force": 1, "id": 1}
        self.call("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [point]})
        for k in range(1, steps + 1):
            moved = dict(point, y=y - dy * k / steps)
            self.call("Input.dispatchTouchEvent", {"type": "touchMove", "touchPoints": [moved]})
        self.call("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    # Keys by their DOM key value: code, Windows key code, and the text typed.
    KEYS = {
        "Tab": ("Tab", 9, None),
        "Enter": ("Enter", 13, "\r"),
        "Escape": ("Escape", 27, None),
        " ": ("Space", 32, " "),
        "ArrowUp": ("ArrowUp", 38, None),
        "ArrowDown": ("ArrowDown", 40, None),
        "ArrowLeft": ("ArrowLeft", 37, None),
        "ArrowRight": ("ArrowRight", 39, None),
        "Home": ("Home", 36, None),
        "End": ("End", 35, None),
        "F4": ("F4", 115, None),
        "Backspace": ("Backspace", 8, None),
        "Delete": ("Delete", 46, None),
    }
    MODIFIERS = {"Alt": 1, "Control": 2, "Meta": 4, "Shift": 8}

    def key(self, key, modifiers=()):
        """One press and release of a key, as a keyboard sends it."""
        mask = sum(self.MODIFIERS[m] for m in modifiers)
        if key in self.KEYS:
            code, vk, text = self.KEYS[key]
        elif len(key) == 1:
            code = ("Key" + key.upper()) if key.isalpha() else ("Digit" + key if key.isdigit() else "")
            vk = ord(key.upper()) if key.isalnum() else 0
            text = key
        else:
            raise ValueError("unknown key " + key)
        down = {"type": "keyDown" if text else "rawKeyDown", "key": key, "code": code,
                "windowsVirtualKeyCode": vk, "nativeVirtualKeyCode": vk, "modifiers": mask}
        if text and not (mask & (1 | 2 | 4)):
            down["text"] = text
            down["unmodifiedText"] = text
        self.call("Input.dispatchKeyEvent", down)
        self.call("Input.dispatchKeyEvent", {"type": "keyUp", "key": key, "code": code,
                                             "windowsVirtualKeyCode": vk,
                                             "nativeVirtualKeyCode": vk, "modifiers": mask})

    def type_text(self, text):
        """Typed characters, one key event each, as from a keyboard."""
        for ch in text:
            self.call("Input.dispatchKeyEvent", {"type": "keyDown", "key": ch, "text": ch,
                                                 "unmodifiedText": ch})
            self.call("Input.dispatchKeyEvent", {"type": "keyUp", "key": ch})
