"""Opens Hushmere's window menu and reads its sleep timer submenu over AT-SPI,
as a screen reader does: a popup menu is no child of the application in
the accessible tree, so a reader meets it through the focus moving onto its
entries, and reads the menu an entry belongs to from there.

    sleep_menu_reader.py WINDOW click X Y
    sleep_menu_reader.py WINDOW key KEY...

opens the menu by a right click at X Y in the window WINDOW (an X window
id), or by the keys given (shift+F10, Menu), then with the arrow keys as a
user would: Down onto "Sleep timer", Right into its submenu, which puts
the focus on its first entry; Up, which must reach its last entry however
it reads (a line that cannot be chosen too), and Down back to the first.
Prints, one a line:

    shown NAME                           the first popup menu that showed
    menu NAME                            each menu the focus was in, in order
    entry MENU|ROLE|NAME|STATES          each entry of the sleep timer
                                         submenu; STATES among checked and
                                         enabled, joined by ","
    reached NAME                         the entry Up reached

and leaves the submenu open with the focus on its first entry, for the test
to choose with the keys. Exits 1 when the submenu did not show within 5 s.
Run with Debian's /usr/bin/python3 (pyatspi) on the test's session bus,
with the accessibility bus started before the program.
"""
import subprocess
import sys
import threading
import time

import pyatspi
from gi.repository import GLib

WINDOW = sys.argv[1]
HOW = sys.argv[2]
ARGS = sys.argv[3:]
SUBMENU = "Sleep timer"

focused = []  # (entry, its menu, their names) as the focus reached them
shown = []  # names of the popup menus that showed
lock = threading.Lock()


def on_showing(event):
    if event.detail1 != 1:
        return
    try:
        if event.source.getRoleName() == "popup menu":
            with lock:
                shown.append(event.source.name)
    except Exception:
        pass


def on_focus(event):
    if event.detail1 != 1:
        return
    entry = event.source
    try:
        menu = entry.parent
        if menu is not None and menu.getRoleName() == "popup menu":
            with lock:
                focused.append((entry, menu, entry.name, menu.name))
    except Exception:
        pass


def wait_for(predicate, seconds=5.0):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        with lock:
            if predicate():
                return True
        time.sleep(0.05)
    return False


def keys(*names):
    subprocess.run(["xdotool", "key"] + list(names), check=True)


outcome = {"ok": False, "reached": None, "submenu": None}


def drive():
    try:
        if HOW == "click":
            subprocess.run(["xdotool", "mousemove", "--window", WINDOW, ARGS[0], ARGS[1], "click", "3"], check=True)
        else:
            keys(*ARGS)
        if not wait_for(lambda: len(shown) > 0):
            return
        keys("Down")
        if not wait_for(lambda: any(name == SUBMENU for _, _, name, _ in focused)):
            return
        keys("Right")
        if not wait_for(lambda: any(menu == SUBMENU for _, _, _, menu in focused)):
            return
        with lock:
            first = [e for e in focused if e[3] == SUBMENU][0]
            outcome["submenu"] = first[1]
            count = len(focused)
        keys("Up")
        if wait_for(lambda: len(focused) > count and focused[-1][3] == SUBMENU and focused[-1][2] != first[2]):
            with lock:
                outcome["reached"] = focused[-1][2]
        keys("Down")
        wait_for(lambda: focused[-1][2] == first[2])
        outcome["ok"] = True
    finally:
        GLib.idle_add(pyatspi.Registry.stop)


pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
pyatspi.Registry.registerEventListener(on_showing, "object:state-changed:showing")
threading.Thread(target=drive, daemon=True).start()
pyatspi.Registry.start()

if shown:
    print("shown %s" % shown[0])
seen_menus = []
for _, _, _, menu in focused:
    if menu not in seen_menus:
        seen_menus.append(menu)
for menu in seen_menus:
    print("menu %s" % menu)
submenu = outcome["submenu"]
if submenu is not None:
    for i in range(submenu.childCount):
        entry = submenu.getChildAtIndex(i)
        states = entry.getState()
        marks = [name for name, state in (("checked", pyatspi.STATE_CHECKED), ("enabled", pyatspi.STATE_ENABLED))
                 if states.contains(state)]
        print("entry %s|%s|%s|%s" % (submenu.name, entry.getRoleName(), entry.name, ",".join(marks)))
if outcome["reached"] is not None:
    print("reached %s" % outcome["reached"])
sys.exit(0 if outcome["ok"] else 1)
