#pragma once

#include <optional>
#include <string>

#include "toolkit/media_request.h"

// The media controls that desktops, lock screens and headphone buttons
// drive: one MPRIS 2 player on the session bus. A request from the bus is
// answered at once and reaches the program later as a MediaRequest event,
// through the same queue as the user's actions. Every function runs on the
// program's one thread.

enum class PlaybackStatus { Stopped, Paused, Playing };

// What the media controls show. A desktop reads it at any time; it learns
// of each change through PropertiesChanged.
struct MediaState {
    PlaybackStatus status = PlaybackStatus::Stopped;
    // An object path naming the current set of sounds ("mpris:trackid");
    // empty when there is none, and then no title is shown either.
    std::string trackId;
    std::u16string title;  // the sounds' names, as one line
    // The volume the desktop gives the program's sound, 1.0 its 100 %.
    double volume = 1.0;

    bool operator==(const MediaState&) const = default;
};

// How the player appears on the bus.
struct MediaPlayerIdentity {
    std::string busName;       // the last part of "org.mpris.MediaPlayer2.<busName>"
    std::u16string identity;   // the name the desktop shows
    std::string desktopEntry;  // the desktop entry's file name without ".desktop"
};

// Offers the player on the session bus, in the Stopped state. Returns false
// when there is no session bus or the player cannot be offered there.
bool OfferMediaPlayer(const MediaPlayerIdentity& player);

// Shows a new state in the media controls; a state equal to the one shown
// sends nothing. Does nothing while the player is not offered.
void PublishMediaState(const MediaState& state);

// The volume a desktop set last (the player's Volume property), once: a
// MediaRequest Volume event says that one is waiting, and several set
// before the program looks leave only the newest. Always a number, never
// infinite; the media controls show it only once PublishMediaState does.
std::optional<double> TakeRequestedVolume();

// Takes the player and its name off the bus.
void WithdrawMediaPlayer();
