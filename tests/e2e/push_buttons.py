"""Waits until Hushmere's windows show a push button named NAME, read over
AT-SPI as a screen reader reads it, and prints the names of the push buttons
it saw last, one a line. Exits 0 when the button was there within SECONDS
(default 3), 1 otherwise.

Run with Debian's /usr/bin/python3 (pyatspi) on the test's session bus,
with the accessibility bus started before the program.
"""
import sys
import time

import pyatspi

NAME = sys.argv[1]
SECONDS = float(sys.argv[2]) if len(sys.argv) > 2 else 3.0


def push_buttons(node):
    if node is None:
        return
    if node.getRoleName() == "push button":
        yield node.name
    for i in range(node.childCount):
        yield from push_buttons(node.getChildAtIndex(i))


def names():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "hushmere":
            return list(push_buttons(app))
    return []


end = time.monotonic() + SECONDS
seen = names()
while NAME not in seen and time.monotonic() < end:
    time.sleep(0.1)
    seen = names()
print("\n".join(seen))
sys.exit(0 if NAME in seen else 1)
