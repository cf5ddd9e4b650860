#include "toolkit/media_request.h"

bool IsPlaybackRequest(MediaRequest request)
{
    switch (request) {
    case MediaRequest::Play:
    case MediaRequest::Pause:
    case MediaRequest::PlayPause:
    case MediaRequest::Stop:
        return true;
    case MediaRequest::Raise:
    case MediaRequest::Quit:
    case MediaRequest::Volume:
        break;
    }
    return false;
}

std::optional<MediaRequest> CombinePlaybackRequests(std::optional<MediaRequest> earlier, MediaRequest later)
{
    // Nothing leaves stopped, and Stop leads everything there.
    if (earlier == MediaRequest::Stop || later == MediaRequest::Stop)
        return MediaRequest::Stop;
    // Play and Pause lead playing and paused to one state, wherever they
    // were before.
    if (later != MediaRequest::PlayPause || !earlier)
        return later;
    switch (*earlier) {
    case MediaRequest::Play:
        return MediaRequest::Pause;
    case MediaRequest::Pause:
        return MediaRequest::Play;
    case MediaRequest::PlayPause:
        return std::nullopt;  // a swap undone
    default:
        break;
    }
    return later;
}
