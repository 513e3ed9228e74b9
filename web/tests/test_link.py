"""Shared links: the shown page's inputs live in the address's fragment,
written after every change and read when the page opens. A fragment the page
cannot take leaves the default inputs and one French message naming the
value, never a broken page."""


import harness
from harness import LAYOUT, ROWS, START_DIGITS, Core

START_TEXTS = {name: ROWS[name]["text"] for name in harness.PAGE1_FIELDS + harness.PAGE2_FIELDS}
START_C1 = ROWS["P1CHC1"]["text"]
START_R1 = ROWS["P2CHR1"]["text"]
START_P2C1 = ROWS["P2CHC1"]["text"]
BUTTON_OF = {b["output"]: b["button"] for b in LAYOUT["outputButtons"]}

# name, fragment, what it sets: page 1 (frequency text for the core to read or
# None, output, C1 label) or page 2 (R1 label, C1 label)
GOOD_LINKS = [
    ("page-1 example", "#page=1&freq=32768,00&sortie=Q4&c1=1nF", (1, "32768,00", 4, " 1nF")),
    ("page-2 example", "#page=2&r1=13k&c1=1nF", (2, " 13k", " 1nF")),
    ("point, no leading zeros", "#page=1&freq=1.5&sortie=Q14&c1=4,7nF", (1, "1.5", 14, " 4,7nF")),
    ("leading zeros", "#page=1&freq=0032768,00", (1, "0032768,00", 0, START_C1)),
    ("micro written u", "#page=1&c1=10uF", (1, None, 0, " 10µF")),
    ("micro sign", "#page=1&c1=10%C2%B5F", (1, None, 0, " 10µF")),
    ("labels with their blank", "#page=2&r1=%201,0M&c1=%2010pF", (2, " 1,0M", " 10pF")),
    ("page alone", "#page=2", (2, START_R1, START_P2C1)),
    ("base output, smallest entry", "#page=1&sortie=base&freq=0,01", (1, "0,01", 0, START_C1)),
    ("no page key", "#freq=610,35&sortie=Q14", (1, "610,35", 14, START_C1)),
    ("values the lists hold, other forms", "#page=2&r1=13000&c1=1n", (2, " 13k", " 1nF")),
    ("keys in any order", "#c1=22nF&sortie=Q7&page=1&freq=100", (1, "100", 7, " 22nF")),
    ("prefix for the decimal mark, output in small letters", "#page=1&c1=4n7&sortie=q7",
     (1, None, 7, " 4,7nF")),
]

# name, fragment, the value the message must quote
BAD_LINKS = [
    ("unknown key", "#foo=1", "foo"),
    ("three decimals", "#page=1&freq=12,345", "12,345"),
    ("ten megahertz", "#freq=10000000", "10000000"),
    ("negative frequency", "#freq=-1", "-1"),
    ("letters for a frequency", "#freq=abc", "abc"),
    ("no output Q11", "#sortie=Q11", "Q11"),
    ("capacitor above the page's range", "#c1=1,5F", "1,5F"),
    ("not a capacitance", "#c1=banane", "banane"),
    ("zero resistance", "#page=2&r1=0", "0"),
    ("resistor below the page's range", "#page=2&r1=0,5", "0,5"),
    ("no page 3", "#page=3", "3"),
    ("key of the other page", "#page=2&freq=100", "freq"),
    ("key without a value", "#freq", "freq"),
    ("key given twice", "#freq=1&freq=2", "freq"),
    ("broken escape", "#c1=%E0%A4%A", "c1=%E0%A4%A"),
    ("markup", "#c1=%3Cimg%20src%3Dx%20onerror%3Dalert(1)%3E", "<img src=x onerror=alert(1)>"),
    ("very long", "#freq=" + "9" * 5000, "9" * 39 + "…"),
    # The real parts panel's keys.
    ("no series E13", "#serie=E13", "E13"),
    ("a tolerance the lists do not hold", "#tr=3", "3"),
    ("not a tolerance", "#page=2&tc=cinq", "cinq"),
    ("the trimmer's tolerance on page 2", "#page=2&tp=10", "tp"),
    ("the series on page 2", "#page=2&serie=E96", "serie"),
    ("a fitted R1 that is no resistance", "#montee=13x", "13x"),
    ("a measured frequency with three decimals", "#mesuree=1,234", "1,234"),
]

# name, fragment, the parser whose accepted forms the message must give, or
# for a value out of the page's range the box ("c" or "r") and the text:
# the message is then the core's refusal of that text typed in the box.
REFUSED_FORMS = [
    ("letters for a frequency", "#freq=abc", "frequency"),
    ("no output Q11", "#sortie=Q11", "output"),
    ("not a capacitance", "#c1=banane", "capacitance"),
    ("zero resistance", "#page=2&r1=0", "resistance"),
    ("a measured frequency in letters", "#mesuree=abc", "frequency"),
    ("capacitor above the page's range", "#c1=1,5F", ("c", "1,5F")),
    ("resistor below the page's range", "#page=2&r1=0,5", ("r", "0,5")),
]

# Values the lists do not hold, within the pages' ranges, open as they would
# typed in their boxes. name, fragment, page, R1 text, C1 text (None: the start
# value), the link written after a change.
OFF_THE_LISTS = [
    ("capacitor off the list", "#c1=1.5nF", 1, None, "1.5nF",
     "#page=1&freq=0032768,01&sortie=base&c1=1,5nF"),
    ("resistor off the list", "#page=2&r1=12.7k", 2, "12.7k", None,
     "#page=2&r1=12,7k&c1=1nF"),
    ("both at their ranges' ends", "#page=2&r1=1G&c1=1p", 2, "1G", "1p",
     "#page=2&r1=1,0G&c1=1pF"),
    ("a value the list holds, written long", "#c1=0.0000000047", 1, None, "0.0000000047",
     "#page=1&freq=0032768,01&sortie=base&c1=4,7nF"),
]


# name, C1 text in the link (percent-encoded), the quote the message must show
HIDDEN_CHARACTERS = [
    ("right-to-left override", "%E2%80%AEeinab", "\\u202eeinab"),
    ("embedding and pop", "a%E2%80%AAb%E2%80%ACc", "a\\u202ab\\u202cc"),
    ("isolates", "%E2%81%A7x%E2%81%A9", "\\u2067x\\u2069"),
    ("zero-width space and joiner", "1%E2%80%8Bn%E2%80%8DF", "1\\u200bn\\u200dF"),
    ("NUL and other controls", "%00%07%1B%7F", "\\x00\\x07\\x1b\\x7f"),
    ("byte order mark", "%EF%BB%BFx", "\\ufeffx"),
    ("line separator", "a%E2%80%A8b", "a\\u2028b"),
    ("tag character", "x%F3%A0%81%81", "x\\U000e0041"),
    ("a right-to-left word, isolated", "%D7%A9%D7%9C%D7%95%D7%9D", "שלום"),
    ("cut after the escapes", "%E2%80%AE" * 10, "\\u202e" * 6 + "…"),
    ("astral letters count once", "%F0%9D%90%80" * 45, "𝐀" * 39 + "…"),
]

# The message's own text, its direction, each isolated part, and where the
# text after the first quote starts against where the quote ends (to the
# right, on the same line, in a left-to-right message).
_MESSAGE_LAYOUT = r"""
(() => {
  const m = document.getElementById("message");
  const bdi = m.querySelector("bdi");
  const after = bdi.nextSibling;
  const range = document.createRange();
  range.setStart(after, 0);
  range.setEnd(after, 2);
  const q = bdi.getBoundingClientRect();
  const a = range.getClientRects()[0];
  return {direction: getComputedStyle(m).direction, bdiDirection: getComputedStyle(bdi).direction,
          quotes: [...m.querySelectorAll("bdi")].map((b) => b.textContent),
          afterStartsRight: a.left >= q.right - 0.5, sameLine: Math.abs(a.top - q.top) < 2};
})()
"""


class Links(harness.BrowserTest):
    def expected_page1(self, digits, output, c1):
        return self.core.ask([Core.page1(digits, output, c1, self.sep)])[0]

    def expected_page2(self, r1, c1):
        return self.core.ask([Core.page2(r1, c1, self.sep)])[0]

    def assert_start_page(self, shot, page_number):
        fields = harness.PAGE1_FIELDS if page_number == 1 else harness.PAGE2_FIELDS
        self.assertEqual({n: shot["fields"][n][0] for n in fields}, {n: START_TEXTS[n] for n in fields})

    def test_good_links_open_computed(self):
        for name, fragment, sets in GOOD_LINKS:
            with self.subTest(name):
                shot = self.page.open(fragment).snapshot()
                self.assertIsNone(shot["message"])
                self.assertEqual(shot["page"], sets[0])
                if sets[0] == 1:
                    _, freq, output, c1 = sets
                    digits = START_DIGITS
                    if freq is not None:
                        digits = self.core.ask(["f\t" + freq])[0]["digits"]
                    self.assert_page1(shot, self.expected_page1(digits, output, c1))
                    self.assertEqual(shot["digits"], [str(d) for d in digits])
                    self.assertEqual(shot["chosen"], [BUTTON_OF[output]])
                    self.assertEqual(shot["combos"]["P1CHC1"], c1)
                    self.assert_start_page(shot, 2)
                else:
                    _, r1, c1 = sets
                    self.assert_page2(shot, self.expected_page2(r1, c1))
                    self.assertEqual((shot["combos"]["P2CHR1"], shot["combos"]["P2CHC1"]), (r1, c1))
                    self.assert_start_page(shot, 1)

    def test_bad_links_show_the_defaults_and_name_the_value(self):
        self.page.open()
        clean = (self.page.rect("#Form1"), self.page.rect("#P1QFBT"))
        for name, fragment, quoted in BAD_LINKS:
            with self.subTest(name):
                shot = self.page.open(fragment).snapshot()
                self.assertEqual(shot["page"], 1)
                self.assert_start_page(shot, 1)
                self.assert_start_page(shot, 2)
                self.assertEqual(shot["digits"], [str(d) for d in START_DIGITS])
                self.assertEqual(shot["chosen"], [BUTTON_OF[0]])
                self.assertEqual(shot["combos"], {"P1CHC1": START_C1, "P2CHC1": START_P2C1,
                                                  "P2CHR1": START_R1})
                self.assertIsNotNone(shot["message"])
                self.assertIn("« %s »" % quoted, shot["message"])
                self.assertTrue(shot["message"].startswith("Lien non valable"), shot["message"])
                # Text, and the quoted value isolated in a <bdi> of its own
                # with nothing but text in it (no markup from the link),
                # below the window's area: no control moves.
                inside = self.page.js(
                    "[...document.querySelectorAll('#message *')].map((e) => [e.tagName,"
                    " e.children.length, e.textContent])")
                self.assertEqual([e[:2] for e in inside], [["BDI", 0]] * len(inside))
                self.assertIn(quoted, [e[2] for e in inside])
                self.assertEqual((self.page.rect("#Form1"), self.page.rect("#P1QFBT")), clean)
                mx, my, mw, mh = self.page.rect("#message")
                ax, ay, aw, ah = clean[0]
                self.assertGreaterEqual(my, ay + ah)

    def test_hidden_characters_are_shown_and_isolated(self):
        for name, text, shown in HIDDEN_CHARACTERS:
            with self.subTest(name):
                message = self.page.open("#c1=" + text).snapshot()["message"]
                self.assertIsNotNone(message)
                self.assertTrue(message.startswith("Lien non valable : « %s » n'est pas une capacité"
                                                   % shown), message)
                self.assertFalse(any(ch in message for ch in "\u202a\u202b\u202c\u202d\u202e"
                                     "\u2066\u2067\u2068\u2069\u200b\u200d\ufeff\u2028\x00"))
                layout = self.page.js(_MESSAGE_LAYOUT)
                self.assertEqual(layout["direction"], "ltr")
                self.assertEqual(layout["quotes"][0], shown)
                self.assertTrue(layout["afterStartsRight"], layout)
                self.assertTrue(layout["sameLine"], layout)
                if name.startswith("a right-to-left word"):
                    self.assertEqual(layout["bdiDirection"], "rtl")

    def test_a_refused_value_is_told_with_the_forms_the_core_accepts(self):
        for name, fragment, parser in REFUSED_FORMS:
            with self.subTest(name):
                message = self.page.open(fragment).snapshot()["message"]
                self.assertIsNotNone(message)
                if isinstance(parser, tuple):
                    refusal = self.core.typed(*parser)["refusal"]
                    self.assertTrue(refusal)
                    self.assertEqual(message, "Lien non valable : %s Valeurs par défaut affichées."
                                     % refusal)
                else:
                    forms = self.core.ask(["F\t" + parser])[0]["forms"]
                    self.assertIn("formes acceptées : %s." % forms, message)

    def test_values_off_the_lists_open_computed(self):
        for name, fragment, page_number, r1, c1, written in OFF_THE_LISTS:
            with self.subTest(name):
                shot = self.page.open(fragment).snapshot()
                self.assertIsNone(shot["message"])
                self.assertEqual(shot["page"], page_number)
                if page_number == 1:
                    answer = self.core.ask([Core.page1_typed(START_DIGITS, 0, c1, self.sep)])[0]
                    self.assert_page1(shot, answer)
                    self.assertEqual(shot["combos"]["P1CHC1"], self.core.typed("c", c1)["label"])
                    self.page.click_arrow("P1FFB", True)
                else:
                    answer = self.core.ask([Core.page2_typed(r1 or START_R1, c1 or START_P2C1,
                                                             self.sep)])[0]
                    self.assert_page2(shot, answer)
                    self.assertEqual(
                        (shot["combos"]["P2CHR1"], shot["combos"]["P2CHC1"]),
                        (self.core.typed("r", r1 or START_R1)["label"],
                         self.core.typed("c", c1 or START_P2C1)["label"]))
                    self.page.click_tab(1)
                    self.page.click_tab(2)
                self.assertEqual(self.wait_hash(written), written)

    def test_first_change_clears_the_message_and_writes_a_good_link(self):
        self.page.open("#freq=abc")
        self.assertIsNotNone(self.page.snapshot()["message"])
        self.page.click_arrow("P1FFB", True)
        self.assertEqual(self.wait_hash("#page=1&freq=0032768,01&sortie=base&c1=1nF"),
                         "#page=1&freq=0032768,01&sortie=base&c1=1nF")
        self.assertIsNone(self.page.snapshot()["message"])

    def test_changes_write_the_link_and_a_reload_restores_them(self):
        page = self.page
        page.open()
        self.assertEqual(page.js("location.hash"), "")
        page.click_arrow("P1FFB", True)
        self.assertEqual(self.wait_hash("#page=1&freq=0032768,01&sortie=base&c1=1nF"),
                         "#page=1&freq=0032768,01&sortie=base&c1=1nF")
        page.click("#P1Q04")
        page.pick("P1CHC1", self.core.items("page1Capacitors").index(" 4,7nF"))
        for _ in range(3):
            page.click_arrow("P1FF1", True)
        want = "#page=1&freq=3032768,01&sortie=Q4&c1=4,7nF"
        self.assertEqual(self.wait_hash(want), want)
        page.reload()
        shot = page.snapshot()
        self.assertEqual(shot["page"], 1)
        self.assert_page1(shot, self.expected_page1([3, 0, 3, 2, 7, 6, 8, 0, 1], 4, " 4,7nF"))
        self.assertEqual(shot["chosen"], ["P1Q04"])

        page.click_tab(2)
        self.assertEqual(self.wait_hash("#page=2&r1=13k&c1=1nF"), "#page=2&r1=13k&c1=1nF")
        page.pick("P2CHR1", self.core.items("page2Resistors").index(" 1,0M"))
        page.pick("P2CHC1", self.core.items("page2Capacitors").index(" 10µF"))
        self.assertEqual(self.wait_hash("#page=2&r1=1,0M&c1=10uF"), "#page=2&r1=1,0M&c1=10uF")
        page.reload()
        shot = page.snapshot()
        self.assertEqual(shot["page"], 2)
        self.assert_page2(shot, self.expected_page2(" 1,0M", " 10µF"))
        self.assertEqual((shot["combos"]["P2CHR1"], shot["combos"]["P2CHC1"]), (" 1,0M", " 10µF"))

    def test_every_label_goes_through_a_link(self):
        # Each link written after two picks is opened, and the page it opens
        # takes the next two picks: every R1 label, and every C1 label on the way.
        page = self.page
        r1_list = self.core.items("page2Resistors")
        c1_list = self.core.items("page2Capacitors")
        page.open("#page=2")
        for n, r1 in enumerate(i for i in r1_list if i.strip()):
            c1 = c1_list[n % len(c1_list)]
            with self.subTest(r1=r1, c1=c1):
                page.pick("P2CHR1", r1_list.index(r1))
                page.pick("P2CHC1", c1_list.index(c1))
                want = "#page=2&r1=%s&c1=%s" % (r1.strip(), c1.strip().replace("µ", "u"))
                self.assertEqual(self.wait_hash(want), want)
                shot = page.open(want).snapshot()
                self.assert_page2(shot, self.expected_page2(r1, c1))
                self.assertEqual((shot["combos"]["P2CHR1"], shot["combos"]["P2CHC1"]), (r1, c1))
        p1_list = self.core.items("page1Capacitors")
        page.open()
        for c1, written in ((" 10pF", "10pF"), (" 4,7nF", "4,7nF"), (" 10µF", "10uF")):
            with self.subTest(page1_c1=c1):
                page.pick("P1CHC1", p1_list.index(c1))
                want = "#page=1&freq=0032768,00&sortie=base&c1=" + written
                self.assertEqual(self.wait_hash(want), want)
                shot = page.open(want).snapshot()
                self.assert_page1(shot, self.expected_page1(START_DIGITS, 0, c1))
                self.assertEqual(shot["combos"]["P1CHC1"], c1)

    def test_a_fragment_edited_in_the_address_is_a_new_link(self):
        page = self.page
        page.open("#page=1&freq=100")
        mark = self.browser.mark()
        # Same document, new fragment: what typing it in the address bar does.
        self.browser.call("Page.navigate", {"url": page.js("location.href.split('#')[0]") +
                                            "#page=2&r1=22k"})
        self.browser.wait_event("Page.loadEventFired", mark)
        self.browser.wait_for("document.readyState === 'complete' && "
                              "!document.getElementById('P2page2').hidden")
        shot = page.snapshot()
        self.assert_page2(shot, self.expected_page2(" 22k", START_P2C1))
        self.assert_start_page(shot, 1)


if __name__ == "__main__":
    harness.main()
