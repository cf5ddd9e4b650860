#!/usr/bin/python3
"""Sends a burst of one MPRIS player method to the player on the session
bus, as a desktop does while a media key is held down and autorepeats:

    media_request_burst.py METHOD COUNT SECONDS [BUS-NAME]

COUNT calls of org.mpris.MediaPlayer2.Player.METHOD, evenly spread over
SECONDS, each sent without waiting for the answer of the one before (a
desktop's media-key handler calls asynchronously). BUS-NAME defaults to
org.mpris.MediaPlayer2.hushmere. Prints the wall-clock time at which the
last call was sent, in seconds since the epoch.
"""
import sys
import time

import dbus
import dbus.lowlevel

PLAYER_PATH = "/org/mpris/MediaPlayer2"
PLAYER = "org.mpris.MediaPlayer2.Player"


def main():
    method, count, seconds = sys.argv[1], int(sys.argv[2]), float(sys.argv[3])
    name = sys.argv[4] if len(sys.argv) > 4 else "org.mpris.MediaPlayer2.hushmere"
    bus = dbus.SessionBus()
    interval = seconds / count
    start = time.monotonic()
    for i in range(count):
        bus.send_message(dbus.lowlevel.MethodCallMessage(name, PLAYER_PATH, PLAYER, method))
        bus.flush()
        pause = start + (i + 1) * interval - time.monotonic()
        if pause > 0 and i + 1 < count:
            time.sleep(pause)
    print("%.6f" % time.time(), flush=True)


if __name__ == "__main__":
    main()
