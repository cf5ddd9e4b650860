"""Listens over AT-SPI, as a screen reader does, while Down is pressed in the
sound list of row 1 (the main window having the keyboard focus): the list
must announce its new sound, "Generate Brown Noise (Bassy)", as a change of
its description while its name stays "Sound, row 1".

Run with Debian's /usr/bin/python3 (pyatspi) on the test's session bus.
Prints what it heard; exits non-zero when the change was not announced.
"""
import subprocess
import sys

import pyatspi
from gi.repository import GLib

from hushmere_atspi import find_selector

selector = find_selector()
if selector is None:
    print("FAIL: no sound list for row 1 on the accessibility bus")
    sys.exit(1)

heard = []


def hear(event):
    if event.source.name == "Sound, row 1":
        heard.append((event.source.name, event.source.description))
        print("heard %s: %r, description %r" % (event.type, event.source.name, event.source.description))


def press_down():
    subprocess.run(["xdotool", "key", "Down"], check=False)
    return False


pyatspi.Registry.registerEventListener(hear, "object:property-change:accessible-description")
selector.queryComponent().grabFocus()
GLib.timeout_add(500, press_down)
GLib.timeout_add(3000, pyatspi.Registry.stop)
pyatspi.Registry.start()

if ("Sound, row 1", "Generate Brown Noise (Bassy)") not in heard:
    print("FAIL: the new sound of row 1 was not announced")
    sys.exit(1)
sys.exit(0)
