#include "synth/loop_curve.h"

#include <algorithm>
#include <cmath>

#include "synth/random_draws.h"

LoopCurve::LoopCurve(RandomSource& random, std::int32_t length, double spacing)
{
    const auto count = std::max<std::int64_t>(1, std::llround(length / std::max<double>(spacing, CURVE_STEP)));
    std::vector<double> knots(static_cast<std::size_t>(count));
    for (double& k : knots)
        k = Uniform(random);
    const auto knot = [&](std::int64_t i) { return knots[static_cast<std::size_t>((i % count + count) % count)]; };
    const double knotsPerSample = static_cast<double>(count) / length;
    // One entry for each step's start, and one more for the last step's end,
    // which lies at or past the loop's end and so reads the curve from its
    // start again.
    table.resize(static_cast<std::size_t>((length + CURVE_STEP - 1) / CURVE_STEP + 1));
    for (std::size_t j = 0; j < table.size(); ++j) {
        const double t = static_cast<double>(static_cast<std::int64_t>(j) * CURVE_STEP % length) * knotsPerSample;
        const auto k = static_cast<std::int64_t>(t);
        const double f = t - static_cast<double>(k);
        const double p0 = knot(k - 1), p1 = knot(k), p2 = knot(k + 1), p3 = knot(k + 2);
        table[j] = p1 + 0.5 * f * (p2 - p0 + f * (2 * p0 - 5 * p1 + 4 * p2 - p3 + f * (3 * (p1 - p2) + p3 - p0)));
    }
}
