"""What the browser tests share: the site under test, served over http or
opened from file://, one headless browser per test module, a user's hands on
the page (clicks, key presses and list picks at the controls' places), the
page's visible state, and the native core's answers for the same inputs.

Settings come from the environment (the CTest entries set them):
  VENTOREL_SITE      the built site folder
  VENTOREL_EXPECTED  the native expected-texts program
  VENTOREL_LOCALE    the browser's locale, e.g. fr-FR or en-US
  VENTOREL_SERVE     "http" (a local static server) or "file"
"""

import functools
import http.server
import json
import os
import pathlib
import subprocess
import sys
import threading
import time
import unittest
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402

SITE = pathlib.Path(os.environ.get("VENTOREL_SITE", "build/web/site")).resolve()
EXPECTED = os.environ.get("VENTOREL_EXPECTED", "build/web/host/web/ventorel_web_expected")
LOCALE = os.environ.get("VENTOREL_LOCALE", "fr-FR")
SERVE = os.environ.get("VENTOREL_SERVE", "http")
# The decimal separator each tested locale writes.
SEPARATORS = {"fr-FR": ",", "en-US": ".", "de-DE": ",", "en-GB": "."}


def read_layout():
    """The control table, as the generator wrote it for the page."""
    text = (SITE / "layout.js").read_text(encoding="utf-8")
    start = text.index("{")
    end = text.rindex("}")
    return json.loads(text[start : end + 1])


LAYOUT = read_layout()
ROWS = {row["name"]: row for row in LAYOUT["controls"]}


# -- the native core -------------------------------------------------------------


class Core:
    """The native program that says what the page must show."""

    def __init__(self):
        self._proc = subprocess.Popen(
            [EXPECTED], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, encoding="utf-8"
        )

    def ask(self, requests):
        """Answers, in order, to a batch of request lines."""
        if not requests:
            return []
        self._proc.stdin.write("".join(r + "\n" for r in requests))
        self._proc.stdin.flush()
        answers = []
        for _ in requests:
            line = self._proc.stdout.readline()
            if not line:
                raise RuntimeError("the expected-texts program stopped")
            answers.append(json.loads(line))
        return answers

    def close(self):
        self._proc.stdin.close()
        self._proc.wait(timeout=10)

    # One request line per input set.
    @staticmethod
    def page1(digits, output, c1_label, sep):
        return "1\t%s\t%d\t%s\t%s" % ("".join(map(str, digits)), output, c1_label, sep)

    @staticmethod
    def page2(r1_label, c1_label, sep):
        return "2\t%s\t%s\t%s" % (r1_label, c1_label, sep)

    def items(self, list_name):
        return self.ask(["L\t" + list_name])[0]["items"]

    # Values as the core reads them typed into a box (a label, or any value
    # within the page's range): the pages for them, and the reading itself.
    @staticmethod
    def page1_typed(digits, output, c1_text, sep):
        return "1x\t%s\t%d\t%s\t%s" % ("".join(map(str, digits)), output, c1_text, sep)

    @staticmethod
    def page2_typed(r1_text, c1_text, sep):
        return "2x\t%s\t%s\t%s" % (r1_text, c1_text, sep)

    def typed(self, kind, text):
        """The core's reading of a text committed in a C1 ("c") or R1 ("r")
        box: bits, label, text and refusal; of a frequency ("f"): digits,
        text and refusal."""
        return self.ask(["T\t%s\t%s" % (kind, text)])[0]


def page1_expected(answer):
    """Field name -> (text, tooltip) for a page-1 answer of the native core."""
    names = ["P1QFBT"] + LAYOUT["page1OutputFields"] + ["P1RESR1", "P1RESR2"]
    texts = dict(zip(names, answer["texts"]))
    tips = dict(zip(["P1QFBT"] + LAYOUT["page1OutputFields"], answer["periods"]))
    tips["P1RESR1"] = "\n".join(answer["lines"]) if answer["lines"] else answer["reason"]
    tips["P1RESR2"] = ""
    return {name: (texts[name], tips[name] or None) for name in names}


def page2_expected(answer):
    names = ["P2RESR2", "P2RESF"] + LAYOUT["page2OutputFields"]
    texts = dict(zip(names, answer["texts"]))
    tips = dict(zip(["P2RESF"] + LAYOUT["page2OutputFields"], answer["periods"]))
    tips["P2RESR2"] = ""
    return {name: (texts[name], tips[name] or None) for name in names}


PAGE1_FIELDS = ["P1QFBT"] + LAYOUT["page1OutputFields"] + ["P1RESR1", "P1RESR2"]
PAGE2_FIELDS = ["P2RESR2", "P2RESF"] + LAYOUT["page2OutputFields"]
START_DIGITS = [ROWS[d["updown"]]["start"] for d in LAYOUT["digits"]]


# -- serving the site ---------------------------------------------------------------


class _QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class Server:
    """The site (or a copy of it) on a static server on the loopback
    address, as `scripts/web` serves it; on a given port, the same origin as
    a server that ran there before."""

    def __init__(self, folder=None, port=0):
        handler = functools.partial(_QuietHandler, directory=str(folder or SITE))
        self._httpd = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
        self.port = self._httpd.server_address[1]
        self.base = "http://127.0.0.1:%d/" % self.port
        self._thread = threading.Thread(target=self._httpd.serve_forever, daemon=True)
        self._thread.start()

    def close(self):
        self._httpd.shutdown()
        self._httpd.server_close()


def site_base(server):
    return server.base if server else SITE.as_uri() + "/"


# -- the page in the browser ----------------------------------------------------------

# Test-side reading of what the page shows; nothing here changes an input.
# A field's tooltip is read as the pointer finds it (the page sets it when
# the pointer comes over the field): Page.snapshot first moves the mouse over
# each field of the shown page; the hidden page's fields have none to read.
# In the narrow layout the same texts are the lines under the fields.
_SNAPSHOT = r"""
((under) => {
  const q = (id) => document.getElementById(id);
  const fields = {};
  for (const id of %s) {
    const e = q(id);
    const line = q(id + "_under");
    const tip = under ? (line && line.textContent) || null : e.getAttribute("title");
    fields[id] = [e.textContent, e.closest("[hidden]") ? null : tip];
  }
  const chosen = [];
  for (const o of %s) {
    const href = q(o.button).querySelector("use").getAttribute("href");
    if (href === "#marker-chosen") chosen.push(o.button);
  }
  return {
    fields: fields,
    digits: %s.map((d) => q(d.label).textContent),
    chosen: chosen,
    combos: {P1CHC1: q("P1CHC1_edit").value, P2CHC1: q("P2CHC1_edit").value,
             P2CHR1: q("P2CHR1_edit").value},
    page: q("P1page1").hidden ? 2 : 1,
    hash: location.hash,
    message: q("message").hidden ? null : q("message").textContent,
  };
})(%%s)
""" % (
    json.dumps(PAGE1_FIELDS + PAGE2_FIELDS),
    json.dumps(LAYOUT["outputButtons"]),
    json.dumps(LAYOUT["digits"]),
)


class Page:
    """The calculator page in one browser tab, and a user's hands on it."""

    def __init__(self, browser, base):
        self.b = browser
        self.base = base
        self.url = base + "index.html"
        self.loads = 0

    # -- loading ------------------------------------------------------------

    def open(self, fragment=""):
        """Loads the page afresh (with an optional fragment, "#…") and waits
        until it has built its controls. Each load has its own query, which
        the page ignores, so that a change of fragment alone is a new
        document too."""
        self.loads += 1
        self.mark = self.b.navigate("%s?load=%d%s" % (self.url, self.loads, fragment))
        self.b.wait_for("document.getElementById('P1QFBT') !== null && "
                        "document.readyState === 'complete'")
        return self

    def reload(self):
        mark = self.b.mark()
        self.b.call("Page.reload")
        self.b.wait_event("Page.loadEventFired", mark)
        self.b.wait_for("document.getElementById('P1QFBT') !== null && "
                        "document.readyState === 'complete'")

    # -- reading ------------------------------------------------------------

    def narrow(self):
        return self.b.evaluate("matchMedia('(max-width: 600px)').matches")

    def hover_fields(self):
        """The mouse over each field of the shown page, one after the other,
        then away from them, as a user reading the tooltips moves it."""
        boxes = self.b.evaluate(
            "%s.filter((id) => !document.getElementById(id).closest('[hidden]'))"
            ".map((id) => { const r = document.getElementById(id).getBoundingClientRect();"
            " return [r.left + r.width / 2, r.top + r.height / 2]; })"
            % json.dumps(PAGE1_FIELDS + PAGE2_FIELDS))
        for x, y in boxes:
            self.b.hover(x, y)
        self.b.hover(0, 0)

    def snapshot(self):
        """What the page shows: every field's text and tooltip (or, in the
        narrow layout, the line under it), the digits, markers, lists, page,
        link and message."""
        narrow = self.narrow()
        if not narrow:
            self.hover_fields()
        return self.b.evaluate(_SNAPSHOT % ("true" if narrow else "false"))

    def js(self, expression):
        return self.b.evaluate(expression)

    def rect(self, selector):
        """The element's box in the viewport: [left, top, width, height]."""
        return self.b.evaluate(
            "(() => { const r = document.querySelector(%s).getBoundingClientRect();"
            " return [r.left, r.top, r.width, r.height]; })()" % json.dumps(selector)
        )

    def centre(self, selector):
        x, y, w, h = self.rect(selector)
        return x + w / 2, y + h / 2

    def focused(self):
        return self.b.evaluate("document.activeElement ? document.activeElement.id : ''")

    # -- hands ---------------------------------------------------------------

    def click(self, selector):
        self.b.click(*self.centre(selector))

    def click_arrow(self, updown, up):
        self.click("#%s .%s" % (updown, "up" if up else "down"))

    def click_tab(self, page):
        self.click("#%s_tab" % ("P1page1" if page == 1 else "P2page2"))

    def list_open(self, combo):
        return self.b.evaluate("!document.getElementById('%s_list').hidden" % combo)

    def pick(self, combo, index):
        """Opens the list with a click on its arrow, scrolls it with the
        wheel until the item shows, and clicks the item."""
        if not self.list_open(combo):
            self.click("#%s .combo-arrow" % combo)
        if not self.list_open(combo):
            raise AssertionError("the list of %s did not open" % combo)
        item = "#%s_item%d" % (combo, index)
        lx, ly, lw, lh = self.rect("#%s_list" % combo)
        scroll = "document.getElementById('%s_list').scrollTop" % combo
        for _ in range(20):
            x, y, w, h = self.rect(item)
            if y >= ly and y + h <= ly + lh:
                break
            # One turn of the wheel that would bring the item to the middle.
            before = self.b.evaluate(scroll)
            self.b.wheel(lx + lw / 2, ly + lh / 2, (y - ly) - lh / 2 + h / 2)
            deadline = time.monotonic() + 2
            while self.b.evaluate(scroll) == before and time.monotonic() < deadline:
                time.sleep(0.005)
        else:
            raise AssertionError("item %d of %s never came into view" % (index, combo))
        self.b.click(x + w / 2, y + h / 2)

    def key(self, key, modifiers=()):
        self.b.key(key, modifiers)


# -- one browser for a test module ---------------------------------------------------


class BrowserTest(unittest.TestCase):
    """Base of the browser test cases: one browser and one server for the
    whole class; after every test, no script error, no console error and no
    request for anything but the site's own files."""

    locale = LOCALE
    serve = SERVE
    # A phone to emulate: CSS width and height, device pixels per CSS pixel,
    # with touch events; None for the desktop browser.
    device = None

    @classmethod
    def setUpClass(cls):
        cls.server = Server() if cls.serve == "http" else None
        cls.base = site_base(cls.server)
        cls.browser = cdp.Browser(lang=cls.locale, profile_root=os.environ.get("VENTOREL_PROFILES"))
        if cls.device:
            width, height, scale = cls.device
            cls.browser.call("Emulation.setDeviceMetricsOverride", {
                "width": width, "height": height, "deviceScaleFactor": scale, "mobile": True})
            cls.browser.call("Emulation.setTouchEmulationEnabled",
                             {"enabled": True, "maxTouchPoints": 5})
        # The locale also for the page's Intl, which follows the browser's
        # interface language and needs its language packs for --lang alone.
        cls.browser.call("Emulation.setLocaleOverride", {"locale": cls.locale})
        cls.core = Core()
        cls.page = Page(cls.browser, cls.base)
        cls.sep = SEPARATORS[cls.locale]
        cls.page.open()
        seen = cls.page.js("new Intl.NumberFormat().formatToParts(1.5)"
                           ".find((p) => p.type === 'decimal').value")
        if seen != cls.sep:
            raise AssertionError("the browser writes %r for %s, not %r" % (seen, cls.locale, cls.sep))

    @classmethod
    def tearDownClass(cls):
        cls.core.close()
        cls.browser.close()
        if cls.server:
            cls.server.close()

    def setUp(self):
        self._mark = self.browser.mark()

    def tearDown(self):
        self.assert_clean_since(self._mark)

    def wait_hash(self, want):
        """The page's address fragment once it is `want`, or as it is after
        3 s: the page rewrites its address a little after a change."""
        deadline = time.monotonic() + 3
        while True:
            got = self.page.js("location.hash")
            if got == want or time.monotonic() > deadline:
                return got
            time.sleep(0.02)

    def assert_clean_since(self, mark):
        problems = []
        for event in self.browser.events_since(mark):
            method = event.get("method")
            params = event.get("params", {})
            if method == "Runtime.exceptionThrown":
                problems.append("script error: %s" % params["exceptionDetails"].get("text"))
            elif method == "Runtime.consoleAPICalled" and params.get("type") in ("error", "warning", "assert"):
                problems.append("console %s" % params.get("type"))
            elif method == "Log.entryAdded" and params["entry"].get("level") in ("error", "warning"):
                problems.append("log: %s" % params["entry"].get("text", "")[:200])
            elif method == "Network.requestWillBeSent":
                url = params["request"]["url"]
                if not (url.startswith(self.base) or url == "about:blank"):
                    problems.append("request for %s" % url[:200])
        self.assertEqual(problems, [])

    # -- what the page must show --------------------------------------------

    def assert_page1(self, shot, answer, why=""):
        want = page1_expected(answer)
        got = {name: tuple(shot["fields"][name]) for name in PAGE1_FIELDS}
        self.assertEqual(got, want, why)

    def assert_page2(self, shot, answer, why=""):
        want = page2_expected(answer)
        got = {name: tuple(shot["fields"][name]) for name in PAGE2_FIELDS}
        self.assertEqual(got, want, why)


def main():
    unittest.main(verbosity=2)
