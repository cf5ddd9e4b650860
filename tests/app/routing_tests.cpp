/*
 * Checks how events are sent to the program's handlers. RECORDING is a set of handlers that only
 * write their name and argument into calls. RoutingTable gives, for each event, the one handler
 * call expected (or none) and whether the loop goes on or quits; RouteEvent is checked against it
 * directly. The fixture tests then make real clicks and key presses on the window, or run
 * RunEventLoop on queued actions, and compare the recorded calls.
 */
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <string>

#include "app/event_loop.h"
#include "app_fixture.h"
#include "desktop/session_bus.h"
#include "toolkit/widget_access.h"

namespace {
// Shared by every handler in RECORDING; each test clears it before the events it checks.
std::vector<std::string> calls;

// Writes an entry such as "PlayPressed 3", which is the form the routes and expectations use.
void Record(const std::string& name, int r) { calls.push_back(name + " " + std::to_string(r)); }

// Every handler writes down its name and row; the clock is left out unless
// a test asks for it, since its timer runs all the time.
bool recordClock = false;
// The handlers are filled in by position, so each lambda must sit in the slot of the handler it
// stands for, ending with the step that runs after each event.
const LoopHandlers RECORDING = {
    [](int r) { Record("SelectorChanged", r); },
    [](int r) { Record("PlayPressed", r); },
    [](int r) { Record("StopPressed", r); },
    [](int r) { Record("RateMoved", r); },
    [](int r) { Record("VolumeMoved", r); },
    [] { calls.push_back("ToggleHelpWindow"); },
    [] { calls.push_back("CloseHelpWindow"); },
    [] { calls.push_back("AlarmButtonPressed"); },
    [] {
        // The clock timer keeps firing during the window tests, so clock ticks are recorded only
        // while the routing table test sets this flag.
        if (recordClock)
            calls.push_back("ClockTick");
    },
    [] { calls.push_back("SleepTimerTick"); },
    [](int command) { Record("SleepMenuCommand", command); },
    [](int request) { Record("MediaRequested", request); },
    [](int tag) { Record("NotificationAction", tag); },
    [](int tag) { Record("NotificationActivated", tag); },
    [](const Event& e) {
        // Timer ticks are left out here as well, so the clock's steady ticks add no "after"
        // entries while RunEventLoop runs.
        if (e.kind != EventKind::TimerTick)
            calls.push_back("after");
    },
};

struct Route {
    Event event;
    // A route with an empty call expects no handler at all to run.
    std::string call;  // empty: nothing runs
    LoopStep step;
};

std::vector<Route> RoutingTable()
{
    std::vector<Route> routes;
    for (int r = 1; r <= ROW_COUNT; ++r) {
        const std::string row = " " + std::to_string(r);
        routes.push_back({{EventKind::ControlEvent, RowSelector(r)}, "SelectorChanged" + row, LoopStep::Continue});
        routes.push_back({{EventKind::ControlEvent, RowPlayButton(r)}, "PlayPressed" + row, LoopStep::Continue});
        routes.push_back({{EventKind::ControlEvent, RowStopButton(r)}, "StopPressed" + row, LoopStep::Continue});
        routes.push_back({{EventKind::ControlEvent, RowRate(r)}, "RateMoved" + row, LoopStep::Continue});
        routes.push_back({{EventKind::ControlEvent, RowVolume(r)}, "VolumeMoved" + row, LoopStep::Continue});
        // The slot column holds no controls.
        routes.push_back({{EventKind::ControlEvent, static_cast<int>(RowSlot(r))}, "", LoopStep::Continue});
    }
    routes.push_back({{EventKind::ControlEvent, HELP_BUTTON}, "ToggleHelpWindow", LoopStep::Continue});
    routes.push_back({{EventKind::ControlEvent, ALARM_BUTTON}, "AlarmButtonPressed", LoopStep::Continue});
    // Fields, labels, the help text, the logo and numbers just outside the rows (row 0, one past
    // the last row's volume, 0, 1, -1) must all reach no handler and leave the loop running.
    for (const int ignored : {ALARM_HOUR_FIELD, ALARM_MINUTE_FIELD, HOUR_LABEL, MINUTE_LABEL, HELP_TEXT, CLOCK_LABEL,
                              NOTICE_LABEL, LOGO_CONTROL, RATE_LABEL, VOLUME_LABEL, RowSelector(0),
                              RowVolume(ROW_COUNT) + 1, 0, 1, -1})
        routes.push_back({{EventKind::ControlEvent, ignored}, "", LoopStep::Continue});
    routes.push_back({{EventKind::CloseRequest, HELP_WINDOW}, "CloseHelpWindow", LoopStep::Continue});
    // Closing the main window runs no handler; the loop simply returns Quit.
    routes.push_back({{EventKind::CloseRequest, MAIN_WINDOW}, "", LoopStep::Quit});
    // A close request for any other window number is ignored.
    routes.push_back({{EventKind::CloseRequest, 2}, "", LoopStep::Continue});
    routes.push_back({{EventKind::TimerTick, CLOCK_TIMER}, "ClockTick", LoopStep::Continue});
    routes.push_back({{EventKind::TimerTick, SLEEP_TIMER}, "SleepTimerTick", LoopStep::Continue});
    routes.push_back({{EventKind::TimerTick, 13}, "", LoopStep::Continue});
    // Every menu command is passed on with its number unchanged, including 0.
    for (const int command : {SleepChoiceCommand(0), SLEEP_OFF_COMMAND, SLEEP_MORE_COMMAND, 0})
        routes.push_back({{EventKind::MenuCommand, command}, "SleepMenuCommand " + std::to_string(command),
                          LoopStep::Continue});
    for (const MediaRequest request : {MediaRequest::Play, MediaRequest::Pause, MediaRequest::PlayPause,
                                       MediaRequest::Stop, MediaRequest::Raise, MediaRequest::Volume}) {
        const int number = static_cast<int>(request);
        routes.push_back({{EventKind::MediaRequest, number}, "MediaRequested " + std::to_string(number),
                          LoopStep::Continue});
    }
    // The media controls' Quit ends the program as the close box does.
    routes.push_back({{EventKind::MediaRequest, static_cast<int>(MediaRequest::Quit)}, "", LoopStep::Quit});
    // The notification tag is passed on unchanged, so 7 arrives as 7.
    routes.push_back({{EventKind::NotificationAction, 7}, "NotificationAction 7", LoopStep::Continue});
    routes.push_back({{EventKind::NotificationActivated, 7}, "NotificationActivated 7", LoopStep::Continue});
    routes.push_back({{EventKind::Other, 0}, "", LoopStep::Continue});
    return routes;
}
}  // namespace

TEST(RoutingTest, EachEventReachesItsHandlerWithTheRow)
{
    recordClock = true;
    for (const Route& route : RoutingTable()) {
        calls.clear();
        // RouteEvent runs only the routed handler; the after-event step is left to RunEventLoop,
        // so no "after" entry is expected here.
        const LoopStep step = RouteEvent(route.event, RECORDING);
        const std::vector<std::string> expected =
            route.call.empty() ? std::vector<std::string>{} : std::vector<std::string>{route.call};
        EXPECT_EQ(calls, expected) << "event of kind " << static_cast<int>(route.event.kind) << " number "
                                   << route.event.number;
        EXPECT_EQ(step, route.step);
    }
    recordClock = false;
}

TEST_F(MainWindowTest, UserActionsOnTheWindowReachTheirHandlers)
{
    QApplication::setActiveWindow(WindowWidget(MAIN_WINDOW));
    // Throws away whatever was queued while the window was built, so only the actions below are
    // recorded.
    DrainEvents();
    calls.clear();
    QTest::mouseClick(ControlWidget(RowPlayButton(3)), Qt::LeftButton);
    QTest::mouseClick(ControlWidget(RowStopButton(5)), Qt::LeftButton);
    QTest::keyClick(ControlWidget(RowRate(2)), Qt::Key_Right);
    QTest::keyClick(ControlWidget(RowVolume(4)), Qt::Key_Left);
    QTest::keyClick(ControlWidget(RowSelector(1)), Qt::Key_Down);
    QTest::mouseClick(ControlWidget(HELP_BUTTON), Qt::LeftButton);
    QTest::mouseClick(ControlWidget(ALARM_BUTTON), Qt::LeftButton);
    // The key goes to the spin box's inner editor, as a user's typing would; the expected list
    // shows that changing the hour raises no handler call.
    QTest::keyClick(ControlWidget(ALARM_HOUR_FIELD)->findChild<QLineEdit*>(), Qt::Key_Up);
    for (const Event& e : DrainEvents())
        RouteEvent(e, RECORDING);
    const std::vector<std::string> expected = {"PlayPressed 3", "StopPressed 5",     "RateMoved 2",
                                               "VolumeMoved 4", "SelectorChanged 1", "ToggleHelpWindow",
                                               "AlarmButtonPressed"};
    EXPECT_EQ(calls, expected);
}

TEST_F(MainWindowTest, CloseRequestOfTheMainWindowEndsTheLoopAfterThatEvent)
{
    calls.clear();
    // Queued to run once the loop has started, so all three actions happen inside RunEventLoop.
    QTimer::singleShot(0, [] {
        QTest::mouseClick(ControlWidget(RowPlayButton(1)), Qt::LeftButton);
        WindowWidget(MAIN_WINDOW)->close();  // the close box
        QTest::mouseClick(ControlWidget(RowStopButton(1)), Qt::LeftButton);
    });
    // The play click records its handler call and an "after". The close request records only an
    // "after" and ends the loop, so the later stop click is never handled.
    RunEventLoop(RECORDING);
    // The step after each event runs once its handler has.
    EXPECT_EQ(calls, (std::vector<std::string>{"PlayPressed 1", "after", "after"}));
    // The loop only asked; closing is the program's part.
    EXPECT_TRUE(WindowIsOpen(MAIN_WINDOW));
}

TEST_F(MainWindowTest, HelpWindowCloseRequestClosesItAndTheLoopGoesOn)
{
    calls.clear();
    QTimer::singleShot(0, [] {
        // The help window is opened inside the loop, so its close request goes through the same
        // routing as user input.
        OpenWindow(HELP_WINDOW, u"Help", 800, 400, WindowFrame::Dialog);
        WindowWidget(HELP_WINDOW)->close();
        WindowWidget(MAIN_WINDOW)->close();
    });
    RunEventLoop(RECORDING);
    // The help window's close records its handler call and an "after"; the main window's close
    // adds one more "after" and stops the loop.
    EXPECT_EQ(calls, (std::vector<std::string>{"CloseHelpWindow", "after", "after"}));
}
