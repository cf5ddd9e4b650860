#pragma once

#include <cstdint>

#include "synth/loop_buffer.h"
#include "synth/wav_image.h"

// The loudest a natural sound's sample may come: -1 dBFS, the ceiling the
// recordings keep too, so that a sound never clips.
inline constexpr double LOOP_CEILING = 0.891;
// Where peaks start to be bent under the ceiling: -6 dBFS. Below it the
// sound passes unchanged.
inline constexpr double LOOP_KNEE = 0.5;

// Scales the loop and bends the few peaks above the knee smoothly under the
// ceiling, so that its RMS level is then `rmsDb` dBFS, and stores it as the
// image's samples, rounded to even; then finishes the image. Returns the
// sample count (the loop's length), or 0 for a silent loop, which has no
// level to set and is not stored. Any thread that owns both.
std::int32_t WriteLevelledLoop(WavImage image, const LoopBuffer& loop, double rmsDb);
