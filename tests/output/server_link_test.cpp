#include <gtest/gtest.h>

#include "output/server_link.h"

namespace {

struct LinkCase {
    LinkState from;
    LinkHappening happening;
    LinkState to;
    LinkAction action;
};

// Every state with every happening that changes something, and the late
// reports that must change nothing.
TEST(ServerLink, EveryEdge)
{
    using S = LinkState;
    using H = LinkHappening;
    using A = LinkAction;
    const LinkCase cases[] = {
        // Connecting: the server answers, the stream comes up, or either fails.
        {S::Connecting, H::ServerAnswered, S::Connecting, A::CreateStream},
        {S::Connecting, H::StreamReady, S::Ready, A::None},
        {S::Connecting, H::ServerLost, S::Retrying, A::DropAndRetryLater},
        {S::Connecting, H::StreamLost, S::Retrying, A::DropAndRetryLater},
        {S::Connecting, H::RetryDue, S::Connecting, A::None},
        {S::Connecting, H::StopAsked, S::Stopped, A::DropAll},
        // Ready: a lost server or a killed stream is tried again later.
        {S::Ready, H::ServerLost, S::Retrying, A::DropAndRetryLater},
        {S::Ready, H::StreamLost, S::Retrying, A::DropAndRetryLater},
        {S::Ready, H::ServerAnswered, S::Ready, A::None},
        {S::Ready, H::StreamReady, S::Ready, A::None},
        {S::Ready, H::RetryDue, S::Ready, A::None},
        {S::Ready, H::StopAsked, S::Stopped, A::DropAll},
        // Retrying: only the timer moves it; reports of dropped objects do not.
        {S::Retrying, H::RetryDue, S::Connecting, A::Connect},
        {S::Retrying, H::ServerLost, S::Retrying, A::None},
        {S::Retrying, H::StreamLost, S::Retrying, A::None},
        {S::Retrying, H::ServerAnswered, S::Retrying, A::None},
        {S::Retrying, H::StreamReady, S::Retrying, A::None},
        {S::Retrying, H::StopAsked, S::Stopped, A::DropAll},
        // Stopped stays stopped and holds nothing to drop.
        {S::Stopped, H::RetryDue, S::Stopped, A::None},
        {S::Stopped, H::ServerAnswered, S::Stopped, A::None},
        {S::Stopped, H::StreamLost, S::Stopped, A::None},
        {S::Stopped, H::StopAsked, S::Stopped, A::None},
    };
    for (const LinkCase& c : cases) {
        const LinkStep step = NextLinkStep(c.from, c.happening);
        SCOPED_TRACE(std::string(LinkStateName(c.from)) + " on happening " +
                     std::to_string(static_cast<int>(c.happening)));
        EXPECT_EQ(step.next, c.to);
        EXPECT_EQ(step.action, c.action);
    }
}

// A server that goes and comes back: lost, retried, answering, streaming.
TEST(ServerLink, ARestartedServerLeadsBackToReady)
{
    LinkState state = LinkState::Ready;
    const LinkHappening happenings[] = {LinkHappening::ServerLost, LinkHappening::RetryDue,
                                        LinkHappening::ServerLost, LinkHappening::RetryDue,
                                        LinkHappening::ServerAnswered, LinkHappening::StreamReady};
    for (const LinkHappening happening : happenings) {
        state = NextLinkStep(state, happening).next;
    }
    EXPECT_EQ(state, LinkState::Ready);
}

} // namespace
