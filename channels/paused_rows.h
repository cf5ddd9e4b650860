#pragma once

#include <array>

#include "numbering/numbering.h"

// The rows a pause stopped, so that playing again brings back what played:
// the desktop's media controls pause and play the rows this way, and the
// sleep timer pauses them at its end. Every function runs on the program's
// one thread.

// Stops every playing row as its stop button does and remembers which
// they were. With nothing playing, it keeps what an earlier pause
// remembered.
void PausePlayingRows();

// Plays the remembered rows again as their play buttons do, each from its
// start at its own rate and volume, and forgets them. Nothing happens
// while a row plays.
void PlayPausedRows();

// Index r is true while row r was stopped by a pause and not yet played
// or forgotten; index 0 is unused.
const std::array<bool, ROW_COUNT + 1>& PausedRows();

// Ends a pause: once a row plays again, by Play or from the window, Play
// has nothing to bring back.
void ForgetPausedRows();
