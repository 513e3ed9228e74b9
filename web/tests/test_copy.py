"""« Copier les résultats » and « Copier le lien »: the menu of a right click
and Ctrl+Shift+C in the designed window, buttons in the narrow layout; the
clipboard read back in the browser holds the window's lines (from the native
core) or the link, which reopens the page as it was. Without the Clipboard
API the old way of copying does it."""

import harness
from harness import START_DIGITS, Core

PHONE = (390, 844, 3)


class CopyBase(harness.BrowserTest):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        origin = cls.base.rstrip("/")
        cls.browser.send("Browser.grantPermissions", {
            "origin": origin, "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
        cls.browser.call("Emulation.setFocusEmulationEnabled", {"enabled": True})

    def clipboard(self):
        return self.page.js("navigator.clipboard.readText()")

    def clear(self):
        self.page.js("navigator.clipboard.writeText('(vide)')")
        self.assertEqual(self.clipboard(), "(vide)")

    def copied(self):
        """The clipboard once something was copied."""
        self.browser.wait_for("navigator.clipboard.readText().then((t) => t !== '(vide)')", timeout=5)
        return self.clipboard()

    def wait_clipboard(self, want):
        self.assertEqual(self.copied(), want)

    def expected_page1(self, digits, output, c1):
        return self.core.ask([Core.page1(digits, output, c1, self.sep)])[0]["copy"]


class DesignedWindow(CopyBase):
    def right_click(self, selector):
        x, y = self.page.centre(selector)
        self.browser.mouse("mousePressed", x, y, buttons=2, button="right", clicks=1)
        self.browser.mouse("mouseReleased", x, y, buttons=0, button="right", clicks=1)

    def test_the_menu_copies_the_results_and_the_link(self):
        page = self.page
        page.open()
        self.clear()
        # The start texts: the window's lines for the start inputs, with a comma.
        self.right_click("#P1texte4")
        self.assertFalse(page.js("document.getElementById('copyMenu').hidden"))
        self.assertEqual(page.focused(), "copyMenu_item0")
        page.click("#copyMenu_item0")
        self.wait_clipboard(self.core.ask([Core.page1(START_DIGITS, 0, " 1nF", ",")])[0]["copy"])
        self.assertTrue(page.js("document.getElementById('copyMenu').hidden"))

        page.click_arrow("P1FF3", True)
        page.click("#P1Q07")
        digits = list(START_DIGITS)
        digits[2] += 1
        self.clear()
        self.right_click("#P1Q07T")
        page.key("ArrowDown")
        page.key("Enter")
        link = self.copied()
        self.assertEqual(link, page.js("location.href.split('#')[0]") +
                         "#page=1&freq=0042768,00&sortie=Q7&c1=1nF")
        shot = page.snapshot()
        # The link opens the page as it was.
        self.browser.navigate(link.replace("index.html?", "index.html?again=1&"))
        self.browser.wait_for("document.readyState === 'complete'")
        again = page.snapshot()
        self.assertEqual(again["fields"], shot["fields"])
        self.assertEqual(again["chosen"], ["P1Q07"])
        self.assert_page1(again, self.core.ask([Core.page1(digits, 7, " 1nF", self.sep)])[0])

    def test_ctrl_shift_c_copies_the_shown_page(self):
        page = self.page
        page.open("#page=2&r1=22k&c1=4,7nF")
        self.clear()
        page.key("C", ("Control", "Shift"))
        self.wait_clipboard(self.core.ask([Core.page2(" 22k", " 4,7nF", self.sep)])[0]["copy"])
        page.click_tab(1)
        self.clear()
        page.key("C", ("Control", "Shift"))
        self.wait_clipboard(self.core.ask([Core.page1(START_DIGITS, 0, " 1nF", ",")])[0]["copy"])

    def test_the_menu_by_keys_and_escape(self):
        page = self.page
        page.open()
        page.click("#P1CHC1_edit")
        # The list's text keeps the browser's own menu: ours does not open there.
        self.right_click("#P1CHC1_edit")
        self.assertTrue(page.js("document.getElementById('copyMenu').hidden"))
        page.key("Escape")
        self.right_click("#P1QFBT")
        self.assertFalse(page.js("document.getElementById('copyMenu').hidden"))
        page.key("Escape")
        self.assertTrue(page.js("document.getElementById('copyMenu').hidden"))

    def test_without_the_clipboard_api(self):
        page = self.page
        page.open("#page=1&freq=100&sortie=Q4&c1=10nF")
        self.clear()
        # A browser that has no Clipboard API for the page.
        page.js("Object.defineProperty(navigator, 'clipboard', {value: undefined, "
                "configurable: true}), 0")
        self.right_click("#P1QFBT")
        page.click("#copyMenu_item0")
        digits = [0, 0, 0, 0, 1, 0, 0, 0, 0]
        page.js("delete navigator.clipboard, 0")
        self.wait_clipboard(self.expected_page1(digits, 4, " 10nF"))
        self.assertIsNone(page.snapshot()["message"])


class NarrowLayout(CopyBase):
    device = PHONE

    def tap(self, selector):
        self.page.js("document.querySelector(%r).scrollIntoView({block: 'center'})" % selector)
        self.browser.tap(*self.page.centre(selector))

    def test_the_buttons_copy(self):
        page = self.page
        page.open()
        for number, selectors in ((2, ("#P2copyResults", "#P2copyLink")),
                                  (1, ("#P1copyResults", "#P1copyLink"))):
            page.click_tab(number)
            for selector in selectors:
                with self.subTest(selector):
                    x, y, w, h = page.rect(selector)
                    self.assertGreaterEqual(min(w, h), 44)
        self.tap("#P1FF7 .up")
        digits = list(START_DIGITS)
        digits[6] += 1
        self.clear()
        self.tap("#P1copyResults")
        self.wait_clipboard(self.expected_page1(digits, 0, " 1nF"))
        self.clear()
        self.tap("#P1copyLink")
        link = self.copied()
        self.assertTrue(link.endswith("#page=1&freq=0032769,00&sortie=base&c1=1nF"), link)
        self.tap("#P2page2_tab")
        self.clear()
        self.tap("#P2copyResults")
        self.wait_clipboard(self.core.ask([Core.page2(" 13k", " 1nF", ",")])[0]["copy"])


if __name__ == "__main__":
    harness.main()
