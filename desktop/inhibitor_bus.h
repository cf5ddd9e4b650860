#pragma once

#include <optional>
#include <string>

// The inhibitor that keeps the machine from suspending, asked of the
// desktop over the session bus: the portal's Inhibit, or where the portal
// refuses or is missing, the older org.freedesktop.PowerManagement.Inhibit.
// Every call is asynchronous, so a slow or hung service never holds up the
// window. Every function runs on the program's one thread.

// Starts serving InhibitSuspend on the session bus; `applicationName` is
// the name the older service shows. Call it once the bus is known to be
// there.
void StartInhibitor(const std::u16string& applicationName);

// Keeps the machine from suspending, with the reason the desktop shows the
// user, for as long as a reason is given; std::nullopt lets it suspend
// again. The screen may still blank and lock. A new reason replaces the old
// one. Does nothing before StartInhibitor or after LeaveInhibitor.
void InhibitSuspend(const std::optional<std::u16string>& reason);

// Stops serving, without a call: the services let go of an inhibitor by
// themselves once its owner has left the bus, and a call could only wait on
// a slow one.
void LeaveInhibitor();
