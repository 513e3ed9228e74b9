"""What assistive technologies and other ways of seeing get of the page:
the results in the accessibility tree, one polite announcement of the main
result per change, the output choice as checked radio buttons, a heading and
a main landmark, the digit keys described, arrows that keep their shapes in
forced colours, and axe-core's WCAG 2.1 A and AA rules on both pages in
both layouts."""

import json
import os
import pathlib

import harness
import png
from harness import LAYOUT, ROWS, START_DIGITS, Core

PHONE = (390, 844, 3)
WIDE = (1280, 900, 1)
AXE = os.environ.get("VENTOREL_AXE", "")

# What the designed window keeps of its look against axe-core's rules, and
# why; each by rule and by the control it is found on. Nothing else may be
# found, and in the narrow layout nothing at all.
DESIGNED = {
    # The notices at the foot of both pages, white on the window's grey
    # (QUENTARO, Version 1.0), as the window draws them: the narrow layout
    # draws them in the text's ink.
    ("color-contrast", "Label1"), ("color-contrast", "Label2"),
    ("color-contrast", "Label3"), ("color-contrast", "Label4"),
}


def ax_nodes(browser):
    browser.call("DOM.enable")
    browser.call("Accessibility.enable")
    return browser.call("Accessibility.getFullAXTree")["nodes"]


def value(node, key):
    return (node.get(key) or {}).get("value", "")


def prop(node, name):
    for p in node.get("properties", []):
        if p["name"] == name:
            return p["value"].get("value")
    return None


class Tree(harness.BrowserTest):
    def setUp(self):
        super().setUp()
        self.page.open()

    def node_of(self, nodes, element_id):
        backend = self.browser.call("DOM.describeNode", {
            "objectId": self.browser.call("Runtime.evaluate", {
                "expression": "document.getElementById(%s)" % json.dumps(element_id)})[
                    "result"]["objectId"]})["node"]["backendNodeId"]
        for node in nodes:
            if node.get("backendDOMNodeId") == backend:
                return node
        raise AssertionError("%s is not in the accessibility tree" % element_id)

    def text_under(self, nodes, node):
        by_id = {n["nodeId"]: n for n in nodes}
        out = []

        def walk(n):
            if value(n, "role") == "StaticText":
                out.append(value(n, "name"))
            for child in n.get("childIds", []):
                if child in by_id:
                    walk(by_id[child])
        walk(node)
        return "".join(out)

    def test_every_result_is_read_in_the_tree(self):
        self.page.click_arrow("P1FF6", True)
        digits = list(START_DIGITS)
        digits[5] += 1
        answer = self.core.ask([Core.page1(digits, 0, " 1nF", self.sep)])[0]
        for page, fields, texts in ((1, harness.PAGE1_FIELDS, answer["texts"]),
                                    (2, harness.PAGE2_FIELDS, None)):
            self.page.click_tab(page)
            nodes = ax_nodes(self.browser)
            if texts is None:
                texts = [ROWS[n]["text"] for n in fields]
            for name, text in zip(fields, texts):
                with self.subTest(name):
                    node = self.node_of(nodes, name)
                    self.assertFalse(node.get("ignored"), name)
                    self.assertEqual(value(node, "name"), ROWS[name]["a11y"]["name"])
                    self.assertEqual(self.text_under(nodes, node), text)

    def test_the_output_choice_is_radio_buttons(self):
        for chosen in ("P1QFB", "P1Q12"):
            with self.subTest(chosen):
                if chosen != "P1QFB":
                    self.page.click("#" + chosen)
                nodes = ax_nodes(self.browser)
                states = {b["button"]: (value(self.node_of(nodes, b["button"]), "role"),
                                        prop(self.node_of(nodes, b["button"]), "checked"))
                          for b in LAYOUT["outputButtons"]}
                want = {b["button"]: ("radio", "true" if b["button"] == chosen else "false")
                        for b in LAYOUT["outputButtons"]}
                self.assertEqual(states, want)

    def test_a_heading_and_a_main_landmark(self):
        nodes = ax_nodes(self.browser)
        headings = [(value(n, "name"), prop(n, "level")) for n in nodes
                    if value(n, "role") == "heading" and not n.get("ignored")]
        # The window's caption, then the real parts panel under the window's area.
        self.assertEqual(headings, [(LAYOUT["form"]["caption"], 1), ("Composants réels", 2)])
        mains = [n for n in nodes if value(n, "role") == "main" and not n.get("ignored")]
        self.assertEqual(len(mains), 1)
        # The window's area is inside it.
        self.assertTrue(self.page.js("document.querySelector('main').contains("
                                     "document.getElementById('Form1'))"))
        # And it shows nothing: the designed window is as it was.
        self.assertEqual(self.page.rect("h1")[2:], [1, 1])

    def test_the_digit_keys_are_described(self):
        nodes = ax_nodes(self.browser)
        for digit in LAYOUT["digits"]:
            with self.subTest(digit["updown"]):
                node = self.node_of(nodes, digit["updown"])
                self.assertEqual(prop(node, "keyshortcuts"),
                                 "Control+ArrowLeft Control+ArrowRight Control+ArrowUp "
                                 "Control+ArrowDown")
                description = value(node, "description")
                self.assertIn("Ctrl+Flèche gauche", description)
                self.assertIn("Ctrl+Flèche haut", description)
        # Read, not shown.
        self.assertEqual(self.page.rect("#digitKeysHint")[2:], [1, 1])


class Announcements(harness.BrowserTest):
    # Every change of the live region's text, as the page makes it.
    WATCH = r"""
    (() => {
      window.__said = [];
      const region = document.getElementById("announce");
      new MutationObserver(() => window.__said.push(region.textContent))
          .observe(region, {childList: true, characterData: true, subtree: true});
    })()
    """

    def said(self):
        return self.page.js("window.__said")

    def test_one_polite_region(self):
        self.page.open()
        regions = self.page.js("[...document.querySelectorAll('[aria-live], [role=status], "
                               "[role=log]')].map((e) => [e.id, e.getAttribute('aria-live'), "
                               "e.getAttribute('role')])")
        self.assertEqual(regions, [["announce", "polite", "status"]])
        nodes = ax_nodes(self.browser)
        live = [n for n in nodes if prop(n, "live") == "polite" and value(n, "role") == "status"]
        self.assertEqual(len(live), 1)

    def test_each_change_is_said_once_with_the_main_result(self):
        page = self.page
        page.open()
        page.js(self.WATCH)
        digits = list(START_DIGITS)
        said = []
        # name, action, page-1 digits after it (None: page 2's R1 after it)
        for name, action, result in (
            ("an arrow", lambda: page.click_arrow("P1FF5", True), 4),
            ("an output", lambda: page.click("#P1Q04"), None),
            ("a press at the limit says nothing", lambda: page.click_arrow("P1FF1", False), "same"),
        ):
            with self.subTest(name):
                action()
                if result == 4:
                    digits[4] += 1
                if result != "same":
                    output = 4 if result is None else 0
                    answer = self.core.ask([Core.page1(digits, output, " 1nF", self.sep)])[0]
                    said.append("R1 : %s ; Plage de R2 : %s" % (answer["texts"][11],
                                                                answer["texts"][12]))
                self.assertEqual(self.said(), said)
        # Switching pages is no change of results; a pick on page 2 says
        # its base frequency.
        page.click_tab(2)
        self.assertEqual(self.said(), said)
        page.pick("P2CHR1", self.core.items("page2Resistors").index(" 22k"))
        answer = self.core.ask([Core.page2(" 22k", " 1nF", self.sep)])[0]
        said.append("Fréquence de base : %s" % answer["texts"][1])
        self.assertEqual(self.said(), said)
        # What the tree exposes of the region is the last of them.
        nodes = ax_nodes(self.browser)
        live = [n for n in nodes if prop(n, "live") == "polite"][0]
        self.assertEqual(Tree.text_under(self, nodes, live), said[-1])

    def test_opening_a_link_says_nothing(self):
        self.page.open("#page=1&freq=100&sortie=Q4")
        self.assertEqual(self.page.js("document.getElementById('announce').textContent"), "")


class ForcedColours(harness.BrowserTest):
    def ink_rows(self, selector):
        """Per pixel row of the element, how many pixels differ from its
        commonest colour (its ground)."""
        x, y, w, h = self.page.rect(selector)
        data = self.browser.call("Page.captureScreenshot", {
            "format": "png", "clip": {"x": x, "y": y, "width": w, "height": h, "scale": 1}})["data"]
        import base64
        width, height, rows = png.read(base64.b64decode(data))
        # The inside, without the button's frame.
        inner = [row[2:-2] for row in rows[2:-2]]
        counts = {}
        for row in inner:
            for px in row:
                counts[px] = counts.get(px, 0) + 1
        ground = max(counts, key=counts.get)
        return [sum(1 for px in row if px != ground) for row in inner]

    def shape(self, rows):
        """The ink's row widths, top to bottom, without the empty rows."""
        return [n for n in rows if n]

    def test_arrows_keep_their_shapes(self):
        for forced in (False, True):
            with self.subTest(forced=forced):
                self.browser.call("Emulation.setEmulatedMedia", {"features": [
                    {"name": "forced-colors", "value": "active" if forced else "none"}]})
                self.page.open()
                self.assertEqual(self.page.js("matchMedia('(forced-colors: active)').matches"),
                                 forced)
                up = self.shape(self.ink_rows("#P1FF4 .up"))
                down = self.shape(self.ink_rows("#P1FF4 .down"))
                combo = self.shape(self.ink_rows("#P1CHC1 .combo-arrow"))
                # Triangles: widening downwards for up, narrowing for down.
                self.assertGreaterEqual(len(up), 3, up)
                self.assertEqual(up, sorted(up), up)
                self.assertEqual(down, sorted(down, reverse=True), down)
                self.assertEqual(combo, sorted(combo, reverse=True), combo)
                self.assertLess(up[0], up[-1])
                self.assertGreater(down[0], down[-1])
        self.browser.call("Emulation.setEmulatedMedia", {"features": []})


class Axe(harness.BrowserTest):
    def run_axe(self):
        source = pathlib.Path(AXE).read_text(encoding="utf-8")
        self.browser.call("Runtime.evaluate", {"expression": source})
        result = self.page.js(
            "axe.run(document, {runOnly: {type: 'tag', values: ['wcag2a', 'wcag2aa', "
            "'wcag21a', 'wcag21aa']}}).then((r) => r.violations.map((v) => "
            "[v.id, v.nodes.map((n) => n.target.join(' '))]))")
        found = set()
        for rule, targets in result:
            for target in targets:
                found.add((rule, target.lstrip("#")))
        return found

    def test_wcag_2_1_a_and_aa(self):
        if not os.path.exists(AXE):
            self.fail("axe-core is missing (%s): scripts/deps web-test fetches it" % AXE)
        for layout, (width, height, scale) in (("wide", WIDE), ("narrow", PHONE)):
            self.browser.call("Emulation.setDeviceMetricsOverride", {
                "width": width, "height": height, "deviceScaleFactor": scale,
                "mobile": layout == "narrow"})
            for page in (1, 2):
                with self.subTest(layout=layout, page=page):
                    self.page.open("#page=%d" % page)
                    found = self.run_axe()
                    allowed = DESIGNED if layout == "wide" else set()
                    self.assertEqual(found - allowed, set())
        self.browser.call("Emulation.setDeviceMetricsOverride", {
            "width": 1000, "height": 760, "deviceScaleFactor": 1, "mobile": False})


if __name__ == "__main__":
    harness.main()
