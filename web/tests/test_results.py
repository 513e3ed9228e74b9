"""Every text of both pages against the native core, for inputs reached the
way a user reaches them: every R1 and C1 pair of page 2 by list picks, and a
seeded random session of page-1 arrow clicks, output clicks and list picks.
After each input, every result field's text and tooltip, the digits, the
markers and the list boxes are read back and compared."""

import random

import harness
from harness import LAYOUT, ROWS, START_DIGITS, Core


class Page2EveryPair(harness.BrowserTest):
    def test_every_resistor_with_every_capacitor(self):
        r1_items = self.core.items("page2Resistors")
        c1_items = self.core.items("page2Capacitors")
        page = self.page
        page.open()
        page.click_tab(2)

        # The road: pick each R1 with the mouse (the trailing blank item too),
        # then step through every C1 with the arrow keys, down the list and
        # back up on the next R1.
        r1_label, c1_label = ROWS["P2CHR1"]["text"], ROWS["P2CHC1"]["text"]
        c1_box = c1_label
        c1_index = -1
        steps = []  # (action, R1 label in force, C1 label in force, R1 box, C1 box)
        for r, item in enumerate(r1_items):
            if item.strip():
                r1_label = item
            steps.append((("pick", r), r1_label, c1_label, item, c1_box))
            going_down = c1_index < len(c1_items) - 1
            moves = range(c1_index + 1, len(c1_items)) if going_down else range(c1_index - 1, -1, -1)
            steps.append((("focus",), None, None, None, None))
            for c in moves:
                c1_index = c
                c1_label = c1_box = c1_items[c]
                key = "ArrowDown" if going_down else "ArrowUp"
                steps.append((("key", key), r1_label, c1_label, item, c1_box))
        checked = [s for s in steps if s[1] is not None]
        answers = iter(self.core.ask([Core.page2(s[1], s[2], self.sep) for s in checked]))

        for action, r1, c1, r1_box, c1_box in steps:
            if action[0] == "pick":
                page.pick("P2CHR1", action[1])
            elif action[0] == "focus":
                page.click("#P2CHC1_edit")
                continue
            else:
                page.key(action[1])
            shot = page.snapshot()
            why = "%r: R1 %r, C1 %r" % (action, r1, c1)
            self.assert_page2(shot, next(answers), why)
            self.assertEqual((shot["combos"]["P2CHR1"], shot["combos"]["P2CHC1"]), (r1_box, c1_box), why)


class Page1RandomSession(harness.BrowserTest):
    EVENTS = 1200

    def test_random_clicks_and_picks(self):
        rng = random.Random("page1-%s" % self.locale)
        items = self.core.items("page1Capacitors")
        buttons = LAYOUT["outputButtons"]
        digits = list(START_DIGITS)
        output = 0
        c1_label = ROWS["P1CHC1"]["text"]
        box_text = ROWS["P1CHC1"]["text"]
        selected = -1
        computed = False  # until the first recompute the page shows its start texts
        chosen = [b["button"] for b in buttons if b["output"] == 0]

        # The session, decided in advance with what the page must show after each step.
        events = []
        for _ in range(self.EVENTS):
            r = rng.random()
            if r < 0.6:
                digit = rng.randrange(9)
                up = rng.random() < 0.5
                moved = digits[digit] + (1 if up else -1)
                event = ("arrow", digit, up)
                if 0 <= moved <= 9:
                    digits[digit] = moved
                    computed = True
            elif r < 0.8:
                b = rng.randrange(len(buttons))
                event = ("output", b)
                output = buttons[b]["output"]
                chosen = [buttons[b]["button"]]
                computed = True
            elif r < 0.93:
                index = rng.randrange(len(items))
                event = ("pick", index)
                selected = index
                box_text = items[index]
                if items[index].strip():
                    c1_label = items[index]
                computed = True
            else:
                down = rng.random() < 0.5
                event = ("key", "ArrowDown" if down else "ArrowUp")
                moved = selected + (1 if down else -1)
                if 0 <= moved < len(items):
                    selected = moved
                    box_text = items[moved]
                    if items[moved].strip():
                        c1_label = items[moved]
                    computed = True
            events.append((event, list(digits), output, c1_label, box_text, list(chosen),
                           self.sep if computed else ","))
        answers = self.core.ask([Core.page1(d, o, c1, sep) for _, d, o, c1, _, _, sep in events])

        page = self.page
        page.open()
        start_page2 = {n: page.snapshot()["fields"][n] for n in harness.PAGE2_FIELDS}
        for number, ((event, d, o, c1, box, chosen_now, _), answer) in enumerate(zip(events, answers)):
            if event[0] == "arrow":
                page.click_arrow(LAYOUT["digits"][event[1]]["updown"], event[2])
            elif event[0] == "output":
                page.click("#" + buttons[event[1]]["button"])
            elif event[0] == "pick":
                page.pick("P1CHC1", event[1])
            else:
                if page.focused() != "P1CHC1_edit":
                    page.click("#P1CHC1_edit")
                page.key(event[1])
            shot = page.snapshot()
            why = "event %d %r: entry %s, output %d, C1 %r" % (number, event, "".join(map(str, d)), o, c1)
            self.assert_page1(shot, answer, why)
            self.assertEqual(shot["digits"], [str(x) for x in d], why)
            self.assertEqual(shot["chosen"], chosen_now, why)
            self.assertEqual(shot["combos"]["P1CHC1"], box, why)
        # Page 1's inputs never touch page 2.
        self.assertEqual({n: page.snapshot()["fields"][n] for n in harness.PAGE2_FIELDS}, start_page2)


if __name__ == "__main__":
    harness.main()
