#include "output/server_link.h"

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
    case LinkState::Stopped:
        return "stopped";
    }
    return "?";
}
