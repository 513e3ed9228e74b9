"""The page on a phone: a 390 × 844 screen at three device pixels per CSS
pixel, with touch events. The narrow layout shows the same controls in one
column; every control is reached by swiping and used by tapping, and every
result, period and standard part read back is the native core's. Targets
and texts are measured, and nothing scrolls sideways, down to 320 CSS pixels.
Screenshots of both pages go to VENTOREL_SCREENSHOTS when it is set."""

import base64
import json
import os
import time

import harness
from harness import LAYOUT, ROWS, START_DIGITS, Core

PHONE = (390, 844, 3)

# Every target a finger uses, and every text shown, in the shown page.
_MEASURES = r"""
(() => {
  const shown = (e) => e.getClientRects().length > 0 && !e.closest("[hidden]") &&
      getComputedStyle(e).visibility !== "hidden";
  const targets = [...document.querySelectorAll(
      "button, input, [role=tab], [role=option], .combo-arrow")].filter(shown).map((e) => {
    const r = e.getBoundingClientRect();
    return [e.id || e.className || e.textContent, r.width, r.height];
  });
  const texts = [];
  const walker = document.createTreeWalker(document.getElementById("Form1"), NodeFilter.SHOW_TEXT);
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    const e = node.parentElement;
    if (!node.textContent.trim() || !shown(e) || e.closest(".visually-hidden")) continue;
    texts.push([e.id || e.className, node.textContent.trim().slice(0, 20),
                parseFloat(getComputedStyle(e).fontSize)]);
  }
  const wide = [...document.querySelectorAll("#Form1 *")].filter(shown).filter((e) => {
    const r = e.getBoundingClientRect();
    return r.right > innerWidth + 0.5 || r.left < -0.5;
  }).map((e) => e.id || e.className);
  return {targets: targets, texts: texts, wide: wide,
          scrollWidth: document.documentElement.scrollWidth, width: innerWidth};
})()
"""


class Phone(harness.BrowserTest):
    device = PHONE

    def setUp(self):
        super().setUp()
        self.page.open()

    # -- a finger on the page ----------------------------------------------------

    def into_view(self, selector):
        """Swipes the page until the element shows whole (from the side of
        the screen, where no control is)."""
        height = self.page.js("innerHeight")
        for _ in range(20):
            x, y, w, h = self.page.rect(selector)
            if y >= 0 and y + h <= height:
                return
            dy = max(-height / 2, min(height / 2, y + h / 2 - height / 2))
            self.browser.swipe(self.page.js("innerWidth") - 2, height / 2, dy)
            self.settled()
        raise AssertionError("%s never came into view" % selector)

    def settled(self, selector=None):
        """Waits until a swiped list (or the page) has stopped moving: a tap
        on a moving list only stops it."""
        where = ("document.querySelector(%s).scrollTop" % json.dumps(selector)) if selector \
            else "scrollY"
        last = None
        for _ in range(100):
            now = self.page.js(where)
            if now == last:
                return
            last = now
            time.sleep(0.05)

    def tap(self, selector):
        self.into_view(selector)
        self.browser.tap(*self.page.centre(selector))

    def pick(self, combo, index):
        """Taps the list's arrow, swipes the list until the item shows, taps it."""
        self.tap("#%s .combo-arrow" % combo)
        self.assertTrue(self.page.list_open(combo))
        item = "#%s_item%d" % (combo, index)
        lx, ly, lw, lh = self.page.rect("#%s_list" % combo)
        for _ in range(30):
            x, y, w, h = self.page.rect(item)
            if y >= ly and y + h <= ly + lh:
                break
            self.browser.swipe(lx + lw / 2, ly + lh / 2, max(-lh / 2, min(lh / 2, y - ly - lh / 2)))
            self.settled("#%s_list" % combo)
        else:
            raise AssertionError("item %d of %s never came into view" % (index, combo))
        self.browser.tap(x + w / 2, y + h / 2)
        self.assertFalse(self.page.list_open(combo))

    # -- the layout ----------------------------------------------------------------

    def test_the_narrow_layout_is_in_force(self):
        self.assertTrue(self.page.narrow())
        self.assertEqual(self.page.js("devicePixelRatio"), 3)
        self.assertEqual(self.page.js("navigator.maxTouchPoints"), 5)

    def test_one_column_in_reading_order(self):
        # name, page: each below the one before it
        for page, names in ((1, ["P1page1_tab", "P1plan2", "P1plan1", "P1Q04", "P1QFB", "P1plan3",
                                 "P1Q04T", "P1Q14T", "P1QFBT", "P1copyResults", "Schema"]),
                            (2, ["P2page2_tab", "P2plan1", "P2plan3", "P2plan2", "P2Q04T",
                                 "P2Q14T", "P2copyResults", "Image1"])):
            with self.subTest(page=page):
                self.tap("#%s_tab" % ("P1page1" if page == 1 else "P2page2"))
                tops = [self.page.js("document.getElementById(%s).getBoundingClientRect().top"
                                     " + scrollY" % json.dumps(n)) for n in names]
                self.assertEqual(tops, sorted(tops), names)
                self.assertEqual(len(set(tops)), len(tops), names)

    def test_targets_texts_and_width(self):
        # At the phone's width, and at the narrowest screens in use.
        for width in (390, 320):
            for page in (1, 2):
                with self.subTest(width=width, page=page):
                    self.browser.call("Emulation.setDeviceMetricsOverride", {
                        "width": width, "height": PHONE[1], "deviceScaleFactor": PHONE[2],
                        "mobile": True})
                    self.page.click_tab(page)
                    m = self.page.js(_MEASURES)
                    self.assertEqual(m["width"], width)
                    self.assertLessEqual(m["scrollWidth"], width)
                    self.assertEqual(m["wide"], [])
                    small = [t for t in m["targets"] if t[1] < 44 or t[2] < 44]
                    self.assertEqual(small, [])
                    self.assertGreater(len(m["targets"]), 4)
                    tiny = [t for t in m["texts"] if t[2] < 16]
                    self.assertEqual(tiny, [])
        self.browser.call("Emulation.setDeviceMetricsOverride", {
            "width": PHONE[0], "height": PHONE[1], "deviceScaleFactor": PHONE[2], "mobile": True})

    def test_the_list_items_are_targets_too(self):
        self.tap("#P1CHC1 .combo-arrow")
        heights = self.page.js("[...document.querySelectorAll('#P1CHC1_list [role=option]')]"
                               ".map((o) => o.getBoundingClientRect().height)")
        self.assertEqual(set(heights), {44})
        self.tap("#P1texte1")
        self.assertFalse(self.page.list_open("P1CHC1"))

    # -- every control by taps ----------------------------------------------------------

    def expected1(self, digits, output, c1):
        return self.core.ask([Core.page1(digits, output, c1, self.sep)])[0]

    def test_page_1_by_taps(self):
        digits = list(START_DIGITS)
        output = 0
        c1 = ROWS["P1CHC1"]["text"]
        # Each digit up once, or down where it is 9; every line under the
        # fields (periods, standard parts) read back with the texts.
        for index, digit in enumerate(LAYOUT["digits"]):
            up = digits[index] < 9
            with self.subTest(digit=digit["updown"], up=up):
                self.tap("#%s .%s" % (digit["updown"], "up" if up else "down"))
                digits[index] += 1 if up else -1
                shot = self.page.snapshot()
                self.assertEqual(shot["digits"], [str(d) for d in digits])
                self.assert_page1(shot, self.expected1(digits, output, c1))
        for button in LAYOUT["outputButtons"]:
            with self.subTest(output=button["button"]):
                self.tap("#" + button["button"])
                output = button["output"]
                shot = self.page.snapshot()
                self.assertEqual(shot["chosen"], [button["button"]])
                self.assert_page1(shot, self.expected1(digits, output, c1))
        items = self.core.items("page1Capacitors")
        for label in (" 4,7nF", " 10pF", items[-1]):
            with self.subTest(c1=label):
                self.pick("P1CHC1", items.index(label))
                if label.strip():  # the blank item holds no value: C1 stays
                    c1 = label
                shot = self.page.snapshot()
                self.assertEqual(shot["combos"]["P1CHC1"], label)
                self.assert_page1(shot, self.expected1(digits, output, c1))
        # A finger that scrolls the page from an arrow steps nothing.
        self.into_view("#P1FF4 .up")
        before = self.page.snapshot()
        scrolled = self.page.js("scrollY")
        x, y = self.page.centre("#P1FF4 .up")
        self.browser.swipe(x, y, 200)
        self.assertGreater(self.page.js("scrollY"), scrolled)
        self.assertEqual(self.page.snapshot()["digits"], before["digits"])

    def test_page_2_by_taps(self):
        self.tap("#P2page2_tab")
        self.assertEqual(self.page.snapshot()["page"], 2)
        r1_items = self.core.items("page2Resistors")
        c1_items = self.core.items("page2Capacitors")
        r1, c1 = ROWS["P2CHR1"]["text"], ROWS["P2CHC1"]["text"]
        for box, label in (("P2CHR1", " 1,0M"), ("P2CHC1", " 10pF"), ("P2CHR1", " 1,0k"),
                           ("P2CHC1", c1_items[-1])):
            with self.subTest(box=box, label=label):
                items = r1_items if box == "P2CHR1" else c1_items
                self.pick(box, items.index(label))
                if box == "P2CHR1":
                    r1 = label
                else:
                    c1 = label
                shot = self.page.snapshot()
                self.assert_page2(shot, self.core.ask([Core.page2(r1, c1, self.sep)])[0])
        self.tap("#P1page1_tab")
        self.assertEqual(self.page.snapshot()["page"], 1)

    def test_the_start_lines_are_those_of_the_start_texts(self):
        # Nothing computed yet: the lines go with the start texts (a comma).
        shot = self.page.snapshot()
        self.assert_page1(shot, self.core.ask([Core.page1(START_DIGITS, 0, " 1nF", ",")])[0])

    # -- screenshots ------------------------------------------------------------------

    def test_screenshots(self):
        folder = os.environ.get("VENTOREL_SCREENSHOTS")
        if not folder:
            self.skipTest("VENTOREL_SCREENSHOTS is not set")
        os.makedirs(folder, exist_ok=True)
        for page in (1, 2):
            self.tap("#%s_tab" % ("P1page1" if page == 1 else "P2page2"))
            self.page.js("window.scrollTo(0, 0)")
            time.sleep(0.2)
            data = self.browser.call("Page.captureScreenshot", {"format": "png"})["data"]
            path = os.path.join(folder, "phone-page%d.png" % page)
            with open(path, "wb") as f:
                f.write(base64.b64decode(data))
            self.assertGreater(os.path.getsize(path), 10000)


if __name__ == "__main__":
    harness.main()
