"""« Composants réels », the real parts panel under the window's area: it
follows the shown page live. On page 1 its lists (series, tolerances of R1,
C1 and the trimmer), its table of solutions, the exact and corrected R1 and
the reason when there is none are the native core's for page 1's inputs and
the panel's settings, reached by real clicks and keys; the calibration fields
are read when committed, the copy button copies the core's table. On page 2
the band of every frequency. Its settings go into the link and come back from
it. Every control is reached by the keyboard and named in French, and the
designed 791 × 565 area is drawn as it would be without the panel."""

import base64
import hashlib
import json
import time

import harness
from harness import LAYOUT, ROWS, START_DIGITS, Core

SETTINGS = None  # the core's lists, read once (setUpClass)
START_C1 = ROWS["P1CHC1"]["text"]

# What the panel shows, read as a user sees it: each list's chosen item, the
# lines shown (hidden ones as None), the table's cells, the fields.
_PANEL = r"""
(() => {
  const q = (id) => document.getElementById(id);
  const shown = (e) => !e.closest("[hidden]");
  const chosen = (id) => { const s = q(id); return s.options[s.selectedIndex].textContent; };
  const line = (id) => shown(q(id)) ? q(id).textContent : null;
  const cells = (table) => shown(table) ?
      [...table.rows].map((r) => [...r.cells].map((c) => c.textContent)) : null;
  return {
    page: shown(q("parts_page1")) ? 1 : 2,
    series: chosen("parts_series"), tr1: chosen("parts_tr1"), tc1: chosen("parts_tc1"),
    tp: chosen("parts_tp"), tr2: chosen("parts_tr2"), tc2: chosen("parts_tc2"),
    r1: line("parts_r1"), corrected: line("parts_corrected"), reason: line("parts_reason"),
    table: cells(q("parts_table")),
    tips: [...q("parts_table").tBodies[0].rows].map((r) => r.title),
    fitted: q("parts_fitted").value, measured: q("parts_measured").value,
    copyDisabled: q("parts_copy").disabled,
    message: shown(q("parts_message")) ? q("parts_message").textContent : null,
    bands: cells(q("parts_bands")), bandsReason: line("parts_bands_reason"),
  };
})()
"""


class PanelTest(harness.BrowserTest):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        global SETTINGS
        SETTINGS = cls.core.ask(["S"])[0]

    def panel(self):
        return self.page.js(_PANEL)

    def tolerance_text(self, hundredths):
        return SETTINGS["tolerance_texts"][SETTINGS["tolerances"].index(hundredths)]

    # -- a user's hands on the panel -------------------------------------------

    def reveal(self, selector):
        """The page turned with the wheel, over the margin beside the window's
        area, until the element shows whole."""
        height = self.page.js("innerHeight")
        for _ in range(20):
            x, y, w, h = self.page.rect(selector)
            if y >= 0 and y + h <= height:
                return
            before = self.page.js("scrollY")
            self.browser.wheel(20, height / 2, y + h / 2 - height / 2)
            deadline = time.monotonic() + 2
            while self.page.js("scrollY") == before and time.monotonic() < deadline:
                time.sleep(0.01)
        raise AssertionError("%s never came into view" % selector)

    def click(self, selector):
        self.reveal(selector)
        self.page.click(selector)

    def choose(self, select, text):
        """A list's item chosen by keys: a click on the list's name gives it
        the focus, then Down or Up once per item to go."""
        self.click("#%s_label" % select)
        self.assertEqual(self.page.focused(), select)
        options = self.page.js("[...document.getElementById(%s).options].map((o) => o.textContent)"
                               % json.dumps(select))
        at = self.page.js("document.getElementById(%s).selectedIndex" % json.dumps(select))
        to = options.index(text)
        for _ in range(abs(to - at)):
            self.page.key("ArrowDown" if to > at else "ArrowUp")

    def type_field(self, field, text, commit="Enter"):
        """Types `text` over what a text box (of the panel or a list of the
        page) holds, then commits it with `commit` (Enter or Tab)."""
        self.click("#" + field)
        self.page.key("a", ("Control",))
        self.page.key("Delete")
        self.browser.type_text(text)
        self.page.key(commit)

    # -- what the panel must show ------------------------------------------------

    def expected_parts(self, digits, output, c1, series="E24", tr="", tc=500, tp=1000,
                       fitted="", measured="", sep=None):
        request = "\t".join(["P", "".join(map(str, digits)), str(output), c1, series, str(tr),
                             str(tc), str(tp), fitted, measured, sep or self.sep])
        return self.core.ask([request])[0]

    def assert_page1_panel(self, shot, answer, series, tc, tp, why=""):
        self.assertEqual(shot["page"], 1, why)
        self.assertEqual((shot["series"], shot["tr1"], shot["tc1"], shot["tp"]),
                         (series, self.tolerance_text(answer["tolerance_r"]),
                          self.tolerance_text(tc), self.tolerance_text(tp)), why)
        self.assertEqual(shot["r1"], answer["r1_exact"] or None, why)
        self.assertEqual(shot["corrected"], answer["r1_corrected"] or None, why)
        self.assertEqual(shot["reason"], answer["reason"] or None, why)
        rows = [line.split("\t") for line in answer["table"]]
        self.assertEqual(shot["table"], rows if len(rows) > 1 else None, why)
        self.assertEqual(shot["tips"], answer["lines"], why)
        self.assertEqual(shot["copyDisabled"], len(rows) == 1, why)


class Page1Panel(PanelTest):
    def test_the_panel_follows_page_1(self):
        page = self.page
        page.open()
        items = self.core.items("page1Capacitors")
        digits = list(START_DIGITS)
        # Until the first recompute the page's texts are the start ones,
        # written with a comma: the panel's too.
        shot = self.panel()
        self.assert_page1_panel(shot, self.expected_parts(digits, 0, START_C1, sep=","),
                                "E24", 500, 1000, "start")
        self.assertEqual((shot["fitted"], shot["measured"], shot["message"]), ("", "", None))

        # name, what the user does, then the inputs and settings in force:
        # (digits, output, C1 text, series, t_R ("" for the series'), t_C, t_P,
        # fitted R1, measured frequency)
        state = {"digits": digits, "output": 0, "c1": START_C1, "series": "E24", "tr": "",
                 "tc": 500, "tp": 1000, "fitted": "", "measured": ""}

        def arrow():
            page.click_arrow("P1FFB", True)
            state["digits"][8] += 1

        def output():
            page.click("#P1Q07")
            state["output"] = 7

        def pick_c1():
            page.pick("P1CHC1", items.index(" 470pF"))
            state["c1"] = " 470pF"

        def series(name, usual=True):
            def go():
                self.choose("parts_series", name)
                state["series"] = name
            return go

        def tolerance(select, key, hundredths):
            def go():
                self.choose(select, self.tolerance_text(hundredths))
                state[key] = hundredths
            return go

        def calibrate(fitted, measured, shown_fitted, shown_measured):
            def go():
                self.type_field("parts_fitted", fitted)
                self.type_field("parts_measured", measured, commit="Tab")
                state["fitted"], state["measured"] = fitted, measured
                self.assertEqual((self.panel()["fitted"], self.panel()["measured"]),
                                 (shown_fitted, shown_measured))
            return go

        def typed_c1(text):
            def go():
                self.type_field("P1CHC1_edit", text)
                state["c1"] = text
            return go

        def zero():
            for d, start in zip(LAYOUT["digits"], list(state["digits"])):
                for _ in range(start):
                    page.click_arrow(d["updown"], False)
            state["digits"] = [0] * 9

        road = [
            ("an arrow", arrow),
            ("an output", output),
            ("a C1 picked", pick_c1),
            ("the series E96: t_R follows it", series("E96")),
            ("E6, the widest tolerance", series("E6")),
            ("E192", series("E192")),
            ("t_R chosen", tolerance("parts_tr1", "tr", 25)),
            ("another series: t_R stays chosen", series("E12")),
            ("t_C", tolerance("parts_tc1", "tc", 1000)),
            ("t_P", tolerance("parts_tp", "tp", 2000)),
            ("calibration", calibrate("27k", "260", "27k", "0000260,00")),
            ("calibration cleared", calibrate("", "", "", "")),
            ("a typed C1 off the list", typed_c1("2,7n")),
            ("R1 under 1 kΩ: no solution", typed_c1("10µF")),
            ("zero frequency", zero),
        ]
        for name, action in road:
            with self.subTest(name):
                action()
                s = state
                answer = self.expected_parts(s["digits"], s["output"], s["c1"], s["series"], s["tr"],
                                             s["tc"], s["tp"], s["fitted"], s["measured"])
                self.assert_page1_panel(self.panel(), answer, s["series"], s["tc"], s["tp"], name)
                self.assertIsNone(self.panel()["message"])

    def test_calibration_fields(self):
        page = self.page
        page.open("#page=1&freq=32768&c1=1nF")
        # name, field, text, commit, what the field shows after (None: refused,
        # the text in use back), with the other field's text
        for name, field, text, commit, shown, other in (
            ("fitted R1 alone: no calibration yet", "parts_fitted", "13 k", "Enter", "13k", ""),
            ("measured frequency: calibrated", "parts_measured", "33000.5", "Tab", "0033000,50",
             "13k"),
            ("a fitted R1 that is no resistance", "parts_fitted", "13x", "Enter", None,
             "0033000,50"),
            ("a fitted R1 beyond the page's range", "parts_fitted", "2G", "Tab", None,
             "0033000,50"),
            ("a frequency with three decimals", "parts_measured", "1,234", "Enter", None, "13k"),
            ("a corrected R1 above 1 MΩ", "parts_fitted", "1G", "Enter", "1,0G", "0033000,50"),
        ):
            with self.subTest(name):
                before = self.panel()[field[6:]]
                self.type_field(field, text, commit)
                shot = self.panel()
                if shown is None:
                    self.assertEqual(shot[field[6:]], before)
                    kind = "r" if field == "parts_fitted" else "f"
                    self.assertEqual(shot["message"], self.core.typed(kind, text)["refusal"])
                else:
                    self.assertEqual(shot[field[6:]], shown)
                    self.assertIsNone(shot["message"])
                fitted = shot["fitted"]
                measured = shot["measured"]
                self.assertEqual(shot["fitted" if field == "parts_measured" else "measured"], other)
                answer = self.expected_parts([0, 0, 3, 2, 7, 6, 8, 0, 0], 0, " 1nF",
                                             fitted=fitted, measured=measured)
                self.assert_page1_panel(shot, answer, "E24", 500, 1000, name)

    def test_the_copy_button_copies_the_table(self):
        origin = self.base.rstrip("/")
        self.browser.send("Browser.grantPermissions", {
            "origin": origin, "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
        self.browser.call("Emulation.setFocusEmulationEnabled", {"enabled": True})
        page = self.page
        page.open("#page=1&freq=1000&sortie=Q4&c1=10nF&serie=E96&tr=0,5")
        page.js("navigator.clipboard.writeText('(vide)')")
        self.click("#parts_copy")
        self.browser.wait_for("navigator.clipboard.readText().then((t) => t !== '(vide)')",
                              timeout=5)
        digits = self.core.ask(["f\t1000"])[0]["digits"]
        answer = self.expected_parts(digits, 4, " 10nF", "E96", 50)
        self.assertEqual(page.js("navigator.clipboard.readText()"), "\n".join(answer["table"]))
        self.assertEqual(len(answer["table"]), 6)
        self.assertEqual(page.js("document.getElementById('parts_copied').textContent"),
                         "Tableau copié.")
        self.assertEqual(page.js("document.getElementById('announce').textContent"),
                         "Tableau copié.")
        # The next change of the table takes the notice away.
        page.click_arrow("P1FFB", True)
        self.assertEqual(page.js("document.getElementById('parts_copied').textContent"), "")
        # No table, nothing to copy.
        page.open("#page=1&freq=0")
        self.assertTrue(self.panel()["copyDisabled"])


class Page2Panel(PanelTest):
    def expected_bands(self, r1, c1, tr="", tc=500, sep=None):
        return self.core.ask(["\t".join(["B", r1, c1, str(tr), str(tc), sep or self.sep])])[0]

    def assert_bands(self, shot, answer, tc, why=""):
        self.assertEqual(shot["page"], 2, why)
        self.assertEqual((shot["tr2"], shot["tc2"]),
                         (self.tolerance_text(answer["tolerance_r"]), self.tolerance_text(tc)), why)
        if answer["reason"]:
            self.assertEqual((shot["bands"], shot["bandsReason"]), (None, answer["reason"]), why)
        else:
            self.assertIsNone(shot["bandsReason"], why)
            self.assertEqual(shot["bands"][1:], [list(p) for p in zip(answer["names"],
                                                                      answer["texts"])], why)
            self.assertEqual(shot["bands"][0], ["Fréquence", "Plage"], why)

    def test_the_panel_follows_page_2(self):
        page = self.page
        page.open()
        page.click_tab(2)
        # Page 2 not yet recomputed: its start texts, with a comma.
        self.assert_bands(self.panel(), self.expected_bands(" 13k", " 1nF", sep=","), 500, "start")
        r1_items = self.core.items("page2Resistors")
        c1_items = self.core.items("page2Capacitors")
        state = {"r1": " 13k", "c1": " 1nF", "tr": "", "tc": 500}

        def pick(box, items, label, key):
            def go():
                page.pick(box, items.index(label))
                state[key] = label
            return go

        def typed_r1(text):
            def go():
                self.type_field("P2CHR1_edit", text, commit="Tab")
                state["r1"] = text
            return go

        def tolerance(select, key, hundredths):
            def go():
                self.choose(select, self.tolerance_text(hundredths))
                state[key] = hundredths
            return go

        for name, action in (
            ("R1 picked", pick("P2CHR1", r1_items, " 1,0M", "r1")),
            ("R1 typed off the list: t_R of E48", typed_r1("12.7k")),
            ("R1 typed off the list: t_R of E192", typed_r1("10,1k")),
            ("t_C chosen", tolerance("parts_tc2", "tc", 100)),
            ("t_R chosen", tolerance("parts_tr2", "tr", 1000)),
            ("R1 changed: t_R stays chosen", pick("P2CHR1", r1_items, " 1,0k", "r1")),
            ("base frequency too high", pick("P2CHC1", c1_items, " 10pF", "c1")),
        ):
            with self.subTest(name):
                action()
                answer = self.expected_bands(state["r1"], state["c1"], state["tr"], state["tc"])
                self.assert_bands(self.panel(), answer, state["tc"], name)
        # Back on page 1, the panel shows page 1's part again, as it was.
        page.click_tab(1)
        self.assert_page1_panel(self.panel(), self.expected_parts(START_DIGITS, 0, START_C1,
                                                                  sep=","), "E24", 500, 1000)


class PanelLinks(PanelTest):
    def test_settings_are_written_into_the_link_and_read_back(self):
        page = self.page
        page.open()
        self.choose("parts_series", "E96")
        want = "#page=1&freq=0032768,00&sortie=base&c1=1nF&serie=E96"
        self.assertEqual(self.wait_hash(want), want)
        self.choose("parts_tc1", self.tolerance_text(1000))
        self.choose("parts_tp", self.tolerance_text(2000))
        self.choose("parts_tr1", self.tolerance_text(50))
        self.type_field("parts_fitted", "12,7k")
        self.type_field("parts_measured", "32100")
        want = ("#page=1&freq=0032768,00&sortie=base&c1=1nF&serie=E96&tr=0,5&tc=10&tp=20"
                "&montee=12,7k&mesuree=0032100,00")
        self.assertEqual(self.wait_hash(want), want)
        settings = ("series", "tr1", "tc1", "tp", "fitted", "measured")
        before = {k: self.panel()[k] for k in settings}
        page.open(want)
        self.assertEqual({k: self.panel()[k] for k in settings}, before)
        # Opened from the link, the page is computed: the browser's separator.
        answer = self.expected_parts(START_DIGITS, 0, START_C1, "E96", 50, 1000, 2000, "12,7k",
                                     "32100")
        self.assert_page1_panel(self.panel(), answer, "E96", 1000, 2000)

        page.click_tab(2)
        self.choose("parts_tr2", self.tolerance_text(100))
        want = "#page=2&r1=13k&c1=1nF&tr=1"
        self.assertEqual(self.wait_hash(want), want)
        page.open(want)
        shot = self.panel()
        self.assertEqual((shot["page"], shot["tr2"], shot["tc2"]), (2, "1 %", "5 %"))

    def test_links_open_with_the_settings(self):
        # name, fragment, page-1 settings (series, t_R, t_C, t_P, fitted, measured)
        for name, fragment, settings in (
            ("the issue's example", "#page=1&serie=E96&tr=1&tc=5", ("E96", 100, 500, 1000, "", "")),
            ("small letters, a point", "#serie=e12&tp=0.5", ("E12", "", 500, 50, "", "")),
            ("a calibration", "#freq=100&c1=100nF&montee=39k&mesuree=101,5",
             ("E24", "", 500, 1000, "39k", "101,5")),
        ):
            with self.subTest(name):
                self.page.open(fragment)
                shot = self.panel()
                self.assertIsNone(self.page.snapshot()["message"])
                link = dict(p.split("=") for p in fragment[1:].split("&"))
                digits = self.core.ask(["f\t" + link.get("freq", "32768")])[0]["digits"]
                c1 = link.get("c1", "1nF")
                answer = self.expected_parts(digits, 0, c1, *settings)
                self.assert_page1_panel(shot, answer, settings[0], settings[2], settings[3], name)

    def test_a_bad_link_leaves_the_panel_at_its_defaults(self):
        self.page.open("#serie=E96&tr=3")
        self.assertIn("« 3 » n'est pas une tolérance des listes : ",
                      self.page.snapshot()["message"])
        self.assert_page1_panel(self.panel(), self.expected_parts(START_DIGITS, 0, START_C1,
                                                                  sep=","), "E24", 500, 1000)


TABLE_NAMES = {1: "Solutions", 2: "Plages des fréquences"}
# What more each says, as the window's dialog says it (its tooltips and
# descriptions): read as the control's description.
DESCRIPTIONS = {
    1: {"parts_fitted": "La résistance R1 montée sur le prototype (« 13k », « 12,7k », « 4k7 »).",
        "parts_measured": "La fréquence mesurée sur le prototype à la sortie choisie, en hertz "
                          "(« 32768 », « 32768,5 »).",
        "parts_table": "Une ligne par solution : les composants, la fréquence à la sortie "
                       "choisie, l'écart à la fréquence voulue et la plage que donnent les "
                       "tolérances."},
    2: {"parts_bands": "Une ligne par fréquence de la page : la fréquence et la plage que "
                       "donnent les tolérances."},
}


class PanelAccess(PanelTest):
    # The panel's controls in keyboard order after each page's own, with the
    # French name each is read by.
    ORDER = {
        1: [("parts_series", "Série des résistances"), ("parts_tr1", "Tolérance de R1"),
            ("parts_tc1", "Tolérance de C1"), ("parts_tp", "Tolérance de l'ajustable"),
            ("parts_fitted", "R1 montée"), ("parts_measured", "Fréquence mesurée"),
            ("parts_copy", "Copier le tableau")],
        2: [("parts_tr2", "Tolérance de R1"), ("parts_tc2", "Tolérance de C1")],
    }

    def ax_node(self, element_id):
        root = self.browser.call("DOM.getDocument", {"depth": 0})["root"]["nodeId"]
        node = self.browser.call("DOM.querySelector", {"nodeId": root,
                                                       "selector": "#" + element_id})["nodeId"]
        return self.browser.call("Accessibility.getPartialAXTree",
                                 {"nodeId": node, "fetchRelatives": False})["nodes"][0]

    def ax(self, element_id):
        found = self.ax_node(element_id)
        return (found.get("role") or {}).get("value"), (found.get("name") or {}).get("value")

    def description(self, element_id):
        return (self.ax_node(element_id).get("description") or {}).get("value")

    def test_every_control_by_the_keyboard_with_its_french_name(self):
        self.browser.call("DOM.enable")
        self.browser.call("Accessibility.enable")
        page = self.page
        for number, last in ((1, LAYOUT["outputButtons"][-1]["button"]), (2, "P2CHR1_edit")):
            with self.subTest(page=number):
                page.open("#page=%d" % number)
                page.click("#" + last)
                seen = []
                for _ in self.ORDER[number]:
                    page.key("Tab")
                    seen.append(page.focused())
                self.assertEqual(seen, [i for i, _ in self.ORDER[number]])
                # Focus scrolled the panel into view.
                x, y, w, h = page.rect("#" + seen[-1])
                self.assertLessEqual(y + h, page.js("innerHeight"))
                for element_id, name in self.ORDER[number]:
                    self.assertEqual(self.ax(element_id)[1], name, element_id)
                table = "parts_table" if number == 1 else "parts_bands"
                self.assertEqual(self.ax(table), ("table", TABLE_NAMES[number]))
                self.assertEqual(self.ax("parts_title"), ("heading", "Composants réels"))
                self.assertEqual(self.ax("parts"), ("region", "Composants réels"))
                for element_id, text in DESCRIPTIONS[number].items():
                    self.assertEqual(self.description(element_id), text, element_id)


class Area(PanelTest):
    def area_png(self):
        x, y, w, h = self.page.rect("#Form1")
        data = self.browser.call("Page.captureScreenshot", {
            "format": "png", "clip": {"x": x, "y": y, "width": w, "height": h, "scale": 1}})
        return (w, h), base64.b64decode(data["data"])

    def test_the_area_is_drawn_as_without_the_panel(self):
        # The same page with the panel and its style sheet taken out: the
        # window's area, pixel for pixel the same, on both pages.
        page = self.page
        for fragment in ("#page=1&freq=1234,56&sortie=Q7&c1=4,7nF&serie=E96",
                         "#page=2&r1=12.7k&c1=10pF"):
            with self.subTest(fragment):
                page.open(fragment)
                size, with_panel = self.area_png()
                self.assertEqual(size, (LAYOUT["form"]["width"], LAYOUT["form"]["height"]))
                page.js("document.getElementById('parts').remove();"
                        "document.querySelector('link[href=\"parts.css\"]').remove(); 0")
                page.js("new Promise((r) => requestAnimationFrame(() => r(0)))")
                # Compared by digest: a difference of two pictures is no text to show.
                size_after, without = self.area_png()
                self.assertEqual(size_after, size)
                self.assertEqual(hashlib.sha256(without).hexdigest(),
                                 hashlib.sha256(with_panel).hexdigest())


if __name__ == "__main__":
    harness.main()
