"""The page against the window's control table: every control's element at
its designed place and size in the 791 × 565 area, the fonts actually drawn,
the start texts, the lists, the pictures, and texts that fit their fields."""

import json

import harness
from harness import LAYOUT, ROWS

FORM = LAYOUT["form"]
PAGE_OF = {}  # control name -> 1 or 2
for row in LAYOUT["controls"]:
    parent = row["parent"]
    if parent in ("P1page1", "P2page2"):
        PAGE_OF[row["name"]] = 1 if parent == "P1page1" else 2
    elif parent in PAGE_OF:
        PAGE_OF[row["name"]] = PAGE_OF[parent]

# Every element with a control's id: how many there are, its parent's id, and
# its box relative to its parent's and to the area's top left corner.
_BOXES = r"""
(() => {
  const area = document.getElementById(%s).getBoundingClientRect();
  const out = {};
  for (const name of %s) {
    const all = document.querySelectorAll("#" + CSS.escape(name));
    const e = all[0];
    if (!e) { out[name] = null; continue; }
    const r = e.getBoundingClientRect();
    const p = e.parentElement.getBoundingClientRect();
    out[name] = {
      count: all.length,
      parent: e.parentElement.id,
      rel: [r.left - p.left, r.top - p.top, r.width, r.height],
      abs: [r.left - area.left, r.top - area.top, r.width, r.height],
    };
  }
  return out;
})()
"""


def boxes_script(names):
    return _BOXES % (json.dumps(FORM["name"]), json.dumps(names))


class Layout(harness.BrowserTest):
    def setUp(self):
        super().setUp()
        self.page.open()

    def boxes(self, page_number):
        self.page.click_tab(page_number)
        names = [n for n, p in PAGE_OF.items() if p == page_number] + [
            "Feuillet", "P1page1", "P2page2"]
        return self.page.js(boxes_script(names))

    def absolute(self, name, boxes):
        """The table's place of a control in the area: its own place plus its
        parents', the page's own offset as measured."""
        x = y = 0
        while name != FORM["name"]:
            row = ROWS[name]
            if row["kind"] == "Page":
                dx, dy = boxes[name]["rel"][:2]
            else:
                dx, dy = row["x"], row["y"]
            x += dx
            y += dy
            name = row["parent"]
        return x, y

    def test_area_and_page_control(self):
        x, y, w, h = self.page.rect("#" + FORM["name"])
        self.assertEqual((w, h), (FORM["width"], FORM["height"]))
        boxes = self.boxes(1)
        row = ROWS["Feuillet"]
        self.assertEqual(boxes["Feuillet"]["abs"], [row["x"], row["y"], row["w"], row["h"]])
        self.assertEqual(self.page.js("document.title"), FORM["caption"])

    def test_pages_fill_the_page_control_below_the_tabs(self):
        for number, name in ((1, "P1page1"), (2, "P2page2")):
            with self.subTest(name):
                boxes = self.boxes(number)
                px, py, pw, ph = boxes[name]["rel"]
                tab = self.page.rect("#%s_tab" % name)
                feuillet = self.page.rect("#Feuillet")
                self.assertEqual(px, 0)
                self.assertEqual(pw, ROWS["Feuillet"]["w"])
                self.assertEqual(py + ph, ROWS["Feuillet"]["h"])
                self.assertGreaterEqual(py, tab[1] + tab[3] - feuillet[1])
                # The tab row is not taller than the lowest control leaves room for.
                lowest = max(r["y"] + r["h"] for r in LAYOUT["controls"] if r["parent"] == name)
                self.assertLessEqual(lowest, ph)

    def test_every_control_at_its_place_and_size(self):
        for number in (1, 2):
            boxes = self.boxes(number)
            for name, page in PAGE_OF.items():
                if page != number:
                    continue
                row = ROWS[name]
                with self.subTest(name):
                    box = boxes[name]
                    self.assertIsNotNone(box, "no element")
                    self.assertEqual(box["count"], 1)
                    self.assertEqual(box["parent"], row["parent"])
                    ax, ay = self.absolute(name, boxes)
                    if row["kind"] == "Label":
                        # Sized to its text, within the designed box.
                        self.assertEqual(box["rel"][:2], [row["x"], row["y"]])
                        self.assertEqual(box["abs"][:2], [ax, ay])
                        self.assertLessEqual(box["rel"][2], row["w"])
                        self.assertLessEqual(box["rel"][3], row["h"])
                        self.assertGreater(box["rel"][2], 0)
                    else:
                        self.assertEqual(box["rel"], [row["x"], row["y"], row["w"], row["h"]])
                        self.assertEqual(box["abs"], [ax, ay, row["w"], row["h"]])

    def test_up_downs_split_into_two_arrows(self):
        for digit in LAYOUT["digits"]:
            name = digit["updown"]
            with self.subTest(name):
                ux, uy, uw, uh = self.page.rect("#%s .up" % name)
                dx, dy, dw, dh = self.page.rect("#%s .down" % name)
                x, y, w, h = self.page.rect("#" + name)
                self.assertEqual((ux, uy, uw), (x, y, w))
                self.assertEqual((dx, dw), (x, w))
                self.assertEqual(uy + uh, dy)
                self.assertEqual(dy + dh, y + h)

    def test_fonts(self):
        for name, row in ROWS.items():
            if row["kind"] in ("Page", "Picture", "Panel", "UpDown"):
                continue
            target = "#%s_edit" % name if row["kind"] == "ComboBox" else "#" + name
            with self.subTest(name):
                size, weight = self.page.js(
                    "(() => { const s = getComputedStyle(document.querySelector(%s));"
                    " return [s.fontSize, s.fontWeight]; })()" % json.dumps(target))
                self.assertEqual(size, "%dpx" % row["fontPx"])
                self.assertEqual(weight, "700" if row["bold"] else "400")

    def test_text_is_drawn_in_liberation_sans(self):
        # The font the browser actually used for the glyphs, not the one asked for.
        self.browser.call("DOM.enable")
        self.browser.call("CSS.enable")
        root = self.browser.call("DOM.getDocument", {"depth": 0})["root"]["nodeId"]
        for selector in ("#P1QFBT", "#P1texte2", "#P1CHC1_edit", "#Label2", "#P1page1_tab",
                         "#P1FR3"):
            with self.subTest(selector):
                node = self.browser.call("DOM.querySelector",
                                         {"nodeId": root, "selector": selector})["nodeId"]
                if selector == "#P1CHC1_edit":
                    # An input's text lives in its inner editor.
                    node = self.browser.call("DOM.describeNode", {"nodeId": node, "depth": -1,
                                                                  "pierce": True})
                    node = self.browser.call("DOM.pushNodesByBackendIdsToFrontend", {
                        "backendNodeIds": [self._first_text(node["node"])]})["nodeIds"][0]
                fonts = self.browser.call("CSS.getPlatformFontsForNode", {"nodeId": node})["fonts"]
                self.assertEqual([f["familyName"] for f in fonts], ["Liberation Sans"])

    def _first_text(self, node):
        for child in node.get("shadowRoots", []) + node.get("children", []):
            if child.get("nodeType") == 3:
                return child["backendNodeId"]
            found = self._first_text(child)
            if found:
                return found
        return None

    def test_start_texts(self):
        shot = self.page.snapshot()
        texts = self.page.js(
            "Object.fromEntries([...document.querySelectorAll('.label, .field')]"
            ".map((e) => [e.id, e.textContent]))")
        for name, row in ROWS.items():
            if row["kind"] in ("Label", "StaticText"):
                with self.subTest(name):
                    self.assertEqual(texts[name], row["text"])
        self.assertEqual(shot["combos"], {n: ROWS[n]["text"] for n in ("P1CHC1", "P2CHC1", "P2CHR1")})
        self.assertEqual(shot["digits"], [str(d) for d in harness.START_DIGITS])
        self.assertEqual(shot["chosen"], ["P1QFB"])
        self.assertEqual(shot["page"], 1)
        captions = self.page.js("[...document.querySelectorAll('[role=tab]')].map((t) => t.textContent)")
        self.assertEqual(captions, [ROWS["P1page1"]["text"], ROWS["P2page2"]["text"]])
        buttons = self.page.js("[...document.querySelectorAll('.output')].map((b) => b.textContent)")
        self.assertEqual(buttons, [""] * len(LAYOUT["outputButtons"]))
        # No item is selected at start.
        self.assertEqual(self.page.js("document.querySelectorAll('[role=option][aria-selected=true]').length"), 0)

    def test_tab_captions_keep_their_blanks(self):
        for name in ("P1page1", "P2page2"):
            with self.subTest(name):
                width, text_width = self.page.js(
                    "(() => { const t = document.getElementById('%s_tab');"
                    " const r = document.createRange(); r.selectNodeContents(t);"
                    " return [t.getBoundingClientRect().width, r.getBoundingClientRect().width]; })()"
                    % name)
                trimmed = self.page.js(
                    "(() => { const c = document.createElement('canvas').getContext('2d');"
                    " const s = getComputedStyle(document.getElementById('%s_tab'));"
                    " c.font = s.fontWeight + ' ' + s.fontSize + ' ' + s.fontFamily;"
                    " return c.measureText(%s).width; })()"
                    % (name, json.dumps(ROWS[name]["text"].rstrip())))
                self.assertGreater(text_width, trimmed + 100)
                self.assertGreaterEqual(width, text_width)
        # Both tabs side by side inside the page control.
        first = self.page.rect("#P1page1_tab")
        second = self.page.rect("#P2page2_tab")
        feuillet = self.page.rect("#Feuillet")
        self.assertLess(first[0] + first[2], second[0] + 0.5)
        self.assertLessEqual(second[0] + second[2], feuillet[0] + feuillet[2])

    def test_lists(self):
        for name in ("P1CHC1", "P2CHC1", "P2CHR1"):
            with self.subTest(name):
                if name != "P1CHC1":
                    self.page.click_tab(2)
                items = self.page.js("[...document.querySelectorAll('#%s_list [role=option]')]"
                                     ".map((o) => o.textContent)" % name)
                self.assertEqual(items, self.core.items(ROWS[name]["list"]))
                self.page.click("#%s .combo-arrow" % name)
                self.assertTrue(self.page.list_open(name))
                heights = self.page.js("[...document.querySelectorAll('#%s_list [role=option]')]"
                                       ".map((o) => o.getBoundingClientRect().height)" % name)
                self.assertEqual(set(heights), {16})
                self.assertEqual(self.page.js("document.getElementById('%s_list').clientHeight"
                                              % name), 8 * 16)
                self.page.key("Escape")
                self.assertFalse(self.page.list_open(name))
                self.page.click_tab(1)

    def test_pictures_load(self):
        for name, row in ROWS.items():
            if row["kind"] != "Picture":
                continue
            with self.subTest(name):
                self.page.click_tab(PAGE_OF[name])
                ok = self.page.js("(() => { const i = document.getElementById('%s');"
                                  " return i.complete && i.naturalWidth > 0; })()" % name)
                self.assertTrue(ok)
                self.assertEqual(self.page.js("document.getElementById('%s').src" % name),
                                 self.base + row["picture"])
                shipped = (harness.SITE / row["picture"]).read_bytes()
                window = harness.SITE.parents[2] / "window" / "resources" / row["picture"]
                if window.exists():
                    self.assertEqual(shipped, window.read_bytes())

    def test_colours_are_the_look_tables(self):
        # Each element's computed colour against the colour the generated
        # data gives by name: a property look.css lacks or misnames leaves
        # the element transparent or in the browser's default colour.
        colours = LAYOUT["look"]["colours"]
        cases = [
            ("workspace round the window", "html", None, "backgroundColor", "workspace"),
            ("window ground", "#Form1", None, "backgroundColor", "workspace"),
            ("panel", "#P1plan3", None, "backgroundColor", "panel"),
            ("panel frame", "#P1plan3", "::before", "borderTopColor", "panel-line"),
            ("panel bevel, dark", "#P1plan3", "::after", "borderLeftColor", "bevel-dark"),
            ("panel bevel, light", "#P1plan3", "::after", "borderBottomColor", "bevel-light"),
            ("result field", "#P1QFBT", None, "backgroundColor", "field"),
            ("list's edit field", "#P1CHC1", None, "backgroundColor", "field"),
            ("black ink", "#P1texte4", None, "color", "ink"),
            ("white ink", "#Label2", None, "color", "ink-white"),
            ("tab", "#P2page2_tab", None, "backgroundColor", "button-face"),
            ("chosen page's tab", "#P1page1_tab", None, "backgroundColor", "button-held"),
            ("chosen marker", "#marker-chosen path", None, "stroke", "marker-chosen"),
            ("other markers", "#marker-not-chosen circle", None, "stroke", "marker-not-chosen"),
        ]
        for name, selector, pseudo, prop, colour in cases:
            with self.subTest(name):
                got = self.page.js(
                    "getComputedStyle(document.querySelector(%s), %s)[%s]"
                    % (json.dumps(selector), json.dumps(pseudo), json.dumps(prop)))
                want = colours[colour]
                self.assertEqual(got, "rgb(%d, %d, %d)" % tuple(
                    int(want[i:i + 2], 16) for i in (1, 3, 5)))

    def test_growing_the_browser_moves_nothing(self):
        before = {n: self.page.js(boxes_script([n]))[n]["abs"] for n in ("P1QFBT", "P1CHC1", "P1FF4")}
        self.browser.call("Emulation.setDeviceMetricsOverride",
                          {"width": 1400, "height": 1000, "deviceScaleFactor": 1, "mobile": False})
        try:
            after = {n: self.page.js(boxes_script([n]))[n]["abs"] for n in before}
        finally:
            self.browser.call("Emulation.setDeviceMetricsOverride",
                              {"width": 1000, "height": 760, "deviceScaleFactor": 1, "mobile": False})
        self.assertEqual(after, before)


# Long texts, reached by real input, that must show whole in their fields.
def _downs_to_zero():
    return [("arrow", d["updown"], False) for d, start in zip(LAYOUT["digits"], harness.START_DIGITS)
            for _ in range(start)]


FIT_CASES = [
    ("base frequency too high", [("click", "P1Q14")],
     {"P1QFBT": "Fréquence de base trop élevée!", "P1RESR1": "ERREUR !"}),
    ("zero frequency", _downs_to_zero(),
     {"P1QFBT": "Erreur: Fréquence nulle!", "P1Q04T": "? ..."}),
    ("R1 too high", [("pick", "P1CHC1", " 10pF")],
     {"P1RESR1": "ERREUR!   Valeur trop élevée.", "P1RESR2": "... Changez la valeur de C1."}),
    ("R1 too low", [("pick", "P1CHC1", " 10µF")], {"P1RESR1": "ERREUR!   Valeur trop faible."}),
    ("widest R2 range", [("tab", 2), ("pick", "P2CHR1", " 1,0M")],
     {"P2RESR2": "2000000  à  8000000 Ohms"}),
    ("page 2 too high", [("tab", 2), ("pick", "P2CHR1", " 1,0k"), ("pick", "P2CHC1", " 10pF")],
     {"P2RESF": "Fréquence de base trop élevée!", "P2Q04T": "? ..."}),
]


class TextsFit(harness.BrowserTest):
    def test_long_texts_fit_their_fields(self):
        for title, road, fields in FIT_CASES:
            with self.subTest(title):
                self.page.open()
                for step in road:
                    if step[0] == "click":
                        self.page.click("#" + step[1])
                    elif step[0] == "arrow":
                        self.page.click_arrow(step[1], step[2])
                    elif step[0] == "tab":
                        self.page.click_tab(step[1])
                    else:
                        items = self.core.items(ROWS[step[1]]["list"])
                        self.page.pick(step[1], items.index(step[2]))
                for field, want in fields.items():
                    text, room, needed = self.page.js(
                        "(() => { const e = document.getElementById('%s');"
                        " return [e.textContent, e.clientWidth, e.scrollWidth]; })()" % field)
                    self.assertEqual(text, want)
                    self.assertLessEqual(needed, room, field)


if __name__ == "__main__":
    harness.main()
