#include <string>
#include <vector>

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
        // Every state before the mix moves holds no stream, and the mix
        // moving means nothing to the link once it streams.
        {S::Connecting, H::MixMoved, S::Connecting, A::None},
        {S::Ready, H::MixMoved, S::Ready, A::None},
        {S::Retrying, H::MixMoved, S::Retrying, A::None},
        // Searching: an answer is held, not streamed to; a failure waits.
        {S::Searching, H::ServerAnswered, S::Found, A::None},
        {S::Searching, H::ServerLost, S::SearchingLater, A::DropAndRetryLater},
        {S::Searching, H::StreamReady, S::Searching, A::None},
        {S::Searching, H::StreamLost, S::Searching, A::None},
        {S::Searching, H::RetryDue, S::Searching, A::None},
        {S::Searching, H::MixMoved, S::Connecting, A::None},
        {S::Searching, H::StopAsked, S::Stopped, A::DropAll},
        // Searching later: only the timer or the mix moves it.
        {S::SearchingLater, H::RetryDue, S::Searching, A::Connect},
        {S::SearchingLater, H::MixMoved, S::Retrying, A::None},
        {S::SearchingLater, H::ServerLost, S::SearchingLater, A::None},
        {S::SearchingLater, H::ServerAnswered, S::SearchingLater, A::None},
        {S::SearchingLater, H::StopAsked, S::Stopped, A::DropAll},
        // Found: the stream is made once the mix has moved; a server gone
        // before that is searched for again.
        {S::Found, H::MixMoved, S::Connecting, A::CreateStream},
        {S::Found, H::ServerLost, S::SearchingLater, A::DropAndRetryLater},
        {S::Found, H::ServerAnswered, S::Found, A::None},
        {S::Found, H::StreamLost, S::Found, A::None},
        {S::Found, H::RetryDue, S::Found, A::None},
        {S::Found, H::StopAsked, S::Stopped, A::DropAll},
        // Stopped stays stopped and holds nothing to drop.
        {S::Stopped, H::RetryDue, S::Stopped, A::None},
        {S::Stopped, H::ServerAnswered, S::Stopped, A::None},
        {S::Stopped, H::StreamLost, S::Stopped, A::None},
        {S::Stopped, H::StopAsked, S::Stopped, A::None},
        {S::Stopped, H::MixMoved, S::Stopped, A::None},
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

struct SearchPath {
    const char* name;
    LinkState from;
    std::vector<LinkHappening> happenings;
};

// A search that finds a server late ends with a stream that takes sound,
// whenever the mix moves: once found, while an attempt is under way, or
// between attempts.
TEST(ServerLink, ASearchLeadsToReadyWheneverTheMixMoves)
{
    using H = LinkHappening;
    const SearchPath cases[] = {
        {"moved once found", LinkState::SearchingLater,
         {H::RetryDue, H::ServerLost, H::RetryDue, H::ServerAnswered, H::MixMoved, H::StreamReady}},
        {"moved while an attempt is under way", LinkState::Searching,
         {H::MixMoved, H::ServerAnswered, H::StreamReady}},
        {"moved between attempts", LinkState::SearchingLater,
         {H::MixMoved, H::RetryDue, H::ServerAnswered, H::StreamReady}},
        {"found, lost and found again", LinkState::Found,
         {H::ServerLost, H::RetryDue, H::ServerAnswered, H::MixMoved, H::StreamReady}},
    };
    for (const SearchPath& c : cases) {
        SCOPED_TRACE(c.name);
        LinkState state = c.from;
        for (const LinkHappening happening : c.happenings) {
            state = NextLinkStep(state, happening).next;
        }
        EXPECT_EQ(state, LinkState::Ready);
    }
}

} // namespace
