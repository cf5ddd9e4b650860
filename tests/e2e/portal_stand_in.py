#!/usr/bin/python3
"""A stand-in for the desktop portal's Inhibit interface on a test's own
session bus. It owns org.freedesktop.portal.Desktop, answers
org.freedesktop.portal.Inhibit.Inhibit(window, flags, options) with the path
of a new org.freedesktop.portal.Request object, and writes one line for each
call into the log named by its first argument:

    inhibit PATH FLAGS REASON
    close PATH

The path is the portal's own form, request/SENDER/TOKEN, with the caller's
handle_token. As the real portal does, it drops every inhibitor of a caller
that leaves the bus, and logs that as a close too.

Its second argument, the mode, changes what it plays:

    portal            (the default) the portal, answering at once
    power-management  the older org.freedesktop.PowerManagement.Inhibit
                      service instead, which desktops without a portal
                      offer; its calls are logged the same way, with the
                      cookie in place of the path and "-" in place of the
                      flags it does not have:
                          inhibit COOKIE - REASON
                          close COOKIE
    slow-portal       the portal, answering each Inhibit half a second late,
                      as a busy desktop might, so that the program changes
                      its mind while it waits
    slow-close        the portal, answering each Close only after 2 s
    refusing-early    a portal that refuses every Inhibit: its Request's
                      Response signal, code 2, comes even before the call's
                      answer (the race the handle_token is for); beside it
                      the older power management service, which grants
    refusing-late     the same, with the refusal 0.3 s after the answer

A refusal is logged as

    refused PATH

It prints "ready" on its standard output once its names are owned.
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


class Owners:
    """Who holds what; drops all of a caller's when it leaves the bus."""

    def __init__(self, bus, log):
        self.log = log
        self.held = {}  # sender -> {handle: drop function}
        bus.add_signal_receiver(self.owner_changed, "NameOwnerChanged", "org.freedesktop.DBus",
                                "org.freedesktop.DBus", "/org/freedesktop/DBus")

    def add(self, sender, handle, drop):
        self.held.setdefault(sender, {})[handle] = drop

    def remove(self, sender, handle):
        self.held.get(sender, {}).pop(handle, None)

    def owner_changed(self, name, old_owner, new_owner):
        if new_owner or name not in self.held:
            return
        for handle, drop in self.held.pop(name).items():
            drop()
            self.log.write("close", handle)


class Request(dbus.service.Object):
    def __init__(self, bus, path, log, owners, sender, close_delay_ms):
        super().__init__(bus, path)
        self.path = path
        self.log = log
        self.owners = owners
        self.sender = sender
        self.close_delay_ms = close_delay_ms
        owners.add(sender, path, self.drop)

    def drop(self):
        if self.path is not None:
            self.remove_from_connection()
            self.path = None

    @dbus.service.method(REQUEST, in_signature="", out_signature="", async_callbacks=("reply", "error"))
    def Close(self, reply=None, error=None):
        def close():
            if self.path is not None:
                self.log.write("close", self.path)
                self.owners.remove(self.sender, self.path)
                self.drop()
            reply()
            return False

        if self.close_delay_ms == 0:
            close()
        else:
            GLib.timeout_add(self.close_delay_ms, close)

    @dbus.service.signal(REQUEST, signature="ua{sv}")
    def Response(self, response, results):
        pass

    def refuse(self):
        if self.path is None:
            return False
        self.Response(dbus.UInt32(2), dbus.Dictionary({}, signature="sv"))
        self.log.write("refused", self.path)
        self.owners.remove(self.sender, self.path)
        self.drop()
        return False


class Portal(dbus.service.Object):
    def __init__(self, bus, log, owners, mode):
        super().__init__(bus, "/org/freedesktop/portal/desktop")
        self.bus = bus
        self.log = log
        self.owners = owners
        self.mode = mode
        self.count = 0

    @dbus.service.method(INHIBIT, in_signature="sua{sv}", out_signature="o", sender_keyword="sender",
                         async_callbacks=("reply", "error"))
    def Inhibit(self, window, flags, options, sender=None, reply=None, error=None):
        self.count += 1
        # The portal's own form: request/SENDER/TOKEN, the sender without
        # its colon and with its dots as underscores.
        token = str(options.get("handle_token", "t%d" % self.count))
        path = "/org/freedesktop/portal/desktop/request/%s/%s" % (sender[1:].replace(".", "_"), token)
        request = Request(self.bus, path, self.log, self.owners, sender,
                          2000 if self.mode == "slow-close" else 0)
        self.log.write("inhibit", path, int(flags), str(options.get("reason", "")))
        if self.mode == "refusing-early":
            request.refuse()
        if self.mode == "slow-portal":
            GLib.timeout_add(500, lambda: reply(dbus.ObjectPath(path)) or False)
            return
        reply(dbus.ObjectPath(path))
        if self.mode == "refusing-late":
            GLib.timeout_add(300, request.refuse)


class PowerManagement(dbus.service.Object):
    def __init__(self, bus, log, owners):
        super().__init__(bus, "/org/freedesktop/PowerManagement/Inhibit")
        self.log = log
        self.owners = owners
        self.cookie = 0

    @dbus.service.method(POWER_INHIBIT, in_signature="ss", out_signature="u", sender_keyword="sender")
    def Inhibit(self, application, reason, sender=None):
        self.cookie += 1
        self.log.write("inhibit", self.cookie, "-", str(reason))
        self.owners.add(sender, self.cookie, lambda: None)
        return dbus.UInt32(self.cookie)

    @dbus.service.method(POWER_INHIBIT, in_signature="u", out_signature="", sender_keyword="sender")
    def UnInhibit(self, cookie, sender=None):
        self.log.write("close", int(cookie))
        self.owners.remove(sender, int(cookie))


def main():
    DBusGMainLoop(set_as_default=True)
    log = Log(sys.argv[1])
    mode = sys.argv[2] if len(sys.argv) > 2 else "portal"
    bus = dbus.SessionBus()
    owners = Owners(bus, log)
    services, names = [], []
    if mode != "power-management":
        services.append(Portal(bus, log, owners, mode))
        names.append(dbus.service.BusName("org.freedesktop.portal.Desktop", bus, do_not_queue=True))
    if mode in ("power-management", "refusing-early", "refusing-late"):
        services.append(PowerManagement(bus, log, owners))
        names.append(dbus.service.BusName("org.freedesktop.PowerManagement", bus, do_not_queue=True))
    print("ready", flush=True)
    GLib.MainLoop().run()
    del names, services


if __name__ == "__main__":
    main()
