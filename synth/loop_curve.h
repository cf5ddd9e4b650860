#pragma once

#include <cstdint>
#include <vector>

#include "synth/lanes.h"
#include "synth/random_source.h"

// A slow random movement over a loop, for swells, gusts and flicker: values
// drawn uniformly from [0, 1] at knots spaced evenly around the loop, joined
// by a Catmull-Rom cubic, the last knot joining back to the first. It has
// no period shorter than the loop, and meets its own start at the seam with
// the same value and slope. Between knots it may overshoot [0, 1] a little.
// Made on the thread that owns the source; read from any.
//
// The cubic is tabled every CURVE_STEP samples and read between by straight
// lines, which a movement of knots a few hundredths of a second apart or
// more cannot tell from the cubic, so that reading it costs a sound that
// reads it every sample almost nothing.
class LoopCurve {
public:
    static constexpr std::int32_t CURVE_STEP = 64;

    // About `spacing` samples (at least CURVE_STEP) between knots, and at
    // least one knot in all.
    LoopCurve(RandomSource& random, std::int32_t length, double spacing);

    // The curve at any position in [0, length).
    double At(std::int32_t position) const
    {
        const std::int32_t j = position / CURVE_STEP;
        const double f = (position - j * CURVE_STEP) * (1.0 / CURVE_STEP);
        const double a = table[static_cast<std::size_t>(j)];
        return a + f * (table[static_cast<std::size_t>(j) + 1] - a);
    }

    // The curve where each lane stands.
    Lanes At(const LanePlaces& places) const
    {
        return Lanes{static_cast<float>(At(places.at[0])), static_cast<float>(At(places.at[1])),
                     static_cast<float>(At(places.at[2])), static_cast<float>(At(places.at[3]))};
    }

private:
    std::vector<double> table;
};
