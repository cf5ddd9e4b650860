"""What the end-to-end tests' AT-SPI readers share: finding the program's
controls in the accessible tree as a screen reader does."""
import time

import pyatspi


def find_control(role, name, seconds=10):
    """The first accessible of `role` called `name` among the children of
    the program's windows, looked for again until it shows or `seconds`
    pass; None then."""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        for app in pyatspi.Registry.getDesktop(0):
            if app is None or app.name != "hushmere":
                continue
            for i in range(app.childCount):
                window = app.getChildAtIndex(i)
                for j in range(window.childCount):
                    child = window.getChildAtIndex(j)
                    if child.getRoleName() == role and child.name == name:
                        return child
        time.sleep(0.2)
    return None


def find_selector(seconds=10):
    """Row 1's sound list."""
    return find_control("combo box", "Sound, row 1", seconds)
