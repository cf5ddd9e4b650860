/*
 * Records which rows a pause stopped. PausePlayingRows fills the record and stops those rows;
 * PlayPausedRows replays them and clears it.
 */
#include "channels/paused_rows.h"

#include "channels/channel_rows.h"

static std::array<bool, ROW_COUNT + 1> pausedRows{};

const std::array<bool, ROW_COUNT + 1>& PausedRows() { return pausedRows; }

void ForgetPausedRows() { pausedRows.fill(false); }

void PausePlayingRows()
{
    if (!AnyRowPlaying())
        return;
    for (int r = 1; r <= ROW_COUNT; ++r) {
        pausedRows[r] = RowPlaying[r] != 0;
        if (pausedRows[r])
            StopPressed(r);
    }
}

void PlayPausedRows()
{
    if (AnyRowPlaying())
        return;
    // Copied and cleared before any row plays, so replaying leaves nothing remembered.
    const std::array<bool, ROW_COUNT + 1> rows = pausedRows;
    ForgetPausedRows();
    for (int r = 1; r <= ROW_COUNT; ++r) {
        if (rows[r])
            PlayPressed(r);
    }
}
