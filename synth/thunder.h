#pragma once

#include <cstdint>
#include <vector>

#include "synth/loop_buffer.h"
#include "synth/random_source.h"

// Thunder rolls, THUNDER_GAP_LEAST to THUNDER_GAP_MOST seconds apart all
// round the loop, across its seam as well. On the thread that owns the
// source and the loop.
inline constexpr double THUNDER_GAP_LEAST = 20.0;
inline constexpr double THUNDER_GAP_MOST = 90.0;

// Where the rolls of a loop of `length` samples start, in order: two or
// more (as many as fit), at random moments with every gap between them in
// range, the one across the seam included. A loop too short for two rolls
// so spaced gets one.
std::vector<std::int32_t> ThunderTimes(RandomSource& random, std::int32_t length);

// One roll of a strike `km` kilometres away, starting at `at`. A near
// strike opens
// with a crack, a few sharp bursts within a fraction of a second, and rolls
// on loud and bright; a far one only rumbles, low and soft. The rumble is
// many peals from the length of the lightning channel reaching the listener
// one after another, the later ones from further away, so lower and
// fainter, over five to fifteen seconds.
void AddThunderRoll(LoopBuffer& loop, RandomSource& random, std::int32_t at, double km);
