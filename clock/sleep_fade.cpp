/*
 * Stateless gain curves over a share of elapsed time.
 */
#include "clock/sleep_fade.h"

#include <algorithm>
#include <cmath>

// The straight fall in decibels reaches 60 dB down, 10^-3, at the end.
static constexpr double FALL_DECADES = 3.0;
static constexpr double LEFT_AT_END = 1e-3;
static constexpr double RETURN_FLOOR_DB = -60.0;

double SleepFadeGain(double along)
{
    if (!(along > 0.0))
        return 1.0;
    if (along >= 1.0)
        return 0.0;
    const double straight = std::pow(10.0, -FALL_DECADES * along);
    // The shift and scale make along = 1 give exactly 0. For example, along 0.5 gives straight ≈
    // 0.0316 and a result of ≈ 0.0307.
    return std::max(0.0, (straight - LEFT_AT_END) / (1.0 - LEFT_AT_END));
}

double SleepReturnGain(double from, double along)
{
    if (along >= 1.0 || from >= 1.0)
        return 1.0;
    // A level of 0 or below, or under -60 dB, starts from -60 dB. From -60 dB at along 0.5 the
    // gain is 10^-1.5.
    const double fromDb = from > 0.0 ? std::max(20.0 * std::log10(from), RETURN_FLOOR_DB) : RETURN_FLOOR_DB;
    return std::pow(10.0, fromDb * (1.0 - std::max(along, 0.0)) / 20.0);
}
