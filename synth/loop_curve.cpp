#include "synth/loop_curve.h"

#include <algorithm>
#include <cmath>

#include "synth/random_draws.h"

LoopCurve::LoopCurve(RandomSource& random, std::int32_t length, double spacing)
{
    const auto count = std::max<std::int64_t>(1, std::llround(length / std::max<double>(spacing, CURVE_STEP)));
    // The knots with the last one before the first and the first two after
    // the last, so that every segment reads its four neighbours directly.
    std::vector<double> knots(static_cast<std::size_t>(count) + 3);
    for (std::int64_t i = 0; i < count; ++i)
        knots[static_cast<std::size_t>(i) + 1] = Uniform(random);
    knots[0] = knots[static_cast<std::size_t>(count)];
    knots[static_cast<std::size_t>(count) + 1] = knots[1];
    knots[static_cast<std::size_t>(count) + 2] = knots[static_cast<std::size_t>(std::min<std::int64_t>(2, count))];
    const double knotsPerSample = static_cast<double>(count) / length;
    // One entry for each step's start, and one more for the last step's end,
    // which lies at or past the loop's end and so reads the curve from its
    // start again.
    table.resize(static_cast<std::size_t>((length + CURVE_STEP - 1) / CURVE_STEP + 1));
    for (std::size_t j = 0; j < table.size(); ++j) {
        const double t = static_cast<double>(static_cast<std::int64_t>(j) * CURVE_STEP % length) * knotsPerSample;
        const auto k = static_cast<std::int64_t>(t);
        const double f = t - static_cast<double>(k);
        const double* p = &knots[static_cast<std::size_t>(k)];
        const double p0 = p[0], p1 = p[1], p2 = p[2], p3 = p[3];
        table[j] = p1 + 0.5 * f * (p2 - p0 + f * (2 * p0 - 5 * p1 + 4 * p2 - p3 + f * (3 * (p1 - p2) + p3 - p0)));
    }
}
