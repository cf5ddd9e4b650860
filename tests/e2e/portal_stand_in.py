#!/usr/bin/python3
"""A stand-in for the desktop portal's Inhibit interface on a test's own
session bus. It owns org.freedesktop.portal.Desktop, answers
org.freedesktop.portal.Inhibit.Inhibit(window, flags, options) with the path
of a new org.freedesktop.portal.Request object, and writes one line for each
call into the log named by its first argument:

    inhibit PATH FLAGS REASON
    close PATH

With "power-management" as its second argument it plays the older
org.freedesktop.PowerManagement.Inhibit service instead, which desktops
without a portal offer; its calls are logged the same way, with the cookie
in place of the path and "-" in place of the flags it does not have:

    inhibit COOKIE - REASON
    close COOKIE

With "slow-portal" it is the portal, answering each Inhibit half a second
late, as a busy desktop might, so that the program changes its mind while
it waits.

It prints "ready" on its standard output once the name is owned.
"""
import sys

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

REQUEST = "org.freedesktop.portal.Request"
INHIBIT = "org.freedesktop.portal.Inhibit"
POWER_INHIBIT = "org.freedesktop.PowerManagement.Inhibit"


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
    def __init__(self, bus, log, delay_ms):
        super().__init__(bus, "/org/freedesktop/portal/desktop")
        self.bus = bus
        self.log = log
        self.delay_ms = delay_ms
        self.count = 0

    @dbus.service.method(INHIBIT, in_signature="sua{sv}", out_signature="o", sender_keyword="sender",
                         async_callbacks=("reply", "error"))
    def Inhibit(self, window, flags, options, sender=None, reply=None, error=None):
        self.count += 1
        # The portal's own form: request/SENDER/TOKEN, the sender without
        # its colon and with its dots as underscores.
        token = str(options.get("handle_token", "t%d" % self.count))
        path = "/org/freedesktop/portal/desktop/request/%s/%s" % (sender[1:].replace(".", "_"), token)
        Request(self.bus, path, self.log)
        self.log.write("inhibit", path, int(flags), str(options.get("reason", "")))
        if self.delay_ms == 0:
            reply(dbus.ObjectPath(path))
            return

        def answer():
            reply(dbus.ObjectPath(path))
            return False

        GLib.timeout_add(self.delay_ms, answer)


class PowerManagement(dbus.service.Object):
    def __init__(self, bus, log):
        super().__init__(bus, "/org/freedesktop/PowerManagement/Inhibit")
        self.log = log
        self.cookie = 0

    @dbus.service.method(POWER_INHIBIT, in_signature="ss", out_signature="u")
    def Inhibit(self, application, reason):
        self.cookie += 1
        self.log.write("inhibit", self.cookie, "-", str(reason))
        return dbus.UInt32(self.cookie)

    @dbus.service.method(POWER_INHIBIT, in_signature="u", out_signature="")
    def UnInhibit(self, cookie):
        self.log.write("close", int(cookie))


def main():
    DBusGMainLoop(set_as_default=True)
    log = Log(sys.argv[1])
    bus = dbus.SessionBus()
    if sys.argv[2:] == ["power-management"]:
        service = PowerManagement(bus, log)
        name = dbus.service.BusName("org.freedesktop.PowerManagement", bus, do_not_queue=True)
    else:
        service = Portal(bus, log, 500 if sys.argv[2:] == ["slow-portal"] else 0)
        name = dbus.service.BusName("org.freedesktop.portal.Desktop", bus, do_not_queue=True)
    print("ready", flush=True)
    GLib.MainLoop().run()
    del name, service


if __name__ == "__main__":
    main()
