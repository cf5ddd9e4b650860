/*
 * Holds waiting events in one deque, taken from the front in arrival order. QueueEvent drops a
 * tick for a timer that already has one waiting and hands media requests to QueueMediaRequest,
 * which folds them into an earlier request of the same sort.
 */
#include "toolkit/event_queue.h"

#include <algorithm>
#include <deque>
#include <iterator>

#include "toolkit/media_request.h"

static std::deque<Event> queuedEvents;

static bool IsWindowEvent(const Event& event)
{
    return event.kind == EventKind::ControlEvent || event.kind == EventKind::CloseRequest ||
           event.kind == EventKind::MenuCommand;
}

static bool IsKnownRequest(int number)
{
    // Known requests are the MediaRequest values from Play to Volume; any other number is queued
    // without folding.
    return number >= static_cast<int>(MediaRequest::Play) && number <= static_cast<int>(MediaRequest::Volume);
}

// Requests of one sort fold into each other; the sorts are independent of
// each other.
static bool SameSort(MediaRequest a, MediaRequest b)
{
    return a == b || (IsPlaybackRequest(a) && IsPlaybackRequest(b));
}

static void QueueMediaRequest(int number)
{
    // Once a Quit waits, every later media request, known or not, is dropped.
    const bool quitWaiting = std::any_of(queuedEvents.begin(), queuedEvents.end(), [](const Event& e) {
        return e.kind == EventKind::MediaRequest && e.number == static_cast<int>(MediaRequest::Quit);
    });
    if (quitWaiting)
        return;  // the loop ends there
    if (IsKnownRequest(number)) {
        const auto request = static_cast<MediaRequest>(number);
        // The search runs from the newest event backwards and stops at the first window event, so
        // no request folds across a ControlEvent, CloseRequest or MenuCommand.
        for (auto it = queuedEvents.rbegin(); it != queuedEvents.rend(); ++it) {
            if (IsWindowEvent(*it))
                break;
            // Ticks, notification events and unknown requests are stepped over, so folding reaches
            // across them.
            if (it->kind != EventKind::MediaRequest || !IsKnownRequest(it->number))
                continue;
            const auto waiting = static_cast<MediaRequest>(it->number);
            if (!SameSort(waiting, request))
                continue;
            if (!IsPlaybackRequest(request))
                return;  // a second Raise, or a second Volume: the newest volume waits beside it
            // A combined request replaces the waiting one in place. When the two have no combined
            // request, the waiting one is erased and the new one is not queued; next(it).base() is
            // the forward iterator to the element that the reverse iterator it refers to.
            if (const std::optional<MediaRequest> combined = CombinePlaybackRequests(waiting, request))
                it->number = static_cast<int>(*combined);
            else
                queuedEvents.erase(std::next(it).base());
            return;
        }
    }
    queuedEvents.push_back(Event{EventKind::MediaRequest, number});
}

void QueueEvent(EventKind kind, int number) noexcept
{
    // Allocation in push_back is the only step here that can throw, and the catch keeps the
    // function noexcept.
    try {
        if (kind == EventKind::MediaRequest) {
            QueueMediaRequest(number);
            return;
        }
        if (kind == EventKind::TimerTick) {
            const bool waiting = std::any_of(queuedEvents.begin(), queuedEvents.end(), [&](const Event& e) {
                return e.kind == EventKind::TimerTick && e.number == number;
            });
            if (waiting)
                return;
        }
        queuedEvents.push_back(Event{kind, number});
    } catch (...) {
        // Out of memory: the user's action is lost, the program goes on.
    }
}

bool TakeQueuedEvent(Event& event) noexcept
{
    if (queuedEvents.empty())
        return false;
    event = queuedEvents.front();
    queuedEvents.pop_front();
    return true;
}

void ClearEventQueue() noexcept { queuedEvents.clear(); }
