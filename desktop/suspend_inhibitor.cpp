#include "desktop/suspend_inhibitor.h"

#include <iterator>

static InhibitorAction LetGo(const HeldInhibitor& hold)
{
    return {InhibitorActionKind::LetGo, hold.service, hold.ticket, {}, hold.handle};
}

static void Append(std::vector<InhibitorAction>& actions, std::vector<InhibitorAction> more)
{
    actions.insert(actions.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

std::vector<InhibitorAction> SuspendInhibitor::Handle(const InhibitorEvent& event)
{
    if (left)
        return {};
    std::vector<InhibitorAction> actions;
    const bool ofAsked = asked && asked->ticket == event.ticket;
    const bool ofHeld = held && held->ticket == event.ticket;
    switch (event.happening) {
    case InhibitorHappening::Wanted:
        wanted = event.reason;
        return Reconcile();
    case InhibitorHappening::Answered: {
        if (!ofAsked)
            break;
        const Asked answered = *asked;
        asked.reset();
        if (answered.refused) {
            // Closed all the same, so that no portal keeps the request.
            actions.push_back({InhibitorActionKind::LetGo, answered.service, answered.ticket, {}, event.handle});
            Append(actions, Refusal(answered));
            return actions;
        }
        if (held)
            actions.push_back(LetGo(*held));
        held = HeldInhibitor{answered.ticket, answered.service, answered.reason, event.handle};
        refusedReason.reset();  // a service takes reasons now
        // The wanted reason may have changed, or gone, while asking.
        Append(actions, Reconcile());
        return actions;
    }
    case InhibitorHappening::Failed: {
        if (!ofAsked)
            break;
        const Asked failed = *asked;
        asked.reset();
        return Refusal(failed);
    }
    case InhibitorHappening::Responded:
        if (event.response == 0)
            break;  // granted: what the answer already said
        if (ofAsked) {
            asked->refused = true;  // acted on when the call's answer comes
            break;
        }
        if (ofHeld) {
            actions.push_back(LetGo(*held));  // so that no portal keeps the request
            held.reset();
            nextService = InhibitorService::PowerManagement;
            Append(actions, Reconcile());
            return actions;
        }
        break;
    case InhibitorHappening::Lost:
        if (!held || held->service != event.service)
            break;  // a call under way to it fails by itself
        // A service that comes back (a restarted portal, one the bus starts
        // on demand) is asked again from the start.
        held.reset();
        nextService = InhibitorService::Portal;
        refusedReason.reset();
        return Reconcile();
    case InhibitorHappening::Leave:
        // The services drop what the program held once it has left the
        // bus; a call here could only wait for a slow one.
        left = true;
        wanted.reset();
        asked.reset();
        held.reset();
        break;
    }
    return actions;
}

std::vector<InhibitorAction> SuspendInhibitor::Refusal(const Asked& refused)
{
    if (refused.service == InhibitorService::Portal) {
        nextService = InhibitorService::PowerManagement;
    } else {
        // Neither took it; a new reason starts again from the portal.
        nextService = InhibitorService::Portal;
        refusedReason = refused.reason;
    }
    return Reconcile();
}

// Brings what is held in line with what is wanted, after each change and
// each answer.
std::vector<InhibitorAction> SuspendInhibitor::Reconcile()
{
    if (asked)
        return {};  // the answer comes back here
    std::vector<InhibitorAction> actions;
    if (!wanted) {
        if (held)
            actions.push_back(LetGo(*held));
        held.reset();
        return actions;
    }
    if (held && held->reason == *wanted)
        return actions;
    if (refusedReason == wanted)
        return actions;
    asked = Asked{++lastTicket, nextService, *wanted, false};
    actions.push_back({InhibitorActionKind::Ask, asked->service, asked->ticket, asked->reason, {}});
    return actions;
}

InhibitorPhase SuspendInhibitor::Phase() const
{
    if (left)
        return InhibitorPhase::Left;
    if (asked)
        return InhibitorPhase::Asking;
    if (!wanted)
        return InhibitorPhase::Idle;
    if (held && held->reason == *wanted)
        return InhibitorPhase::Holding;
    return InhibitorPhase::Refused;
}

bool SuspendInhibitor::Follows(unsigned ticket) const
{
    return (asked && asked->ticket == ticket) || (held && held->ticket == ticket);
}

const char* InhibitorPhaseName(InhibitorPhase phase)
{
    switch (phase) {
    case InhibitorPhase::Idle:
        return "idle";
    case InhibitorPhase::Asking:
        return "asking";
    case InhibitorPhase::Holding:
        return "holding";
    case InhibitorPhase::Refused:
        return "refused";
    case InhibitorPhase::Left:
        return "left";
    }
    return "?";
}
