#include "app/event_loop.h"

#include "app/alarm_notification.h"
#include "app/desktop_session.h"
#include "app/media_controls.h"
#include "app/sleep_timer_handlers.h"
#include "channels/channel_rows.h"
#include "clock/alarm.h"
#include "clock/clock_tick.h"
#include "desktop/session_bus.h"
#include "help/help_window.h"
#include "numbering/numbering.h"
#include "sound/sound_slots.h"

// The clock's timer brings an event at least five times a second, so a
// sound server that came up after the program is taken within a fifth of a
// second of answering, without a wake-up of its own.
static void AfterProgramEvent(const Event& event)
{
    MoveToLateSoundServer();
    ShowDesktopSession(event);
}

// The clock's tick also brings the sleep timer's fade along, five times a
// second, and catches an end the machine slept through.
static void ProgramClockTick()
{
    ClockTick();
    SleepTimerTick();
}

LoopHandlers ProgramHandlers()
{
    return LoopHandlers{SelectorChanged,
                        PlayPressed,
                        StopPressed,
                        RateMoved,
                        VolumeMoved,
                        ToggleHelpWindow,
                        CloseHelpWindow,
                        AlarmButtonPressed,
                        ProgramClockTick,
                        SleepTimerTick,
                        SleepMenuCommand,
                        MediaRequested,
                        AlarmNotificationSilence,
                        AlarmNotificationClicked,
                        AfterProgramEvent};
}

// The type of a control's event is never looked at: each control reports one
// kind of thing.
static void RouteControlEvent(int control, const LoopHandlers& handlers)
{
    if (const int r = RowOf(RowColumn::Selector, control))
        handlers.selectorChanged(r);
    else if (const int r = RowOf(RowColumn::PlayButton, control))
        handlers.playPressed(r);
    else if (const int r = RowOf(RowColumn::StopButton, control))
        handlers.stopPressed(r);
    else if (const int r = RowOf(RowColumn::Rate, control))
        handlers.rateMoved(r);
    else if (const int r = RowOf(RowColumn::Volume, control))
        handlers.volumeMoved(r);
    else if (control == HELP_BUTTON)
        handlers.toggleHelpWindow();
    else if (control == ALARM_BUTTON)
        handlers.alarmButtonPressed();
}

LoopStep RouteEvent(const Event& event, const LoopHandlers& handlers)
{
    switch (event.kind) {
    case EventKind::ControlEvent:
        RouteControlEvent(event.number, handlers);
        break;
    case EventKind::CloseRequest:
        if (event.number == MAIN_WINDOW)
            return LoopStep::Quit;
        // Only closes: a second request queued behind the first (a double
        // click on the close box) must not open the window again.
        if (event.number == HELP_WINDOW)
            handlers.closeHelpWindow();
        break;
    case EventKind::TimerTick:
        if (event.number == CLOCK_TIMER)
            handlers.clockTick();
        else if (event.number == SLEEP_TIMER)
            handlers.sleepTimerTick();
        break;
    case EventKind::MenuCommand:
        handlers.menuCommand(event.number);
        break;
    case EventKind::MediaRequest:
        if (event.number == static_cast<int>(MediaRequest::Quit))
            return LoopStep::Quit;
        handlers.mediaRequested(event.number);
        break;
    // The program's one notification is the ringing alarm's.
    case EventKind::NotificationAction:
        handlers.notificationAction(event.number);
        break;
    case EventKind::NotificationActivated:
        handlers.notificationActivated(event.number);
        break;
    case EventKind::Other:
        break;
    }
    return LoopStep::Continue;
}

void RunEventLoop(const LoopHandlers& handlers)
{
    bool quitRequested = false;
    while (!quitRequested) {
        const Event event = WaitEvent();
        quitRequested = RouteEvent(event, handlers) == LoopStep::Quit;
        handlers.afterEvent(event);
    }
}
