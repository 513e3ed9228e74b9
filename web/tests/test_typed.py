"""Values typed into the three lists' boxes. While the text is typed nothing
is read; committed (Enter, or the box left by Tab or by a click elsewhere)
the core reads it as the command line reads its values. Within the page's
range (C1 1 pF to 1 F, R1 1 Ω to 1 GΩ) the value is used whether the list
holds it or not: the box shows its label, the list's item is the selected
one when the list holds it, and the results, tooltips, copied lines and link
are the native core's for that value. Refused, or out of range, the box goes
back to the label in use, the message line says the core's refusal, and
nothing else changes. Both pages, by real key and mouse events."""

import time

import harness
from harness import ROWS, START_DIGITS, Core

START_TEXTS = {name: ROWS[name]["text"] for name in harness.PAGE1_FIELDS + harness.PAGE2_FIELDS}
KIND = {"P1CHC1": "c", "P2CHC1": "c", "P2CHR1": "r"}
# Where a click leaves the box: a fixed label of the box's page.
ELSEWHERE = {1: "#P1texte4", 2: "#P2texte3"}

# name, box, text typed, how it is committed
CASES = [
    # Accepted: within the range, on the list or not.
    ("C1, a listed value in another form, Enter", "P1CHC1", "4n7", "Enter"),
    ("C1, off the list, Tab", "P1CHC1", "15n", "Tab"),
    ("C1, blanks round it and a unit, a click elsewhere", "P1CHC1", " 2,2 µF ", "click"),
    ("C1, the top of its range, Enter", "P1CHC1", "1F", "Enter"),
    ("page 2 C1, the bottom of its range, Tab", "P2CHC1", "1p", "Tab"),
    ("R1, off the list, Enter", "P2CHR1", "12.7k", "Enter"),
    ("R1, a listed value written 4K7, a click elsewhere", "P2CHR1", "4K7", "click"),
    ("R1, the top of its range, Tab", "P2CHR1", "1G", "Tab"),
    # Refused: no value, or out of range.
    ("C1, not a capacitance, Enter", "P1CHC1", "4,7x", "Enter"),
    ("C1, above its range, Tab", "P1CHC1", "2F", "Tab"),
    ("C1, below its range, a click elsewhere", "P1CHC1", "0,5p", "click"),
    ("page 2 C1, markup, Enter", "P2CHC1", "<b>1n</b>", "Enter"),
    ("page 2 C1, nothing at all, Tab", "P2CHC1", "", "Tab"),
    ("R1, above its range, Enter", "P2CHR1", "2G", "Enter"),
    ("R1, a sign, a click elsewhere", "P2CHR1", "-13k", "click"),
]


def page_of(box):
    return 1 if box == "P1CHC1" else 2


def texts(shot):
    return {name: shot["fields"][name][0] for name in START_TEXTS}


class TypedValues(harness.BrowserTest):
    def type_into(self, box, text):
        """The box's text replaced by typing, as a user does: a click in it,
        Ctrl+A, Delete, then one key per character."""
        self.page.click("#%s_edit" % box)
        self.page.key("a", ("Control",))
        self.page.key("Delete")
        self.browser.type_text(text)

    def commit(self, box, how):
        if how == "click":
            self.page.click(ELSEWHERE[page_of(box)])
        else:
            self.page.key(how)

    def expected(self, box, text):
        """The native core's page for the value the text gives in the box,
        the other inputs at their start values."""
        if box == "P1CHC1":
            return self.core.ask([Core.page1_typed(START_DIGITS, 0, text, self.sep)])[0]
        if box == "P2CHR1":
            return self.core.ask([Core.page2_typed(text, ROWS["P2CHC1"]["text"], self.sep)])[0]
        return self.core.ask([Core.page2_typed(ROWS["P2CHR1"]["text"], text, self.sep)])[0]

    def expected_link(self, box, reading):
        value = reading["text"].replace("µ", "u")
        if box == "P1CHC1":
            return "#page=1&freq=0032768,00&sortie=base&c1=" + value
        if box == "P2CHR1":
            return "#page=2&r1=%s&c1=1nF" % value
        return "#page=2&r1=13k&c1=" + value

    def test_committed_texts(self):
        for name, box, text, how in CASES:
            with self.subTest(name):
                page = self.page
                page.open()
                if page_of(box) == 2:
                    page.click_tab(2)
                before = self.wait_hash("#page=2&r1=13k&c1=1nF" if page_of(box) == 2 else "")
                start = page.snapshot()
                area = page.rect("#Form1")
                self.type_into(box, text)

                # Typed, not committed: nothing read, nothing recomputed.
                time.sleep(0.2)
                typing = page.snapshot()
                self.assertEqual(typing["combos"][box], text)
                self.assertEqual(typing["fields"], start["fields"])
                self.assertEqual(typing["hash"], before)
                self.assertIsNone(typing["message"])

                self.commit(box, how)
                reading = self.core.typed(KIND[box], text)
                if reading["bits"] is not None:
                    self.assertEqual(self.wait_hash(self.expected_link(box, reading)),
                                     self.expected_link(box, reading))
                    shot = page.snapshot()
                    self.assertEqual(shot["combos"][box], reading["label"])
                    self.assertIsNone(shot["message"])
                    if box == "P1CHC1":
                        self.assert_page1(shot, self.expected(box, text))
                    else:
                        self.assert_page2(shot, self.expected(box, text))
                else:
                    self.assertTrue(reading["refusal"])
                    shot = page.snapshot()
                    self.assertEqual(shot["combos"][box], ROWS[box]["text"])
                    self.assertEqual(shot["message"], reading["refusal"])
                    # Nothing else changed: every text, every tooltip, the
                    # other boxes and the link.
                    self.assertEqual(shot["fields"], start["fields"])
                    self.assertEqual(texts(shot), START_TEXTS)
                    others = {k: v for k, v in shot["combos"].items() if k != box}
                    self.assertEqual(others, {k: ROWS[k]["text"] for k in others})
                    time.sleep(0.15)
                    self.assertEqual(page.js("location.hash"), before)
                # The message line is below the window's area, which stays put.
                self.assertEqual(page.rect("#Form1"), area)

    def test_the_list_item_of_a_typed_value_is_the_selected_one(self):
        # name, box, text, the item the closed list's Down key picks after it
        items = {"P1CHC1": self.core.items("page1Capacitors"),
                 "P2CHR1": self.core.items("page2Resistors")}
        for name, box, text, after in (
            ("C1 held by the list", "P1CHC1", "4n7", " 5,6nF"),
            ("R1 held by the list, in ohms", "P2CHR1", "12000", " 13k"),
            ("C1 off the list: no item selected", "P1CHC1", "15n", items["P1CHC1"][0]),
        ):
            with self.subTest(name):
                page = self.page
                page.open()
                if page_of(box) == 2:
                    page.click_tab(2)
                self.type_into(box, text)
                page.key("Enter")
                label = self.core.typed(KIND[box], text)["label"]
                # Opened, the list shows the selected item, or the first.
                page.key("ArrowDown", ("Alt",))
                held = items[box].index(label) if label in items[box] else 0
                self.assertEqual(page.js("document.getElementById('%s_edit')"
                                         ".getAttribute('aria-activedescendant')" % box),
                                 "%s_item%d" % (box, held))
                page.key("Escape")
                page.key("ArrowDown")
                shot = page.snapshot()
                self.assertEqual(shot["combos"][box], after)
                if box == "P1CHC1":
                    self.assert_page1(shot, self.core.ask(
                        [Core.page1(START_DIGITS, 0, after, self.sep)])[0])
                else:
                    self.assert_page2(shot, self.core.ask(
                        [Core.page2(after, ROWS["P2CHC1"]["text"], self.sep)])[0])

    def test_a_pick_after_typing_drops_the_text(self):
        page = self.page
        page.open()
        items = self.core.items("page1Capacitors")
        self.type_into("P1CHC1", "15n")
        page.pick("P1CHC1", items.index(" 22nF"))
        page.key("Tab")
        shot = page.snapshot()
        self.assertEqual(shot["combos"]["P1CHC1"], " 22nF")
        self.assertIsNone(shot["message"])
        self.assert_page1(shot, self.core.ask([Core.page1(START_DIGITS, 0, " 22nF", self.sep)])[0])

    def test_a_refusal_stays_when_another_control_is_used(self):
        # The box left by a click on an output button: the text is refused
        # and the output chosen; the message stays until a list takes a value.
        page = self.page
        page.open()
        self.type_into("P1CHC1", "4,7x")
        page.click("#P1Q04")
        shot = page.snapshot()
        self.assertEqual(shot["message"], self.core.typed("c", "4,7x")["refusal"])
        self.assertEqual(shot["chosen"], ["P1Q04"])
        self.assertEqual(shot["combos"]["P1CHC1"], " 1nF")
        self.assert_page1(shot, self.core.ask([Core.page1(START_DIGITS, 4, " 1nF", self.sep)])[0])
        page.click_arrow("P1FFB", True)
        self.assertIsNotNone(page.snapshot()["message"])
        page.pick("P1CHC1", self.core.items("page1Capacitors").index(" 10nF"))
        self.assertIsNone(page.snapshot()["message"])

    def test_the_quote_of_a_refused_text_is_isolated(self):
        # A right-to-left override typed in the box shows as its escape, in
        # a <bdi> of its own, as a link's value does.
        page = self.page
        page.open()
        self.type_into("P1CHC1", "\u202e4,7x")
        page.key("Enter")
        shot = page.snapshot()
        self.assertEqual(shot["message"], self.core.typed("c", "\u202e4,7x")["refusal"])
        self.assertNotIn("\u202e", shot["message"])
        self.assertEqual(page.js("[...document.querySelectorAll('#message bdi')]"
                                 ".map((b) => b.textContent)"), ["\\u202e4,7x"])

    def test_the_typed_value_is_copied_and_linked(self):
        origin = self.base.rstrip("/")
        self.browser.send("Browser.grantPermissions", {
            "origin": origin, "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
        self.browser.call("Emulation.setFocusEmulationEnabled", {"enabled": True})
        page = self.page
        page.open()
        self.type_into("P1CHC1", "15n")
        page.key("Enter")
        page.click("#P1texte4")
        page.js("navigator.clipboard.writeText('(vide)')")
        page.key("C", ("Control", "Shift"))
        self.browser.wait_for("navigator.clipboard.readText().then((t) => t !== '(vide)')",
                              timeout=5)
        want = self.core.ask([Core.page1_typed(START_DIGITS, 0, "15n", self.sep)])[0]["copy"]
        self.assertEqual(page.js("navigator.clipboard.readText()"), want)
        # The link written opens the page with the same value.
        link = self.wait_hash("#page=1&freq=0032768,00&sortie=base&c1=15nF")
        self.assertEqual(link, "#page=1&freq=0032768,00&sortie=base&c1=15nF")
        shot = page.open(link).snapshot()
        self.assertEqual(shot["combos"]["P1CHC1"], " 15nF")
        self.assert_page1(shot, self.core.ask([Core.page1_typed(START_DIGITS, 0, "15n",
                                                                self.sep)])[0])


if __name__ == "__main__":
    harness.main()
