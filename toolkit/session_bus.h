#pragma once

#include <optional>
#include <string>

#include "toolkit/media_request.h"

// The desktop session bus: the media controls that desktops, lock screens
// and headphone buttons drive (MPRIS 2), and the inhibitor that keeps the
// machine from suspending. Every call here does nothing when there is no
// session bus, so the program runs the same without one.
//
// Every function is called from the program's one thread. A request from
// the bus is answered at once and reaches the program later as a
// MediaRequest event, through the same queue as the user's actions.

enum class PlaybackStatus { Stopped, Paused, Playing };

// What the media controls show. A desktop reads it at any time; it learns
// of each change through PropertiesChanged.
struct MediaState {
    PlaybackStatus status = PlaybackStatus::Stopped;
    // An object path naming the current set of sounds ("mpris:trackid");
    // empty when there is none, and then no title is shown either.
    std::string trackId;
    std::u16string title;  // the sounds' names, as one line

    bool operator==(const MediaState&) const = default;
};

// How the player appears on the bus.
struct MediaPlayerIdentity {
    std::string busName;       // the last part of "org.mpris.MediaPlayer2.<busName>"
    std::u16string identity;   // the name the desktop shows
    std::string desktopEntry;  // the desktop entry's file name without ".desktop"
};

// Connects to the session bus and offers the media controls there, in the
// Stopped state. Returns false when there is no session bus.
bool ConnectSessionBus(const MediaPlayerIdentity& player);

// Shows a new state in the media controls; a state equal to the one shown
// sends nothing.
void PublishMediaState(const MediaState& state);

// Keeps the machine from suspending, with the reason the desktop shows the
// user, for as long as a reason is given; std::nullopt lets it suspend again.
// The screen may still blank and lock. A new reason replaces the old one.
void InhibitSuspend(const std::optional<std::u16string>& reason);

// Lets go of the inhibitor and the player's name and leaves the bus. Called
// before the toolkit is released.
void DisconnectSessionBus();
