#pragma once

#include "toolkit/events.h"

// The queue between the toolkit (the widgets' user-action signals, the
// timers, the session bus) and WaitEvent. Every function runs on the
// program's one thread.
//
// Events are taken in the order they came, except that what piles up while
// a handler runs is merged where only the end result matters:
//   - a TimerTick of a timer that already has a tick waiting is dropped: the
//     clock only needs to know that time passed;
//   - a MediaRequest is folded into the newest waiting request of its sort
//     (playback, Raise, Quit, Volume) unless a ControlEvent, CloseRequest
//     or MenuCommand came in between: playback requests become the one
//     request with their combined effect (CombinePlaybackRequests), or none;
//     a second Raise, Quit or Volume adds nothing (a Volume request carries
//     no value: the newest volume asked for waits for it on the side); and
//     nothing after a Quit matters. So a desktop that sends
//     hundreds of requests (a media key held down) costs the handlers one
//     request and not hundreds of noises computed afresh, and media
//     requests waiting never number more than one Quit plus one playback
//     request and one Raise for each stretch between window events. Ticks
//     and media requests mostly act on different things (the clock and
//     alarm, the rows), so folding across a tick changes nothing; the one
//     exception, a timer's tick on which the program pauses the rows (the
//     sleep timer's end), would need media requests piling up on both
//     sides of that moment, and a folded run then acts as if it had come
//     before the pause. The window's own events are never overtaken, so a
//     row played from the window before a Pause is paused with the rest.

void QueueEvent(EventKind kind, int number) noexcept;

// Takes the oldest event; false when the queue is empty.
bool TakeQueuedEvent(Event& event) noexcept;

void ClearEventQueue() noexcept;
