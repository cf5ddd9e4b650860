/*
 * Checks SuspendInhibitor, which is fed InhibitorEvents through Handle and answers each with a
 * list of InhibitorActions (ask a service, or let go of what it returned). The table test feeds
 * every case's steps to a fresh inhibitor and compares each returned list, rendered by Describe,
 * with the expected text. It then checks the phase and the held inhibitor left at the end. The
 * last test checks Follows, which says whether a call's ticket still matters to the binding.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/suspend_inhibitor.h"

namespace {

using Service = InhibitorService;
using Phase = InhibitorPhase;

// A null reason leaves the event's reason unset, which the cases use to say that nothing is wanted
// any more.
InhibitorEvent Want(const char16_t* reason)
{
    InhibitorEvent event{InhibitorHappening::Wanted};
    if (reason != nullptr)
        event.reason = reason;
    return event;
}

// A portal answer: ticket 1 carries the request path "/request/1", which Describe prints back when
// that ticket is let go.
InhibitorEvent Answer(unsigned ticket)
{
    InhibitorEvent event{InhibitorHappening::Answered};
    event.ticket = ticket;
    event.handle.requestPath = "/request/" + std::to_string(ticket);
    return event;
}

// Also an Answered event, but carrying a numeric cookie instead of a request path, as the
// power-management service's answers do in the cases; Describe prints cookie 7 as "#7".
InhibitorEvent Cookie(unsigned ticket, std::uint32_t cookie)
{
    InhibitorEvent event{InhibitorHappening::Answered};
    event.ticket = ticket;
    event.handle.cookie = cookie;
    return event;
}

InhibitorEvent Fail(unsigned ticket)
{
    InhibitorEvent event{InhibitorHappening::Failed};
    event.ticket = ticket;
    return event;
}

// In the cases a response of 0 is a grant, while 1 and 2 are refusals.
InhibitorEvent Respond(unsigned ticket, std::uint32_t response)
{
    InhibitorEvent event{InhibitorHappening::Responded};
    event.ticket = ticket;
    event.response = response;
    return event;
}

// Names which service went away, so the inhibitor can tell the portal from power management.
InhibitorEvent Lose(Service service)
{
    InhibitorEvent event{InhibitorHappening::Lost};
    event.service = service;
    return event;
}

const InhibitorEvent LEAVE{InhibitorHappening::Leave};

// Converts each UTF-16 code unit to char, which is enough for the one-letter ASCII reasons used
// here.
std::string Text(const std::u16string& text) { return std::string(text.begin(), text.end()); }

std::string ServiceText(Service service) { return service == Service::Portal ? "portal" : "power"; }

// "ask portal 1 A", "let go portal 1 /request/1", "let go power 2 #7".
std::string Describe(const std::vector<InhibitorAction>& actions)
{
    std::string text;
    for (const InhibitorAction& a : actions) {
        if (!text.empty())
            text += "; ";
        // For example "portal 1" or "power 2", shared by both kinds of action.
        const std::string call = ServiceText(a.service) + " " + std::to_string(a.ticket);
        // A let-go names what the service returned: the request path for the portal, or "#" and
        // the cookie for power management.
        if (a.kind == InhibitorActionKind::Ask)
            text += "ask " + call + " " + Text(a.reason);
        else
            text += "let go " + call + " " +
                    (a.service == Service::Portal ? a.handle.requestPath : "#" + std::to_string(a.handle.cookie));
    }
    return text;
}

std::string DescribeHeld(const SuspendInhibitor& inhibitor)
{
    // An empty string stands for nothing held, so a case expects "" both after letting go and
    // before any answer.
    const auto& held = inhibitor.Held();
    return held ? ServiceText(held->service) + " " + std::to_string(held->ticket) + " " + Text(held->reason) : "";
}

struct Step {
    InhibitorEvent event;
    // The actions are joined with "; " in the order Handle returns them, or "" when the step asks
    // for nothing.
    const char* actions;  // what the step asks the binding to do
};

struct InhibitorCase {
    const char* name;
    std::vector<Step> steps;
    // Compared by name, so a mismatch shows readable phases.
    Phase phase;       // at the end
    const char* held;  // at the end
};

TEST(SuspendInhibitor, EveryEdge)
{
    // Tickets count up from 1 within each case, and each ask takes the next one, including a retry
    // with the power service after the portal fails. For example, Want A then Fail(1) yields "ask
    // power 2 A".
    const InhibitorCase cases[] = {
        {"a reason is asked of the portal and held from its answer",
         {{Want(u"A"), "ask portal 1 A"}, {Answer(1), ""}},
         Phase::Holding,
         "portal 1 A"},
        {"nothing wanted lets it go",
         {{Want(u"A"), "ask portal 1 A"}, {Answer(1), ""}, {Want(nullptr), "let go portal 1 /request/1"}},
         Phase::Idle,
         ""},
        {"a new reason is taken before the old one is let go",
         {{Want(u"A"), "ask portal 1 A"},
          {Answer(1), ""},
          {Want(u"B"), "ask portal 2 B"},
          {Answer(2), "let go portal 1 /request/1"}},
         Phase::Holding,
         "portal 2 B"},
        {"a change of mind while asking is settled by the answer",
         {{Want(u"A"), "ask portal 1 A"}, {Want(nullptr), ""}, {Want(u"B"), ""}, {Answer(1), "ask portal 2 B"}},
         Phase::Asking,
         "portal 1 A"},
        {"a reason given up while asking is let go once answered",
         {{Want(u"A"), "ask portal 1 A"}, {Want(nullptr), ""}, {Answer(1), "let go portal 1 /request/1"}},
         Phase::Idle,
         ""},
        {"a failed portal hands over to the older service, which serves from then on",
         {{Want(u"A"), "ask portal 1 A"},
          {Fail(1), "ask power 2 A"},
          {Cookie(2, 7), ""},
          {Want(u"B"), "ask power 3 B"},
          {Cookie(3, 8), "let go power 2 #7"}},
         Phase::Holding,
         "power 3 B"},
        {"a refusal that comes before the answer",
         {{Want(u"A"), "ask portal 1 A"},
          {Respond(1, 2), ""},
          {Answer(1), "let go portal 1 /request/1; ask power 2 A"},
          {Cookie(2, 7), ""}},
         Phase::Holding,
         "power 2 A"},
        {"a refusal that comes after the answer",
         {{Want(u"A"), "ask portal 1 A"}, {Answer(1), ""}, {Respond(1, 1), "let go portal 1 /request/1; ask power 2 A"}},
         Phase::Asking,
         ""},
        {"a grant changes nothing, before the answer or after it",
         {{Want(u"A"), "ask portal 1 A"}, {Respond(1, 0), ""}, {Answer(1), ""}, {Respond(1, 0), ""}},
         Phase::Holding,
         "portal 1 A"},
        {"a reason both refuse is not asked again, a new one is",
         {{Want(u"A"), "ask portal 1 A"},
          {Fail(1), "ask power 2 A"},
          {Fail(2), ""},
          {Want(nullptr), ""},
          {Want(u"A"), ""},
          {Want(u"B"), "ask portal 3 B"}},
         Phase::Asking,
         ""},
        {"a refused new reason keeps the older one held",
         {{Want(u"A"), "ask portal 1 A"},
          {Answer(1), ""},
          {Want(u"B"), "ask portal 2 B"},
          {Fail(2), "ask power 3 B"},
          {Fail(3), ""}},
         Phase::Refused,
         "portal 1 A"},
        {"a service that grants again clears an earlier refusal",
         {{Want(u"A"), "ask portal 1 A"},
          {Fail(1), "ask power 2 A"},
          {Fail(2), ""},
          {Want(u"B"), "ask portal 3 B"},
          {Fail(3), "ask power 4 B"},
          {Cookie(4, 7), ""},
          {Want(u"A"), "ask power 5 A"}},
         Phase::Asking,
         "power 4 B"},
        {"a lost service is asked again from the start",
         {{Want(u"A"), "ask portal 1 A"},
          {Fail(1), "ask power 2 A"},
          {Cookie(2, 7), ""},
          {Lose(Service::Portal), ""},
          {Lose(Service::PowerManagement), "ask portal 3 A"}},
         Phase::Asking,
         ""},
        {"late reports of what was let go change nothing",
         {{Want(u"A"), "ask portal 1 A"},
          {Answer(1), ""},
          {Want(u"B"), "ask portal 2 B"},
          {Answer(2), "let go portal 1 /request/1"},
          {Respond(1, 2), ""},
          {Answer(1), ""},
          {Fail(1), ""}},
         Phase::Holding,
         "portal 2 B"},
        {"leaving sends nothing, and nothing after it does",
         {{Want(u"A"), "ask portal 1 A"}, {Answer(1), ""}, {LEAVE, ""}, {Want(u"B"), ""}, {Respond(1, 2), ""}},
         Phase::Left,
         ""},
        {"an answer after leaving is left to the service",
         {{Want(u"A"), "ask portal 1 A"}, {LEAVE, ""}, {Answer(1), ""}},
         Phase::Left,
         ""},
    };
    for (const InhibitorCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new inhibitor for each case keeps tickets starting at 1 and prevents one case's state
        // from leaking into the next.
        SuspendInhibitor inhibitor;
        for (std::size_t i = 0; i < c.steps.size(); ++i)
            EXPECT_EQ(Describe(inhibitor.Handle(c.steps[i].event)), c.steps[i].actions) << "step " << i + 1;
        EXPECT_STREQ(InhibitorPhaseName(inhibitor.Phase()), InhibitorPhaseName(c.phase));
        EXPECT_EQ(DescribeHeld(inhibitor), c.held);
    }
}

// The binding listens for a portal request's Response only while it
// matters: from the call until what it returned is let go.
TEST(SuspendInhibitor, FollowsACallUntilItsInhibitorIsLetGo)
{
    // The first ask takes ticket 1, which is followed from the call onwards, before any answer
    // arrives.
    SuspendInhibitor inhibitor;
    inhibitor.Handle(Want(u"A"));
    EXPECT_TRUE(inhibitor.Follows(1));
    inhibitor.Handle(Answer(1));
    inhibitor.Handle(Want(u"B"));
    // While B is being asked for, A is still held, so both tickets stay followed.
    EXPECT_TRUE(inhibitor.Follows(1));
    EXPECT_TRUE(inhibitor.Follows(2));
    inhibitor.Handle(Answer(2));
    // B's answer lets A go, so ticket 1 is no longer followed.
    EXPECT_FALSE(inhibitor.Follows(1));
    EXPECT_TRUE(inhibitor.Follows(2));
    // A refusal of B (response 2) hands B over, and ticket 2 stops being followed along with it.
    inhibitor.Handle(Respond(2, 2));
    EXPECT_FALSE(inhibitor.Follows(2));
}

}  // namespace
