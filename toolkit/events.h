#pragma once

enum class EventKind {
    ControlEvent,  // number: the control the user worked
    CloseRequest,  // number: the window the user asked to close
    TimerTick,     // number: the timer that elapsed
    MediaRequest,  // number: a MediaRequest from the desktop's media controls
    NotificationAction,     // number: the tag of the notification whose action the user chose
    NotificationActivated,  // number: the tag of the notification the user clicked
    MenuCommand,   // number: the command of the context menu entry the user chose
    Other,         // anything else the wait returns; number is 0
};

struct Event {
    EventKind kind;
    int number;
};

// Blocks, without a time-out and without spinning, until the next event and
// returns it. Handlers bound with BindClickHandler run inside this call.
Event WaitEvent();

// Returns true and fills `event` when one is ready (after letting the window
// system deliver what is pending), false when none is. Never blocks.
bool PollEvent(Event& event);
