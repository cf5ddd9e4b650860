/*
 * Checks what the event queue hands back after events pile up while a handler runs. Each case
 * clears the queue, queues its arrivals in order, takes every event until the queue is empty, and
 * compares the result with what the case expects. Media requests are expected to fold into their
 * net effect. Other kinds of events are expected to keep their place and split the folding around
 * them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/event_queue.h"
#include "toolkit/media_request.h"

namespace {

// As plain ints, because an event's number is an int and QueueEvent takes the request as one.
constexpr int PLAY = static_cast<int>(MediaRequest::Play);
constexpr int PAUSE = static_cast<int>(MediaRequest::Pause);
constexpr int PLAY_PAUSE = static_cast<int>(MediaRequest::PlayPause);
constexpr int STOP = static_cast<int>(MediaRequest::Stop);
constexpr int RAISE = static_cast<int>(MediaRequest::Raise);
constexpr int QUIT = static_cast<int>(MediaRequest::Quit);
constexpr int VOLUME = static_cast<int>(MediaRequest::Volume);

// A media-request event carrying the request as its number.
Event Media(int request) { return {EventKind::MediaRequest, request}; }
// Events of the other kinds; their numbers serve only to be compared.
const Event CLICK = {EventKind::ControlEvent, 30};
const Event CLOSE = {EventKind::CloseRequest, 0};
const Event TICK = {EventKind::TimerTick, 12};

// One event queued `times` times in a row, once by default.
struct Arrival {
    Event event;
    int times = 1;
};

// The arrivals queued in order, the events expected back in order, and a name that is printed when
// the case fails.
struct FoldCase {
    const char* name;
    std::vector<Arrival> arrivals;
    std::vector<Event> taken;
};

// Writes each event as "kind:number " so that one string comparison checks the whole sequence,
// order included, and a failure prints both sequences readably.
std::string Describe(const std::vector<Event>& events)
{
    std::string text;
    for (const Event& e : events)
        text += std::to_string(static_cast<int>(e.kind)) + ":" + std::to_string(e.number) + " ";
    return text;
}

// What the loop takes after events came in while a handler ran.
TEST(EventQueue, RequestsThatPileUpFoldIntoTheirEffect)
{
    // For example, "play then a swap pauses" queues Play, then PlayPause, and expects a single
    // Pause back; 400 PlayPause cancel out to nothing, while 401 leave one.
    const FoldCase cases[] = {
        {"a held key's even burst comes to nothing", {{Media(PLAY_PAUSE), 400}}, {}},
        {"an odd burst is one swap", {{Media(PLAY_PAUSE), 401}}, {Media(PLAY_PAUSE)}},
        {"pause then play plays", {{Media(PAUSE)}, {Media(PLAY)}}, {Media(PLAY)}},
        {"play then a swap pauses", {{Media(PLAY)}, {Media(PLAY_PAUSE)}}, {Media(PAUSE)}},
        {"nothing comes back after stop", {{Media(STOP)}, {Media(PLAY)}, {Media(PLAY_PAUSE)}}, {Media(STOP)}},
        {"ticks in between change nothing", {{Media(PLAY_PAUSE)}, {TICK}, {Media(PLAY_PAUSE)}}, {TICK}},
        {"the window's clicks keep their place",
         {{Media(PLAY_PAUSE)}, {CLICK}, {Media(PLAY_PAUSE), 3}},
         {Media(PLAY_PAUSE), CLICK, Media(PLAY_PAUSE)}},
        {"and so does a close request", {{Media(PAUSE)}, {CLOSE}, {Media(PLAY)}}, {Media(PAUSE), CLOSE, Media(PLAY)}},
        {"one raise is enough, and playback folds across it",
         {{Media(RAISE)}, {Media(PLAY_PAUSE)}, {Media(RAISE), 5}, {Media(PLAY_PAUSE), 2}},
         {Media(RAISE), Media(PLAY_PAUSE)}},
        {"a raise after a click is a new one",
         {{Media(RAISE)}, {CLICK}, {Media(RAISE)}},
         {Media(RAISE), CLICK, Media(RAISE)}},
        {"a dragged volume slider is one request, and playback folds across it",
         {{Media(VOLUME), 30}, {Media(PLAY_PAUSE)}, {Media(VOLUME), 5}, {Media(PLAY_PAUSE)}},
         {Media(VOLUME)}},
        {"nothing after a quit is requested",
         {{Media(PLAY)}, {Media(QUIT)}, {Media(PAUSE)}, {Media(RAISE)}, {Media(QUIT)}},
         {Media(PLAY), Media(QUIT)}},
        {"the window's events after a quit stay theirs", {{Media(QUIT)}, {CLICK}}, {Media(QUIT), CLICK}},
    };
    for (const FoldCase& c : cases) {
        // Without this, events left by one case would be taken as part of the next case.
        ClearEventQueue();
        for (const Arrival& a : c.arrivals) {
            for (int i = 0; i < a.times; ++i)
                QueueEvent(a.event.kind, a.event.number);
        }
        std::vector<Event> taken;
        Event event{};
        // Takes events until the queue reports none left.
        while (TakeQueuedEvent(event))
            taken.push_back(event);
        EXPECT_EQ(Describe(taken), Describe(c.taken)) << c.name;
    }
}

}  // namespace
