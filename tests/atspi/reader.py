#!/usr/bin/python3
"""The calculator window as a screen reader meets it.

Starts the accessibility bus (at-spi-bus-launcher) on the session bus it
runs on, then the real program with its AT-SPI bridge on, and reads the
window through AT-SPI as Orca does (pyatspi): every control's role and
name, every result's text against the command line's for the same inputs
(both are the core's texts), the events that a click, a key and a pick
raise, the output buttons' radio state, the frequency entry's value, a
value typed into a list (refused, then taken), and the « Composants réels »
dialog's values, table, calibration and refusals.

Run it on a session bus and an X server of its own (tests/atspi/run.sh).
Prints one line per check and "N passed, N failed" at the end; exits 1
when a check fails, 2 when the session cannot be set up.
"""

import argparse
import json
import os
import subprocess
import sys
import time
import traceback

APP = "Ventorel (4) le CD4060"
CAPTION = "Ventorel: Le CD4060"
PAGE1 = "CALCUL des Résistances R1 et R2"
PAGE2 = "CALCUL des Fréquences"
ENTRY = "Fréquence voulue"
START_ENTRY = "0032768,00 Hertz"

DIGITS = ["millions", "centaines de milliers", "dizaines de milliers", "milliers",
          "centaines", "dizaines", "unités", "dixièmes", "centièmes"]
OUTPUTS = ["Q4", "Q5", "Q6", "Q7", "Q8", "Q9", "Q10", "Q12", "Q13", "Q14"]

# What each result field is called, by the command line's key for its text.
PAGE1_FIELDS = {"Fréquence de base": "Fréquence de base", "R1": "R1", "R2": "Plage de R2"}
PAGE1_FIELDS.update({q: "Fréquence à la sortie " + q for q in OUTPUTS})
PAGE2_FIELDS = {"Fréquence de base": "Fréquence de base", "R2": "Plage de R2"}
PAGE2_FIELDS.update({q: "Fréquence à la sortie " + q for q in OUTPUTS})

# Everything a reader meets on each page, as (role, name), written out here
# on its own so that a slip in the program shows as a difference. The lists'
# own items and edit fields are left out (Qt's, not the program's).
PAGE1_CONTROLS = sorted(
    [("image", "Schéma du CD4060"), ("image", "Flèche"), ("image", "Flèche"),
     ("label", "QUENTARO"), ("label", "Version 1.0"),
     ("label", "RESULTATS D'APRES LES CALCULS"), ("label", "R1 ="), ("label", "R2 ="),
     ("label", "Condensateur C1 -->"), ("combo box", "Condensateur C1"),
     ("spin button", ENTRY)]
    + [("spin button", "Chiffre des " + d) for d in DIGITS]
    + [("push button", verb + " le chiffre des " + d)
       for d in DIGITS for verb in ("Augmenter", "Diminuer")]
    + [("radio button", "Sortie " + q) for q in OUTPUTS] + [("radio button", "Fréquence de base")]
    + [("label", name) for name in PAGE1_FIELDS.values()]
    + [("panel", ""), ("panel", "")])
PAGE2_CONTROLS = sorted(
    [("image", "Schéma du CD4060"), ("label", "QUENTARO"), ("label", "Version 1.0"),
     ("label", "R1 ------>"), ("combo box", "Résistance R1"), ("label", "R2 ="),
     ("label", "Condensateur C1 -->"), ("combo box", "Condensateur C1"),
     ("label", "RESULTATS D'APRES LES CALCULS")]
    + [("label", name) for name in PAGE2_FIELDS.values()]
    + [("panel", ""), ("panel", ""), ("panel", "")])

EVENTS = ["object:text-changed", "object:property-change:accessible-name",
          "object:property-change:accessible-value", "object:state-changed:checked",
          "object:state-changed:showing"]


class Failure(Exception):
    pass


def expect(condition, message):
    if not condition:
        raise Failure(message)


def expect_equal(actual, wanted, what):
    if actual != wanted:
        raise Failure("%s: %r, wanted %r" % (what, actual, wanted))


class Session:
    """The accessibility bus, the program on it, and what it says."""

    def __init__(self, args):
        self.args = args
        self.program = None
        self.events = []
        self._launcher = subprocess.Popen([args.bus_launcher, "--launch-immediately"])
        self._wait_for_bus()
        import pyatspi
        from gi.repository import GLib
        self.pyatspi = pyatspi
        self._context = GLib.MainContext.default()
        pyatspi.Registry.registerEventListener(self._heard, *EVENTS)

    def _wait_for_bus(self):
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            owner = subprocess.run(
                ["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                 "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner",
                 "string:org.a11y.Bus"], capture_output=True, text=True)
            if "boolean true" in owner.stdout:
                return
            time.sleep(0.05)
        raise RuntimeError("the accessibility bus (org.a11y.Bus) did not start")

    def close(self):
        self.stop()
        self._launcher.terminate()
        self._launcher.wait(10)

    def _heard(self, event):
        try:
            self.events.append(Heard(self.pyatspi, event))
        except Exception:  # an object gone meanwhile: nothing to read
            pass

    def pump(self, seconds, until=None):
        """Delivers AT-SPI events for `seconds`, or until `until()` holds."""
        deadline = time.monotonic() + seconds
        while True:
            while self._context.pending():
                self._context.iteration(False)
            if until is not None and until():
                return True
            if time.monotonic() >= deadline:
                return False
            time.sleep(0.01)

    def start(self):
        """The program, as a user with a screen reader starts it."""
        self.stop()
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        self.program = subprocess.Popen([self.args.program], env=env)
        self.app = None
        found = self.pump(20, self._found_app)
        expect(found, "the program does not appear on the accessibility bus as " + repr(APP))
        # Page 2 is built after the first frame; wait until both pages are read.
        expect(self.pump(10, lambda: self.find(self.frame(), "label", "Fréquence à la sortie Q14",
                                               within=PAGE2) is not None),
               "page 2 does not appear")
        self.settle()
        self.events.clear()

    def _found_app(self):
        desktop = self.pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == APP and app.childCount > 0:
                self.app = app
                return True
        return False

    def stop(self):
        if self.program is not None:
            self.program.terminate()
            self.program.wait(10)
            self.program = None

    def settle(self, quiet=0.4, longest=5.0):
        """Waits until no event has come for `quiet` seconds."""
        deadline = time.monotonic() + longest
        seen = len(self.events)
        last = time.monotonic()
        while time.monotonic() < deadline:
            self.pump(0.05)
            if len(self.events) != seen:
                seen = len(self.events)
                last = time.monotonic()
            elif time.monotonic() - last >= quiet:
                return

    def windows(self, role, name=None):
        """The program's top-level windows of `role` (and `name`, if given)."""
        found = (self.app.getChildAtIndex(i) for i in range(self.app.childCount))
        return [w for w in found if w is not None and w.getRoleName() == role
                and (name is None or w.name == name)]

    def frame(self):
        """The window: the program's one frame (a tooltip or the dialog, when
        shown, are top-level windows of their own)."""
        frames = self.windows("frame")
        expect_equal(len(frames), 1, "frames among the top-level windows")
        return frames[0]

    def page(self, name):
        """The page itself (a filler named by its tab)."""
        for obj in walk(self.frame()):
            if obj.getRoleName() == "filler" and obj.name == name:
                return obj
        raise Failure("no page " + repr(name))

    def tab(self, name):
        return self.get("page tab", name)

    def find(self, root, role, name, within=None):
        if within is not None:
            root = self.page(within)
        for obj in walk(root):
            if obj.getRoleName() == role and obj.name == name:
                return obj
        return None

    def get(self, role, name, within=None):
        obj = self.find(self.frame(), role, name, within)
        expect(obj is not None, "no %s named %r" % (role, name))
        return obj

    def centre(self, obj):
        x, y, w, h = obj.queryComponent().getExtents(self.pyatspi.DESKTOP_COORDS)
        expect(w > 0 and h > 0, "%r has no extent on screen" % obj.name)
        return x + w // 2, y + h // 2

    def click(self, obj):
        x, y = self.centre(obj)
        xdotool("mousemove", "--sync", str(x), str(y), "click", "1")

    def keys(self, *keys):
        window = xdotool("search", "--sync", "--onlyvisible", "--name", "^" + CAPTION + "$")
        xdotool("windowfocus", "--sync", window.split()[0])
        xdotool("key", "--delay", "50", *keys)

    def cli(self, *arguments):
        """The texts the command line gives for the same inputs, by field."""
        # Status 3: the page shows messages instead of results, as the window does.
        out = self._run_cli(["--json"], arguments, (0, 3))
        # Its answer holds the inputs and the values too: the texts are its strings.
        return {key: value for key, value in json.loads(out).items() if isinstance(value, str)}

    def cli_lines(self, *arguments):
        """The command line's text answer, line by line."""
        return self._run_cli([], arguments, (0,)).splitlines()

    def _run_cli(self, options, arguments, statuses):
        out = subprocess.run([self.args.cli] + options + ["--separator", self.args.separator]
                             + list(arguments), capture_output=True, text=True)
        expect(out.returncode in statuses, "cd4060-calc %s: status %d, %s"
               % (" ".join(arguments), out.returncode, out.stderr.strip()))
        return out.stdout


class Heard:
    """One event, read when it came (the source may change afterwards)."""

    def __init__(self, pyatspi, event):
        self.type = event.type
        self.role = event.source.getRoleName()
        self.name = event.source.name
        self.detail1 = event.detail1
        self.data = event.any_data if isinstance(event.any_data, str) else None

    def __repr__(self):
        return "%s from %s %r (%s, %r)" % (self.type, self.role, self.name, self.detail1, self.data)


def walk(root):
    """Every object below `root`, depth first; the lists' contents left out."""
    stack = [root]
    while stack:
        obj = stack.pop()
        yield obj
        if obj.getRoleName() == "combo box":
            continue
        stack.extend(obj.getChildAtIndex(i) for i in reversed(range(obj.childCount)))


def xdotool(*arguments):
    done = subprocess.run(["xdotool"] + list(arguments), capture_output=True, text=True)
    expect(done.returncode == 0, "xdotool %s: %s" % (" ".join(arguments), done.stderr.strip()))
    return done.stdout


def text_of(obj):
    try:
        text = obj.queryText()
    except NotImplementedError:
        raise Failure("%s %r has no Text interface" % (obj.getRoleName(), obj.name))
    return text.getText(0, text.characterCount)


def shown(session, fields, within):
    """The text of each result field of a page, by the command line's key."""
    return {key: text_of(session.get("label", name, within)) for key, name in fields.items()}


def entry_digits(text):
    """The command line's FREQ for an entry text such as "0032768,00 Hertz"."""
    return text.split(" ")[0]


def with_comma(texts):
    return {key: value.replace(".", ",") for key, value in texts.items()}


# ---------------------------------------------------------------------------
# Checks: each starts the program anew.

def check_tree(s):
    """Every control's role and name, on both pages; the window is a frame."""
    s.start()
    expect_equal(s.app.childCount, 1, "top-level windows")
    frame = s.frame()
    expect_equal(frame.name, CAPTION, "name of the top-level window")
    for page, wanted in ((PAGE1, PAGE1_CONTROLS), (PAGE2, PAGE2_CONTROLS)):
        root = s.page(page)
        found = sorted((o.getRoleName(), o.name) for o in walk(root) if o is not root)
        missing = [c for c in wanted if c not in found or found.count(c) < wanted.count(c)]
        extra = [c for c in found if c not in wanted or wanted.count(c) < found.count(c)]
        expect(not missing and not extra,
               "page %r: missing %r, unexpected %r" % (page, sorted(set(missing)),
                                                       sorted(set(extra))))
    # The frequency entry is one spin button: its digits' up-downs lie
    # inside it, its digit labels, comma and unit are not read one by one.
    entry = s.get("spin button", ENTRY, PAGE1)
    inside = [(entry.getChildAtIndex(i).getRoleName(), entry.getChildAtIndex(i).name)
              for i in range(entry.childCount)]
    expect_equal(inside, [("spin button", "Chiffre des " + d) for d in DIGITS], "inside the entry")
    # The window tells of a recompute through one notification of its own.
    notes = [o for o in walk(frame) if o.getRoleName() == "notification"]
    expect_equal(len(notes), 1, "notifications in the window")


def check_results_at_start(s):
    """Each result field's text through the Text interface, as the core gives it."""
    s.start()
    # The start texts are written with a comma, whatever the system's separator.
    expect_equal(shown(s, PAGE1_FIELDS, PAGE1),
                 with_comma(s.cli("resistances", "32768", "base", "1nF")), "page 1 at start")
    expect_equal(shown(s, PAGE2_FIELDS, PAGE2),
                 with_comma(s.cli("frequences", "13k", "1nF")), "page 2 at start")
    field = s.get("label", "R1", PAGE1).queryText()
    expect_equal(field.getText(0, 5), "13269", "the first five characters of R1")
    expect_equal(field.characterCount, len("13269 Ohms"), "the length of R1")


def expected_text_events(before, after, fields):
    """A changed field says so once: its old text deleted, its new one inserted."""
    wanted = []
    for key, name in fields.items():
        if before[key] != after[key]:
            wanted.append(("object:text-changed:delete", "label", name, before[key]))
            wanted.append(("object:text-changed:insert", "label", name, after[key]))
    return wanted


def heard(s, kinds):
    return sorted((e.type, e.role, e.name, e.data if e.type.startswith("object:text") else None)
                  for e in s.events if e.type in kinds)


TEXT_EVENTS = ("object:text-changed:delete", "object:text-changed:insert")


def check_events_after_a_click(s):
    """A click on an arrow: the entry, the changed fields and the announcement."""
    s.start()
    before = shown(s, PAGE1_FIELDS, PAGE1)
    s.click(s.get("push button", "Augmenter le chiffre des centièmes", PAGE1))
    expect(s.pump(10, lambda: text_of(s.get("spin button", ENTRY, PAGE1)) == "0032768,01 Hertz"),
           "the entry does not read 0032768,01 Hertz after the click")
    s.settle()
    after = shown(s, PAGE1_FIELDS, PAGE1)
    expect_equal(after, s.cli("resistances", "0032768,01", "base", "1nF"), "page 1 after the click")
    wanted = expected_text_events(before, after, PAGE1_FIELDS)
    wanted += [("object:text-changed:delete", "spin button", ENTRY, START_ENTRY),
               ("object:text-changed:insert", "spin button", ENTRY, "0032768,01 Hertz")]
    expect(len(wanted) > 2 and before["R1"] == after["R1"], "the click changes some fields only")
    expect_equal(heard(s, TEXT_EVENTS), sorted(wanted), "text events after the click")
    values = heard(s, ("object:property-change:accessible-value",))
    expect_equal(values, sorted([
        ("object:property-change:accessible-value", "spin button", ENTRY, None),
        ("object:property-change:accessible-value", "spin button", "Chiffre des centièmes", None)]),
        "value events after the click")
    check_announced(s, "R1 : " + after["R1"])
    entry = s.get("spin button", ENTRY, PAGE1).queryValue()
    expect(abs(entry.currentValue - 32768.01) < 1e-6, "entry value %r" % entry.currentValue)


def check_announced(s, message):
    notes = [e for e in s.events if e.type == "object:state-changed:showing" and e.detail1 == 1
             and e.role == "notification"]
    expect_equal([n.name for n in notes], [message], "announcements")
    # Shown, as a reader wants a notification it speaks (Orca passes over
    # events from objects with no state at all).
    note = [o for o in walk(s.frame()) if o.getRoleName() == "notification"][0]
    expect(note.getState().contains(s.pyatspi.STATE_SHOWING), "the notification is not showing")
    expect_equal(note.name, message, "the notification's name")


def check_events_after_a_key(s):
    """Ctrl+Up steps the units digit: the same road as a click, through the keyboard."""
    s.start()
    before = shown(s, PAGE1_FIELDS, PAGE1)
    s.keys("ctrl+Up")
    expect(s.pump(10, lambda: text_of(s.get("spin button", ENTRY, PAGE1)) == "0032769,00 Hertz"),
           "the entry does not read 0032769,00 Hertz after Ctrl+Up")
    s.settle()
    after = shown(s, PAGE1_FIELDS, PAGE1)
    expect_equal(after, s.cli("resistances", "0032769,00", "base", "1nF"), "page 1 after Ctrl+Up")
    wanted = expected_text_events(before, after, PAGE1_FIELDS)
    wanted += [("object:text-changed:delete", "spin button", ENTRY, START_ENTRY),
               ("object:text-changed:insert", "spin button", ENTRY, "0032769,00 Hertz")]
    expect_equal(heard(s, TEXT_EVENTS), sorted(wanted), "text events after Ctrl+Up")
    expect_equal(heard(s, ("object:property-change:accessible-value",)), sorted([
        ("object:property-change:accessible-value", "spin button", ENTRY, None),
        ("object:property-change:accessible-value", "spin button", "Chiffre des unités", None)]),
        "value events after Ctrl+Up")
    check_announced(s, "R1 : " + after["R1"])


def radio_states(s):
    names = ["Sortie " + q for q in OUTPUTS] + ["Fréquence de base"]
    states = {}
    for name in names:
        states[name] = s.get("radio button", name, PAGE1).getState().contains(
            s.pyatspi.STATE_CHECKED)
    return states


def check_radio_state(s):
    """Choosing Q14: it is checked and the base frequency no more; its messages read."""
    s.start()
    states = radio_states(s)
    expect_equal([n for n, on in states.items() if on], ["Fréquence de base"], "checked at start")
    before = shown(s, PAGE1_FIELDS, PAGE1)
    s.click(s.get("radio button", "Sortie Q14", PAGE1))
    expect(s.pump(10, lambda: [n for n, on in radio_states(s).items() if on] == ["Sortie Q14"]),
           "Q14 is not the one checked after its click: %r" % radio_states(s))
    s.settle()
    checked = sorted((e.name, e.detail1) for e in s.events
                     if e.type == "object:state-changed:checked")
    expect_equal(checked, [("Fréquence de base", 0), ("Sortie Q14", 1)], "checked events")
    after = shown(s, PAGE1_FIELDS, PAGE1)
    # 32768 Hz at Q14 puts the base frequency far above ten megahertz: messages.
    expect_equal(after, s.cli("resistances", "0032768,00", "Q14", "1nF"), "page 1 at Q14")
    expect(all(not t[0].isdigit() for t in after.values()), "messages in every field: %r" % after)
    expect_equal(heard(s, TEXT_EVENTS), sorted(expected_text_events(before, after, PAGE1_FIELDS)),
                 "text events after the choice")
    check_announced(s, "R1 : " + after["R1"])


def check_entry_value(s):
    """The entry as one spin button: its value, its text, set through AT-SPI."""
    s.start()
    entry = s.get("spin button", ENTRY, PAGE1)
    expect_equal(text_of(entry), START_ENTRY, "entry text at start")
    value = entry.queryValue()
    expect(abs(value.currentValue - 32768.0) < 1e-9, "entry value %r" % value.currentValue)
    expect_equal((value.minimumValue, value.maximumValue), (0.0, 9999999.99), "entry range")
    value.currentValue = 1234.5
    wanted = "0001234,50 Hertz"
    expect(s.pump(10, lambda: text_of(entry) == wanted), "entry after setting 1234.5: %r"
           % text_of(entry))
    s.settle()
    expect_equal(shown(s, PAGE1_FIELDS, PAGE1), s.cli("resistances", "0001234,50", "base", "1nF"),
                 "page 1 after setting the entry")
    digits = [s.get("spin button", "Chiffre des " + d, PAGE1).queryValue().currentValue
              for d in DIGITS]
    expect_equal(digits, [0, 0, 0, 1, 2, 3, 4, 5, 0], "the digits' own values")


def check_page2_pick(s):
    """Page 2: a pick in the R1 list, through the keyboard; the base frequency announced."""
    s.start()
    s.click(s.tab(PAGE2))
    box = s.get("combo box", "Résistance R1", PAGE2)
    expect(s.pump(10, lambda: box.getState().contains(s.pyatspi.STATE_SHOWING)),
           "page 2 is not shown after a click on its tab")
    s.settle()
    s.events.clear()
    before = shown(s, PAGE2_FIELDS, PAGE2)
    s.click(box)  # into its text: the list takes the keyboard
    s.keys("alt+Down", "Home", "Return")  # opens the list, picks its first item, " 1,0k"
    expect(s.pump(10, lambda: shown(s, PAGE2_FIELDS, PAGE2) != before),
           "page 2 does not change after the pick")
    s.settle()
    after = shown(s, PAGE2_FIELDS, PAGE2)
    expect_equal(after, s.cli("frequences", "1,0k", "1nF"), "page 2 after the pick")
    fields = [e for e in heard(s, TEXT_EVENTS) if e[1] == "label"]
    expect_equal(fields, sorted(expected_text_events(before, after, PAGE2_FIELDS)),
                 "text events of the fields after the pick")
    check_announced(s, "Fréquence de base : " + after["Fréquence de base"])


def type_into(s, field, text):
    """A click into a text field, the text typed over its own, then Enter."""
    s.click(field)
    if text:
        xdotool("key", "ctrl+a")
        xdotool("type", "--delay", "20", text)
    else:
        xdotool("key", "ctrl+a", "BackSpace")
    xdotool("key", "Return")


def check_typed_value(s):
    """A capacitor typed into page 1's C1 list: a refusal heard as the box's
    description, the value in use kept; an off-list value used and shown."""
    s.start()
    box = s.get("combo box", "Condensateur C1", PAGE1)
    edit = [box.getChildAtIndex(i) for i in range(box.childCount)
            if box.getChildAtIndex(i).getRoleName() == "text"]
    expect_equal(len(edit), 1, "text fields in the C1 box")
    edit = edit[0]
    before = shown(s, PAGE1_FIELDS, PAGE1)
    type_into(s, box, "4,7x")  # its centre is in its text
    refusal = "« 4,7x » n'est pas une capacité : formes acceptées : "
    expect(s.pump(10, lambda: box.description.startswith(refusal)),
           "the C1 box's description after a refusal: %r" % box.description)
    s.settle()
    expect_equal(text_of(edit), " 1nF", "the C1 box's text after the refusal")
    expect_equal(shown(s, PAGE1_FIELDS, PAGE1), before, "page 1 after the refusal")
    type_into(s, box, "2,7n")
    expect(s.pump(10, lambda: text_of(edit) == " 2,7nF"),
           "the C1 box's text after 2,7n: %r" % text_of(edit))
    s.settle()
    expect_equal(box.description, "", "the C1 box's description once a value is taken")
    expect_equal(shown(s, PAGE1_FIELDS, PAGE1), s.cli("resistances", "32768", "base", "2,7n"),
                 "page 1 with C1 = 2,7 nF")


PARTS = "Composants réels"


def parts_dialog(s):
    """The « Composants réels » dialog, a top-level window of its own, or None."""
    dialogs = s.windows("dialog", PARTS)
    return dialogs[0] if dialogs else None


def check_parts_dialog(s):
    """Ctrl+Shift+R opens « Composants réels »: its values and table read as
    the command line gives them, a calibration typed in, a refusal heard."""
    s.start()
    s.keys("ctrl+shift+r")
    expect(s.pump(10, lambda: parts_dialog(s) is not None), "no dialog %r after Ctrl+Shift+R"
           % PARTS)
    s.settle()
    dialog = parts_dialog(s)

    def get(role, name):
        obj = s.find(dialog, role, name)
        expect(obj is not None, "no %s named %r in the dialog" % (role, name))
        return obj

    def values(name):
        # A row's caption and its value are both named by the row: the value
        # is the one with a text to read.
        return [o for o in walk(dialog) if o.getRoleName() == "label" and o.name == name
                and "Text" in o.get_interfaces()]

    wanted = s.cli("composants", "32768", "base", "1nF")
    texts = [text_of(o) for o in values("R1 exacte")]
    expect_equal(texts, [wanted["R1 exacte"]], "« R1 exacte » read through the Text interface")
    # Each solution a row: its kind as the row's header, then its parts and
    # its frequency as the command line writes them in its line.
    solutions = get("table", "Solutions").queryTable()
    lines = [line for line in s.cli_lines("composants", "32768", "base", "1nF")
             if ": " in line and not line.startswith("R1 ")]
    expect_equal(solutions.nRows, len(lines), "rows of the solutions table")
    for row, line in enumerate(lines):
        kind, rest = line.split(": ", 1)
        expect_equal(solutions.getRowDescription(row), kind, "header of row %d" % row)
        parts = solutions.getAccessibleAt(row, 0).name
        frequency = solutions.getAccessibleAt(row, 1).name
        expect(rest.startswith(parts.split(" (")[0]) and (" donne %s " % frequency) in rest,
               "row %d reads %r, %r; the command line: %r" % (row, parts, frequency, line))

    # A calibration, typed as a user types it.
    corrected = values("R1 corrigée")
    expect_equal(len(corrected), 1, "« R1 corrigée » values with a text")
    corrected = corrected[0]
    type_into(s, get("text", "R1 montée"), "13k")
    measured = get("text", "Fréquence mesurée")
    type_into(s, measured, "33000.5")
    want = s.cli("composants", "32768", "base", "1nF", "--etalonnage", "13k", "33000.5")
    expect(s.pump(10, lambda: text_of(corrected) == want["R1 corrigée"]),
           "« R1 corrigée » reads %r, wanted %r" % (text_of(corrected), want["R1 corrigée"]))
    s.settle()
    expect_equal(text_of(measured), "0033000,50", "the measured frequency as the field shows it")
    inserted = [e.data for e in s.events if e.type == "object:text-changed:insert"
                and e.name == "R1 corrigée"]
    expect_equal(inserted, [want["R1 corrigée"]], "text events of « R1 corrigée »")
    # A refusal: the text in use back, the reason in the field's description.
    type_into(s, measured, "12,345")
    expect(s.pump(10, lambda: measured.description.startswith("« 12,345 » n'est pas une "
                                                              "fréquence : formes acceptées : ")),
           "the refusal is not the field's description: %r" % measured.description)
    expect_equal(text_of(measured), "0033000,50", "the measured frequency after the refusal")
    expect_equal(text_of(corrected), want["R1 corrigée"], "« R1 corrigée » after the refusal")


CHECKS = [check_tree, check_results_at_start, check_events_after_a_click,
          check_events_after_a_key, check_radio_state, check_entry_value, check_page2_pick,
          check_typed_value, check_parts_dialog]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--cli", required=True)
    parser.add_argument("--bus-launcher", required=True)
    parser.add_argument("--separator", default=os.environ.get("EXPECTED_SEPARATOR", ""))
    parser.add_argument("checks", nargs="*", help="names of the checks to run (default: all)")
    args = parser.parse_args()
    if not args.separator:
        print("no decimal separator given (--separator or EXPECTED_SEPARATOR)", file=sys.stderr)
        return 2
    for tool in (args.program, args.cli, args.bus_launcher):
        if not os.access(tool, os.X_OK):
            print("cannot run %s" % tool, file=sys.stderr)
            return 2
    try:
        session = Session(args)
    except Exception as error:
        print("cannot set up the session: %s" % error, file=sys.stderr)
        return 2
    passed = failed = 0
    try:
        for check in CHECKS:
            if args.checks and check.__name__ not in args.checks:
                continue
            try:
                check(session)
                print("PASS", check.__name__, flush=True)
                passed += 1
            except Failure as failure:
                print("FAIL", check.__name__ + ":", failure, flush=True)
                failed += 1
            except Exception:
                print("FAIL", check.__name__ + ":", traceback.format_exc(), flush=True)
                failed += 1
            finally:
                session.stop()
    finally:
        session.close()
    print("%d passed, %d failed" % (passed, failed))
    return 0 if failed == 0 and passed > 0 else 1


if __name__ == "__main__":
    sys.exit(main())
