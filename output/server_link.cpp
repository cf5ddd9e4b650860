#include "output/server_link.h"

namespace {

LinkStep NextSearchStep(LinkState state, LinkHappening happening)
{
    switch (state) {
    case LinkState::Searching:
        switch (happening) {
        case LinkHappening::ServerAnswered:
            // Held, not streamed to: the mix still plays elsewhere.
            return {LinkState::Found, LinkAction::None};
        case LinkHappening::ServerLost:
            return {LinkState::SearchingLater, LinkAction::DropAndRetryLater};
        case LinkHappening::MixMoved:
            // The attempt under way makes the stream when it is answered.
            return {LinkState::Connecting, LinkAction::None};
        default:
            break;
        }
        break;
    case LinkState::SearchingLater:
        switch (happening) {
        case LinkHappening::RetryDue:
            return {LinkState::Searching, LinkAction::Connect};
        case LinkHappening::MixMoved:
            // The timer is armed; its attempt is a retry like any other.
            return {LinkState::Retrying, LinkAction::None};
        default:
            break;
        }
        break;
    case LinkState::Found:
        switch (happening) {
        case LinkHappening::MixMoved:
            return {LinkState::Connecting, LinkAction::CreateStream};
        case LinkHappening::ServerLost:
            return {LinkState::SearchingLater, LinkAction::DropAndRetryLater};
        default:
            break;
        }
        break;
    default:
        break;
    }
    return {state, LinkAction::None};
}

} // namespace

LinkStep NextLinkStep(LinkState state, LinkHappening happening)
{
    if (happening == LinkHappening::StopAsked) {
        return {LinkState::Stopped, state == LinkState::Stopped ? LinkAction::None : LinkAction::DropAll};
    }
    switch (state) {
    case LinkState::Connecting:
        switch (happening) {
        case LinkHappening::ServerAnswered:
            return {LinkState::Connecting, LinkAction::CreateStream};
        case LinkHappening::StreamReady:
            return {LinkState::Ready, LinkAction::None};
        case LinkHappening::ServerLost:
        case LinkHappening::StreamLost:
            return {LinkState::Retrying, LinkAction::DropAndRetryLater};
        default:
            break;
        }
        break;
    case LinkState::Ready:
        // A stream whose sink goes away is moved by the server to another
        // sink and stays ready; one the server kills instead (no sink left,
        // or a user's "kill") is made again like a lost connection.
        if (happening == LinkHappening::ServerLost || happening == LinkHappening::StreamLost) {
            return {LinkState::Retrying, LinkAction::DropAndRetryLater};
        }
        break;
    case LinkState::Retrying:
        if (happening == LinkHappening::RetryDue) {
            return {LinkState::Connecting, LinkAction::Connect};
        }
        break;
    case LinkState::Searching:
    case LinkState::SearchingLater:
    case LinkState::Found:
        return NextSearchStep(state, happening);
    case LinkState::Stopped:
        break;
    }
    return {state, LinkAction::None};
}

const char* LinkStateName(LinkState state)
{
    switch (state) {
    case LinkState::Connecting:
        return "connecting";
    case LinkState::Ready:
        return "ready";
    case LinkState::Retrying:
        return "retrying";
    case LinkState::Searching:
        return "searching";
    case LinkState::SearchingLater:
        return "searching later";
    case LinkState::Found:
        return "found";
    case LinkState::Stopped:
        return "stopped";
    }
    return "?";
}
