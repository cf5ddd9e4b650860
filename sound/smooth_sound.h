#pragma once

#include "sound/pcm_samples.h"

// Whether a sound changes so gently from sample to sample that a cheap
// resampler plays it as cleanly as the best one: in every channel, no
// fourth difference of successive samples goes past SMOOTH_SOUND_LIMIT.
//
// The fourth difference passes a frequency f of a sound at `rate` with gain
// (2 sin(pi f / rate))^4. That gain is at least 2.6 from 0.22 of the rate
// up, where the highest playback frequency (100000 Hz for a 44.1 kHz sound)
// begins to fold content back below the output's Nyquist limit; a smooth
// sound holds nothing there above 12 of 32768 (-69 dBFS). A low tone
// passes almost nothing: 440 Hz at 44.1 kHz comes through at 1/65000 of its
// level, and the 16-bit rounding of any sound adds at most 8.
//
// Reads only the frames `samples` names, and stops at the first difference
// past the limit, so that a recording is judged within its first sounds.
// Fewer than five frames have no fourth difference and count as smooth.
// 8-bit sounds are never smooth: their rounding alone passes the limit.
inline constexpr int SMOOTH_SOUND_LIMIT = 32;

bool IsSmoothSound(const PcmSamples& samples);
