#pragma once

#include "desktop/inhibitor_bus.h"
#include "desktop/media_player_bus.h"

// The desktop session bus: the media controls (media_player_bus.h) and the
// inhibitor that keeps the machine from suspending (inhibitor_bus.h). Every
// call does nothing when there is no session bus, so the program runs the
// same without one. Every function runs on the program's one thread.

// Connects to the session bus, offers the media controls there in the
// Stopped state and starts the inhibitor. Returns false when there is no
// session bus.
bool ConnectSessionBus(const MediaPlayerIdentity& player);

// Leaves the bus without waiting on any service: the inhibitor is given up,
// the player and its name withdrawn. Called before the toolkit is released.
void DisconnectSessionBus();
