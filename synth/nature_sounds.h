#pragma once

#include <cstdint>

#include "synth/random_source.h"
#include "synth/wav_image.h"

// The natural sounds, each made anew from the random source on every play:
// a loop of a minute or more that repeats nothing inside it and meets its
// own start without a seam, levelled to its RMS level and kept under
// -1 dBFS. Each writes its samples and the header into `image` and returns
// the sample count, or 0 (nothing written) when it had no memory to work
// in. The same source state gives the same image. Event thread only.

inline constexpr std::int32_t RAIN_SAMPLES = 62 * SYNTH_SAMPLE_RATE;
inline constexpr std::int32_t THUNDERSTORM_SAMPLES = 64 * SYNTH_SAMPLE_RATE;
inline constexpr std::int32_t FOUNTAIN_SAMPLES = 62 * SYNTH_SAMPLE_RATE;
inline constexpr std::int32_t WIND_SAMPLES = 62 * SYNTH_SAMPLE_RATE;
inline constexpr std::int32_t FIREPLACE_SAMPLES = 62 * SYNTH_SAMPLE_RATE;

// RMS levels in dBFS, between the quieter recordings' and brown noise's.
inline constexpr double RAIN_RMS_DB = -20.0;
inline constexpr double THUNDERSTORM_RMS_DB = -21.0;
inline constexpr double FOUNTAIN_RMS_DB = -20.0;
inline constexpr double WIND_RMS_DB = -19.0;
inline constexpr double FIREPLACE_RMS_DB = -21.0;

std::int32_t WriteRain(WavImage image, RandomSource& random);
std::int32_t WriteThunderstorm(WavImage image, RandomSource& random);
std::int32_t WriteFountain(WavImage image, RandomSource& random);
std::int32_t WriteWind(WavImage image, RandomSource& random);
std::int32_t WriteFireplace(WavImage image, RandomSource& random);
