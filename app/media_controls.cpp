#include "app/media_controls.h"

#include "channels/channel_rows.h"
#include "desktop/session_bus.h"
#include "sound/desktop_volume.h"
#include "toolkit/windows.h"

static std::array<bool, ROW_COUNT + 1> pausedRows{};

const std::array<bool, ROW_COUNT + 1>& PausedRows() { return pausedRows; }

void ForgetPausedRows() { pausedRows.fill(false); }

// Pausing while nothing plays keeps what an earlier pause remembered.
static void Pause()
{
    if (!AnyRowPlaying())
        return;
    for (int r = 1; r <= ROW_COUNT; ++r) {
        pausedRows[r] = RowPlaying[r] != 0;
        if (pausedRows[r])
            StopPressed(r);
    }
}

// Playing while rows play changes nothing, as on any player.
static void Play()
{
    if (AnyRowPlaying())
        return;
    const std::array<bool, ROW_COUNT + 1> rows = pausedRows;
    ForgetPausedRows();
    for (int r = 1; r <= ROW_COUNT; ++r) {
        if (rows[r])
            PlayPressed(r);
    }
}

static void Stop()
{
    for (int r = 1; r <= ROW_COUNT; ++r)
        StopPressed(r);
    ForgetPausedRows();
}

void MediaRequested(int request)
{
    switch (static_cast<MediaRequest>(request)) {
    case MediaRequest::Play:
        Play();
        break;
    case MediaRequest::Pause:
        Pause();
        break;
    case MediaRequest::PlayPause:
        if (AnyRowPlaying())
            Pause();
        else
            Play();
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
