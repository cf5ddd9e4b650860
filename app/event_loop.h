#pragma once

#include "toolkit/events.h"

// The handlers the loop routes to. The program's are the real ones; a test
// puts its own in to see where each event goes.
struct LoopHandlers {
    void (*selectorChanged)(int r);
    void (*playPressed)(int r);
    void (*stopPressed)(int r);
    void (*rateMoved)(int r);
    void (*volumeMoved)(int r);
    void (*toggleHelpWindow)();
    void (*closeHelpWindow)();
    void (*alarmButtonPressed)();
    void (*clockTick)();
    // The sleep timer's own timer elapsed.
    void (*sleepTimerTick)();
    // The user chose an entry of the main window's context menu.
    void (*menuCommand)(int command);
    // A request of the desktop's media controls other than Quit, by number.
    void (*mediaRequested)(int request);
    // The user chose the action of the notification numbered `tag`, or
    // clicked the notification itself.
    void (*notificationAction)(int tag);
    void (*notificationActivated)(int tag);
    // Runs after every event, once its handler has run.
    void (*afterEvent)(const Event& event);
};

LoopHandlers ProgramHandlers();

enum class LoopStep { Continue, Quit };

// Hands one event to its handler by its number. Events of any other
// control, window or timer, and events of other kinds, change nothing.
// Quit only for a close request of the main window, or the media controls'
// Quit, which ends the program the same way.
LoopStep RouteEvent(const Event& event, const LoopHandlers& handlers);

// Waits for events and routes them, running the step after each one, until
// the main window's close request (or the media controls' Quit)
// has been handled.
void RunEventLoop(const LoopHandlers& handlers);
