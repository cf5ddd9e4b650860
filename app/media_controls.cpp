#include "app/media_controls.h"

#include "channels/channel_rows.h"
#include "channels/paused_rows.h"
#include "desktop/session_bus.h"
#include "numbering/numbering.h"
#include "sound/desktop_volume.h"
#include "toolkit/windows.h"

static void Stop()
{
    for (int r = 1; r <= ROW_COUNT; ++r)
        StopPressed(r);
    ForgetPausedRows();
}

void MediaRequested(int request)
{
    switch (static_cast<MediaRequest>(request)) {
    // Pausing while nothing plays keeps what an earlier pause remembered;
    // playing while rows play changes nothing, as on any player.
    case MediaRequest::Play:
        PlayPausedRows();
        break;
    case MediaRequest::Pause:
        PausePlayingRows();
        break;
    case MediaRequest::PlayPause:
        if (AnyRowPlaying())
            PausePlayingRows();
        else
            PlayPausedRows();
        break;
    case MediaRequest::Stop:
        Stop();
        break;
    case MediaRequest::Raise:
        RaiseWindow(MAIN_WINDOW);
        break;
    case MediaRequest::Volume:
        if (const std::optional<double> volume = TakeRequestedVolume())
            SetDesktopVolume(*volume);
        break;
    case MediaRequest::Quit:
        break;  // the loop ends itself
    }
}
