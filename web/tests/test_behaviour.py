"""The page behaves as the window does: held arrows repeat, presses at the
limits do nothing, tooltips follow each recompute, the keyboard reaches the
same controls in the same order, switching pages changes no text, and
assistive technologies read the window's French names. Typed values are
test_typed.py's."""

import json
import time

import harness
from harness import LAYOUT, ROWS, START_DIGITS, Core

START_TEXTS = {name: ROWS[name]["text"] for name in harness.PAGE1_FIELDS + harness.PAGE2_FIELDS}
OUTPUT_OF = {b["button"]: b["output"] for b in LAYOUT["outputButtons"]}


def texts(shot, fields):
    return {name: shot["fields"][name][0] for name in fields}


class Arrows(harness.BrowserTest):
    def setUp(self):
        super().setUp()
        self.page.open()

    def digit(self, index):
        return int(self.page.js("document.getElementById(%s).textContent"
                                % json.dumps(LAYOUT["digits"][index]["label"])))

    def hold(self, updown, up, seconds):
        x, y = self.page.centre("#%s .%s" % (updown, "up" if up else "down"))
        self.browser.press(x, y)
        time.sleep(seconds)
        self.browser.release(x, y)

    def expected(self, digits, output=0, c1=ROWS["P1CHC1"]["text"]):
        return self.core.ask([Core.page1(digits, output, c1, self.sep)])[0]

    def test_one_click_is_one_step(self):
        self.page.click_arrow("P1FFB", True)
        digits = list(START_DIGITS)
        digits[8] += 1
        shot = self.page.snapshot()
        self.assertEqual(shot["digits"], [str(d) for d in digits])
        self.assert_page1(shot, self.expected(digits))

    def test_held_arrows_repeat_to_the_limit(self):
        # name, digit, up, seconds held, digit reached
        for name, index, up, seconds, reached in (
            ("hundredths up from 0", 8, True, 2.5, 9),
            ("hundreds down from 7", 4, False, 2.5, 0),
        ):
            with self.subTest(name):
                self.page.open()
                self.hold(LAYOUT["digits"][index]["updown"], up, seconds)
                digits = list(START_DIGITS)
                digits[index] = reached
                shot = self.page.snapshot()
                self.assertEqual(shot["digits"], [str(d) for d in digits])
                self.assert_page1(shot, self.expected(digits))

    def test_release_stops_the_repeat(self):
        # From 0, the ninth step comes a second after the press at the
        # earliest: released after half of that, the digit stops short of 9.
        self.hold("P1FF1", True, 0.5)
        at_release = self.digit(0)
        time.sleep(0.5)
        self.assertEqual(self.digit(0), at_release)
        self.assertGreaterEqual(at_release, 1)
        self.assertLess(at_release, 9)

    def test_press_at_the_limit_changes_nothing(self):
        self.hold("P1FF1", False, 0.8)
        shot = self.page.snapshot()
        self.assertEqual(shot["digits"], [str(d) for d in START_DIGITS])
        self.assertEqual(texts(shot, START_TEXTS), START_TEXTS)
        self.assertEqual(shot["hash"], "")

    def test_the_wheel_steps_a_digit(self):
        # name, up-down, wheel turns (pixels, negative away from the user), digit reached
        for name, updown, turns, reached in (
            ("one notch up", "P1FF4", [-100], 3),
            ("two notches down", "P1FF4", [120, 53], 0),
            ("at the limit", "P1FF1", [100], 0),
            ("touchpad, small moves gather", "P1FF6", [-30, -30, -30, -30], 7),
            ("touchpad, turning back drops them", "P1FF6", [-35, -35, 30, -35, -35], 6),
        ):
            with self.subTest(name):
                self.page.open()
                x, y = self.page.centre("#" + updown)
                for dy in turns:
                    self.browser.wheel(x, y, dy)
                index = [d["updown"] for d in LAYOUT["digits"]].index(updown)
                self.page.js("new Promise((r) => requestAnimationFrame(() => r(0)))")
                self.assertEqual(self.digit(index), reached)
                digits = list(START_DIGITS)
                digits[index] = reached
                shot = self.page.snapshot()
                if digits != START_DIGITS:
                    self.assert_page1(shot, self.expected(digits))
                else:
                    self.assertEqual(texts(shot, START_TEXTS), START_TEXTS)
                # The page itself does not scroll.
                self.assertEqual(self.page.js("window.scrollY"), 0)

    def test_arrows_never_take_the_focus(self):
        before = self.page.focused()
        self.page.click_arrow("P1FF4", True)
        self.page.click_arrow("P1FF4", False)
        self.assertEqual(self.page.focused(), before)


def downs_to_zero():
    return [("arrow", d["updown"], False) for d, start in zip(LAYOUT["digits"], START_DIGITS)
            for _ in range(start)]


class Tooltips(harness.BrowserTest):
    # name, road, page-1 inputs reached (digits, output, C1) or None for page 2's (R1, C1),
    # and whether the page has recomputed
    CASES = [
        ("start", [], (START_DIGITS, 0, " 1nF"), False),
        ("base frequency too high", [("click", "P1Q14")], (START_DIGITS, 14, " 1nF"), True),
        ("zero frequency", downs_to_zero(), ([0] * 9, 0, " 1nF"), True),
        ("R1 too low", [("pick", "P1CHC1", " 10µF")], (START_DIGITS, 0, " 10µF"), True),
        ("page 2 at start", [("tab", 2)], (" 13k", " 1nF"), False),
        ("page 2 too high", [("tab", 2), ("pick", "P2CHR1", " 1,0k"), ("pick", "P2CHC1", " 10pF")],
         (" 1,0k", " 10pF"), True),
    ]

    def test_tooltips_follow_the_results(self):
        for name, road, inputs, computed in self.CASES:
            with self.subTest(name):
                page = self.page
                page.open()
                for step in road:
                    if step[0] == "click":
                        page.click("#" + step[1])
                    elif step[0] == "arrow":
                        page.click_arrow(step[1], step[2])
                    elif step[0] == "tab":
                        page.click_tab(step[1])
                    else:
                        page.pick(step[1], self.core.items(ROWS[step[1]]["list"]).index(step[2]))
                # Until a first recompute the start texts are shown, and the
                # tooltips are those of the start texts: written with a comma.
                sep = self.sep if computed else ","
                shot = page.snapshot()
                if len(inputs) == 3:
                    answer = self.core.ask([Core.page1(inputs[0], inputs[1], inputs[2], sep)])[0]
                    self.assert_page1(shot, answer)
                    tips = [shot["fields"][n][1] for n in ["P1QFBT"] + LAYOUT["page1OutputFields"]]
                else:
                    answer = self.core.ask([Core.page2(inputs[0], inputs[1], sep)])[0]
                    self.assert_page2(shot, answer)
                    tips = [shot["fields"][n][1] for n in ["P2RESF"] + LAYOUT["page2OutputFields"]]
                # A field that shows a message has no tooltip at all.
                for tip, period in zip(tips, answer["periods"]):
                    self.assertEqual(tip, period if period else None)


class Keyboard(harness.BrowserTest):
    def setUp(self):
        super().setUp()
        self.page.open()

    def tabs(self, count):
        seen = []
        for _ in range(count):
            self.page.key("Tab")
            seen.append(self.page.focused())
        return seen

    def test_focus_starts_on_the_tabs_and_follows_the_window_order(self):
        self.assertEqual(self.page.focused(), "P1page1_tab")
        order = ["P1CHC1_edit"] + [b["button"] for b in LAYOUT["outputButtons"]]
        self.assertEqual(self.tabs(len(order)), order)

    def test_arrow_keys_switch_pages_and_page_2_has_its_own_order(self):
        start = self.page.snapshot()
        self.page.key("ArrowRight")
        shot = self.page.snapshot()
        self.assertEqual(shot["page"], 2)
        self.assertEqual(self.page.focused(), "P2page2_tab")
        self.assertEqual(texts(shot, START_TEXTS), texts(start, START_TEXTS))
        self.assertEqual(self.tabs(2), ["P2CHC1_edit", "P2CHR1_edit"])
        self.page.click("#P2page2_tab")
        self.page.key("ArrowLeft")
        self.assertEqual(self.page.snapshot()["page"], 1)
        self.assertEqual(self.page.focused(), "P1page1_tab")

    def test_keys_press_the_focused_output_button(self):
        # name, Tab presses from the tabs, key
        for name, presses, key in (("Enter on P1Q04", 2, "Enter"), ("Enter on P1Q07", 5, "Enter"),
                                   ("Space on P1Q14", 11, " ")):
            with self.subTest(name):
                self.page.open()
                target = self.tabs(presses)[-1]
                self.page.key(key)
                shot = self.page.snapshot()
                self.assertEqual(shot["chosen"], [target])
                answer = self.core.ask([Core.page1(START_DIGITS, OUTPUT_OF[target], " 1nF", self.sep)])[0]
                self.assert_page1(shot, answer)

    def test_escape_changes_nothing(self):
        self.page.key("Escape")
        self.tabs(3)
        self.assertEqual(self.page.focused(), "P1Q05")
        self.page.key("Escape")
        shot = self.page.snapshot()
        self.assertEqual(texts(shot, START_TEXTS), START_TEXTS)
        self.assertEqual(shot["chosen"], ["P1QFB"])

    def test_list_keys(self):
        items = self.core.items("page1Capacitors")
        page = self.page
        self.tabs(1)
        # Closed: the arrow keys pick the next and the previous item at once.
        # name, keys, item picked
        for name, keys, picked in (
            ("down from no selection", [("ArrowDown",)], 0),
            ("down again", [("ArrowDown",)], 1),
            ("open, two down, Enter", [("ArrowDown", ("Alt",)), ("ArrowDown",), ("ArrowDown",),
                                      ("Enter",)], 3),
            ("open with F4, Escape", [("F4",), ("ArrowDown",), ("Escape",)], 3),
            ("up", [("ArrowUp",)], 2),
        ):
            with self.subTest(name):
                for key in keys:
                    page.key(*key)
                self.assertFalse(page.list_open("P1CHC1"))
                shot = page.snapshot()
                self.assertEqual(shot["combos"]["P1CHC1"], items[picked])
                answer = self.core.ask([Core.page1(START_DIGITS, 0, items[picked], self.sep)])[0]
                self.assert_page1(shot, answer)
        page.key("ArrowDown", ("Alt",))
        self.assertTrue(page.list_open("P1CHC1"))
        self.assertEqual(page.js("document.getElementById('P1CHC1_edit').getAttribute('aria-expanded')"), "true")
        self.assertEqual(page.js("document.getElementById('P1CHC1_edit').getAttribute('aria-activedescendant')"),
                         "P1CHC1_item2")
        page.key("Tab")
        self.assertFalse(page.list_open("P1CHC1"))
        self.assertEqual(page.focused(), "P1Q04")


class DigitKeys(harness.BrowserTest):
    # name, road before the keys, keys (each with Ctrl), digit index stepped
    # and by how much, where the cursor is drawn after
    CASES = [
        ("Ctrl+Up steps the units first", [], ["ArrowUp"], (6, +1), 6),
        ("Ctrl+Left twice, Ctrl+Down", [], ["ArrowLeft", "ArrowLeft", "ArrowDown"], (4, -1), 4),
        ("the cursor stops at the last digit", [], ["ArrowRight"] * 4 + ["ArrowUp"], (8, +1), 8),
        ("in the list's text, Ctrl+Left moves by words", [("click", "#P1CHC1_edit")],
         ["ArrowLeft", "ArrowUp"], (6, +1), 6),
        ("moves alone step nothing", [], ["ArrowLeft"], None, 5),
    ]

    def test_digit_keys(self):
        for name, road, keys, stepped, cursor in self.CASES:
            with self.subTest(name):
                page = self.page
                page.open()
                for step in road:
                    page.click(step[1])
                for key in keys:
                    page.key(key, ("Control",))
                digits = list(START_DIGITS)
                if stepped:
                    digits[stepped[0]] += stepped[1]
                shot = page.snapshot()
                self.assertEqual(shot["digits"], [str(d) for d in digits])
                if stepped:
                    self.assert_page1(shot, self.core.ask([Core.page1(digits, 0, " 1nF", self.sep)])[0])
                self.assertEqual(shot["combos"]["P1CHC1"], ROWS["P1CHC1"]["text"])
                # Drawn as selected text: the cursor's digit alone on a ground of its own.
                grounds = page.js("%s.map((d) => getComputedStyle(document.getElementById(d.label))"
                                  ".backgroundColor)" % json.dumps(LAYOUT["digits"]))
                marked = [i for i, g in enumerate(grounds) if g != "rgba(0, 0, 0, 0)"]
                self.assertEqual(marked, [cursor])

    def test_no_digit_keys_on_page_2(self):
        page = self.page
        page.open()
        page.click_tab(2)
        page.key("ArrowUp", ("Control",))
        page.click_tab(1)
        shot = page.snapshot()
        self.assertEqual(shot["digits"], [str(d) for d in START_DIGITS])
        self.assertEqual(texts(shot, START_TEXTS), START_TEXTS)


class PageSwitch(harness.BrowserTest):
    # Texts of both pages, and the tooltips of the shown page (a hidden
    # page's fields cannot be pointed at).
    def test_switching_pages_changes_no_text(self):
        page = self.page
        page.open()
        start = page.snapshot()
        page.click_tab(2)
        on_page2 = page.snapshot()
        self.assertEqual(texts(on_page2, START_TEXTS), texts(start, START_TEXTS))
        self.assert_page2(on_page2, self.core.ask([Core.page2(" 13k", " 1nF", ",")])[0])
        page.click_tab(1)
        self.assertEqual(page.snapshot()["fields"], start["fields"])
        page.click_arrow("P1FF4", True)
        computed = page.snapshot()
        page.click_tab(2)
        shot = page.snapshot()
        self.assertEqual(shot["page"], 2)
        self.assertEqual(texts(shot, START_TEXTS), texts(computed, START_TEXTS))
        self.assertEqual({n: shot["fields"][n] for n in harness.PAGE2_FIELDS},
                         {n: on_page2["fields"][n] for n in harness.PAGE2_FIELDS})


class ScreenReaderNames(harness.BrowserTest):
    ROLES = {"Page": "tab", "ComboBox": "combobox", "BitButton": "radio", "Picture": "image",
             "StaticText": "group", "UpDown": "spinbutton"}

    def ax(self, selector):
        root = self.browser.call("DOM.getDocument", {"depth": 0})["root"]["nodeId"]
        node = self.browser.call("DOM.querySelector", {"nodeId": root, "selector": selector})["nodeId"]
        found = self.browser.call("Accessibility.getPartialAXTree",
                                  {"nodeId": node, "fetchRelatives": False})["nodes"][0]
        value = lambda key: (found.get(key) or {}).get("value", "")
        return value("role"), value("name"), value("description")

    def ax_value(self, selector):
        root = self.browser.call("DOM.getDocument", {"depth": 0})["root"]["nodeId"]
        node = self.browser.call("DOM.querySelector", {"nodeId": root, "selector": selector})["nodeId"]
        found = self.browser.call("Accessibility.getPartialAXTree",
                                  {"nodeId": node, "fetchRelatives": False})["nodes"][0]
        return str((found.get("value") or {}).get("value", ""))

    def test_an_up_down_tells_its_position(self):
        self.browser.call("DOM.enable")
        self.browser.call("Accessibility.enable")
        self.page.open()
        self.page.click_arrow("P1FF3", True)
        self.assertEqual(self.ax_value("#P1FF3"), "4")

    def test_every_control_has_its_french_name(self):
        self.browser.call("DOM.enable")
        self.browser.call("Accessibility.enable")
        self.page.open()
        for row in LAYOUT["controls"]:
            a = row.get("a11y")
            name = row["name"]
            if row["kind"] in self.ROLES:
                # Every control a user reads or uses has a name of its own.
                self.assertTrue(a and a.get("name"), "%s has no accessible name" % name)
            if not a:
                continue
            with self.subTest(name):
                if row["kind"] in ("Page", "ComboBox"):
                    selector = "#%s_%s" % (name, "tab" if row["kind"] == "Page" else "edit")
                else:
                    selector = "#" + name
                if row["kind"] != "Page" and row["parent"] in ("P2page2", "P2plan1", "P2plan2", "P2plan3"):
                    self.page.click_tab(2)
                role, label, description = self.ax(selector)
                self.assertEqual(role, self.ROLES[row["kind"]])
                self.assertEqual(label, a["name"])
                if row["kind"] == "Picture":
                    self.assertEqual(description, a["description"])
                if row["kind"] == "UpDown":
                    self.assertEqual(self.ax_value("#" + name), str(row["start"]))
                    self.assertEqual(self.ax("#%s .up" % name)[:2], ("button", a["up"]))
                    self.assertEqual(self.ax("#%s .down" % name)[:2], ("button", a["down"]))
                if row["kind"] == "BitButton":
                    chosen = OUTPUT_OF[name] == 0
                    self.assertEqual(description, LAYOUT["chosenOutput"] if chosen else LAYOUT["notChosenOutput"])
                self.page.click_tab(1)

    def test_the_chosen_output_says_so(self):
        self.browser.call("DOM.enable")
        self.browser.call("Accessibility.enable")
        self.page.open()
        self.page.click("#P1Q12")
        self.assertEqual(self.ax("#P1Q12")[2], LAYOUT["chosenOutput"])
        self.assertEqual(self.ax("#P1QFB")[2], LAYOUT["notChosenOutput"])


if __name__ == "__main__":
    harness.main()
