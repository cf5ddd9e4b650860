#!/usr/bin/python3
"""A stand-in for the desktop portal's Inhibit interface on a test's own
session bus. It owns org.freedesktop.portal.Desktop, answers
org.freedesktop.portal.Inhibit.Inhibit(window, flags, options) with the path
of a new org.freedesktop.portal.Request object, and writes one line for each
call into the log named by its argument:

    inhibit PATH FLAGS REASON
    close PATH

It prints "ready" on its standard output once the name is owned.
"""
import sys

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

REQUEST = "org.freedesktop.portal.Request"
INHIBIT = "org.freedesktop.portal.Inhibit"


class Log:
    def __init__(self, path):
        self.file = open(path, "a", buffering=1)

    def write(self, *fields):
        self.file.write(" ".join(str(f) for f in fields) + "\n")


class Request(dbus.service.Object):
    def __init__(self, bus, path, log):
        super().__init__(bus, path)
        self.path = path
        self.log = log

    @dbus.service.method(REQUEST, in_signature="", out_signature="")
    def Close(self):
        self.log.write("close", self.path)
        self.remove_from_connection()


class Portal(dbus.service.Object):
    def __init__(self, bus, log):
        super().__init__(bus, "/org/freedesktop/portal/desktop")
        self.bus = bus
        self.log = log
        self.count = 0

    @dbus.service.method(INHIBIT, in_signature="sua{sv}", out_signature="o", sender_keyword="sender")
    def Inhibit(self, window, flags, options, sender=None):
        self.count += 1
        # The portal's own form: request/SENDER/TOKEN, the sender without
        # its colon and with its dots as underscores.
        token = str(options.get("handle_token", "t%d" % self.count))
        path = "/org/freedesktop/portal/desktop/request/%s/%s" % (sender[1:].replace(".", "_"), token)
        Request(self.bus, path, self.log)
        self.log.write("inhibit", path, int(flags), str(options.get("reason", "")))
        return dbus.ObjectPath(path)


def main():
    DBusGMainLoop(set_as_default=True)
    log = Log(sys.argv[1])
    bus = dbus.SessionBus()
    portal = Portal(bus, log)
    name = dbus.service.BusName("org.freedesktop.portal.Desktop", bus, do_not_queue=True)
    print("ready", flush=True)
    GLib.MainLoop().run()
    del name, portal


if __name__ == "__main__":
    main()
