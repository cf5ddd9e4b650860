/*
 * Holds the per-row playing flags; AnyRowPlaying scans rows 1..ROW_COUNT, skipping index 0.
 */
#include "channels/channel_rows.h"

#include <algorithm>

std::array<unsigned char, ROW_COUNT + 1> RowPlaying{};

bool AnyRowPlaying()
{
    return std::any_of(RowPlaying.begin() + 1, RowPlaying.end(), [](unsigned char playing) { return playing != 0; });
}
