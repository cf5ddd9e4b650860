"""Reads row 1's sound list over AT-SPI, as a screen reader does, with the
main window having the keyboard focus: the list offers the natural sounds
after all the others, under their own names, and choosing each of them from
the keyboard (End, then Up) is announced by its name as the list's new
description while the list's name stays "Sound, row 1". Leaves row 1 on
"Generate Rain".

Run with Debian's /usr/bin/python3 (pyatspi) on the test's session bus.
Prints what it read and heard; exits non-zero on the first fault.
"""
import subprocess
import sys

import pyatspi
from gi.repository import GLib

from hushmere_atspi import find_selector

NATURAL = ["Generate Rain", "Generate Thunderstorm", "Generate Fountain", "Generate Wind", "Generate Fireplace"]

def entries(node):
    """The names of the list items under node, in order."""
    names = []
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is None:
            continue
        if child.getRoleName() in ("list item", "table cell"):
            names.append(child.name)
        else:
            names.extend(entries(child))
    return names


selector = find_selector()
if selector is None:
    print("FAIL: no sound list for row 1 on the accessibility bus")
    sys.exit(1)

offered = entries(selector)
print("row 1 offers %d sounds, ending %s" % (len(offered), offered[-len(NATURAL):]))
if not offered or offered[0] != "Generate Brown Noise" or offered[-len(NATURAL):] != NATURAL:
    print("FAIL: the list does not end with the natural sounds: %s" % offered)
    sys.exit(1)

heard = []


def hear(event):
    if event.source.name == "Sound, row 1":
        heard.append(event.source.description)
        print("heard %s: %r, description %r" % (event.type, event.source.name, event.source.description))


keys = iter(["End", "Up", "Up", "Up", "Up"])


def press_next():
    key = next(keys, None)
    if key is None:
        return False
    subprocess.run(["xdotool", "key", key], check=False)
    return True


pyatspi.Registry.registerEventListener(hear, "object:property-change:accessible-description")
selector.queryComponent().grabFocus()
GLib.timeout_add(700, press_next)
GLib.timeout_add(6000, pyatspi.Registry.stop)
pyatspi.Registry.start()

wanted = list(reversed(NATURAL))
# A change may be announced more than once; each counts once.
said = [d for i, d in enumerate(heard) if d in NATURAL and (i == 0 or heard[i - 1] != d)]
if said != wanted:
    print("FAIL: choosing them from the keyboard announced %s, not %s" % (said, wanted))
    sys.exit(1)
sys.exit(0)
