"""Reads Hushmere's accessible tree over AT-SPI, as a screen reader does, and
checks what a blind user would hear: every control that takes input has a
name of its own, the sound lists say their row and their chosen sound, the
logo is a link with the home page's address that can take the focus and be
pressed, and the help text can be read but not changed.

Run with Debian's /usr/bin/python3 (pyatspi) on the test's session bus, with
the main window and the help window open. Argument: the home page address.
Prints what it read; exits non-zero on the first fault.
"""
import sys
import time

import pyatspi

HOME_PAGE = sys.argv[1]
INTERACTIVE = {"push button", "combo box", "slider", "spin button", "link", "text", "check box"}
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL: " + message)


def find_application(name, seconds=10):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == name:
                return app
        time.sleep(0.2)
    return None


def controls(node, window):
    """Every interactive control under node, with its window's name; a combo
    box's own entries are part of it and not counted separately."""
    role = node.getRoleName()
    if role in INTERACTIVE and node.getState().contains(pyatspi.STATE_FOCUSABLE):
        yield window, node
        if role == "combo box":
            return
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from controls(child, window)


def has_interface(query):
    try:
        query()
        return True
    except NotImplementedError:
        return False


def describe(window, node):
    return "%s: %s %r, description %r" % (window, node.getRoleName(), node.name, node.description)


app = find_application("hushmere")
if app is None:
    print("FAIL: hushmere is not on the accessibility bus")
    sys.exit(1)

found = []
for i in range(app.childCount):
    window = app.getChildAtIndex(i)
    found.extend(controls(window, window.name))
for window, node in found:
    print(describe(window, node))

# Names: present, meaningful (not just a number or a time), and distinct.
names = [node.name.strip() for _, node in found]
for (window, node), name in zip(found, names):
    check(any(c.isalpha() for c in name), "%s has no meaningful name" % describe(window, node))
duplicates = sorted({n for n in names if names.count(n) > 1})
check(not duplicates, "names heard more than once: %s" % duplicates)

# The sound lists: one per row, each with its row and its chosen sound.
selectors = [node for _, node in found if node.getRoleName() == "combo box"]
check([s.name for s in selectors] == ["Sound, row %d" % r for r in range(1, 6)],
      "the sound lists are named %s" % [s.name for s in selectors])
# Row 1 had "Generate Brown Noise (Bassy)" chosen before this ran.
chosen = ["Generate Brown Noise (Bassy)"] + ["Generate Brown Noise"] * 4
for s, sound in zip(selectors, chosen):
    check(s.description == sound, "%s tells %r as its sound, not %r" % (s.name, s.description, sound))

# The logo: a link carrying the address, focusable, with an action to press.
links = [node for window, node in found if window == "Help" and node.getRoleName() == "link"]
check(len(links) == 1, "the help window has %d links" % len(links))
if links:
    logo = links[0]
    check(HOME_PAGE in logo.name, "the logo's name %r lacks the address %s" % (logo.name, HOME_PAGE))
    logo.queryComponent().grabFocus()
    end = time.monotonic() + 5
    while not logo.getState().contains(pyatspi.STATE_FOCUSED) and time.monotonic() < end:
        time.sleep(0.1)
    check(logo.getState().contains(pyatspi.STATE_FOCUSED), "the logo did not take the focus")
    action = logo.queryAction()
    names_of_actions = [action.getName(i) for i in range(action.nActions)]
    print("logo actions: %s" % names_of_actions)
    check("Press" in names_of_actions, "the logo has no Press action")
    if "Press" in names_of_actions:
        action.doAction(names_of_actions.index("Press"))

# The help text: named, readable, and closed to changes.
texts = [node for window, node in found if window == "Help" and node.getRoleName() == "text"]
check(len(texts) == 1, "the help window has %d text fields" % len(texts))
if texts:
    field = texts[0]
    state = field.getState()
    check(state.contains(pyatspi.STATE_READ_ONLY), "the help text is not read-only")
    check(not state.contains(pyatspi.STATE_EDITABLE), "the help text is editable")
    check(not has_interface(field.queryEditableText), "the help text offers EditableText")
    text = field.queryText()
    before = text.getText(0, -1)
    print("help text: %d characters, begins %r" % (text.characterCount, before[:40]))
    check(before.startswith("Hushmere"), "the help text does not begin with the credit line")

sys.exit(1 if failures else 0)
