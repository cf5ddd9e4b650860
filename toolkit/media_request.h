#pragma once

#include <optional>

// A request of the desktop's media controls (media keys, the lock screen,
// headphone buttons), as the number of a MediaRequest event.
enum class MediaRequest {
    Play = 1,
    Pause,
    PlayPause,
    Stop,
    Raise,  // show and activate the main window
    Quit,   // end the program as the main window's close box does
    Volume, // set the volume the desktop asked for (TakeRequestedVolume)
};

// True for the four requests that move the player between playing, paused
// and stopped.
bool IsPlaybackRequest(MediaRequest request);

// The one playback request that has the effect of `earlier` followed by
// `later`, whatever state the player is in; std::nullopt when the two
// together change nothing (two PlayPause). An `earlier` of std::nullopt
// stands for no request. Both are playback requests. Any thread may call
// it.
//
// One request always suffices. The player is in one of three states:
// playing, paused (Play would bring rows back) or stopped (Play has nothing
// to bring back). Play leads playing and paused to playing, Pause leads
// them to paused, PlayPause swaps them, Stop leads everything to stopped,
// and nothing leaves stopped. Any run of these maps the states the way one
// of them does, or leaves them as they are.
std::optional<MediaRequest> CombinePlaybackRequests(std::optional<MediaRequest> earlier, MediaRequest later);
