#include "synth/loop_level.h"

#include <cmath>

#include "synth/round_to_even.h"

namespace {

// Odd and smooth: the identity up to the knee, then a hyperbolic tangent
// that leaves it with the same slope and never reaches the ceiling.
double Bend(double x)
{
    const double size = std::abs(x);
    if (size <= LOOP_KNEE)
        return x;
    constexpr double room = LOOP_CEILING - LOOP_KNEE;
    const double bent = LOOP_KNEE + room * std::tanh((size - LOOP_KNEE) / room);
    return x < 0 ? -bent : bent;
}

}  // namespace

std::int32_t WriteLevelledLoop(WavImage image, const LoopBuffer& loop, double rmsDb)
{
    const float* samples = loop.data();
    const std::int32_t n = loop.size();
    // Four running sums, so that the additions need not wait for each other.
    double sums[4] = {};
    std::int32_t i = 0;
    for (; i + 4 <= n; i += 4)
        for (int j = 0; j < 4; ++j)
            sums[j] += static_cast<double>(samples[i + j]) * samples[i + j];
    for (; i < n; ++i)
        sums[0] += static_cast<double>(samples[i]) * samples[i];
    const double sum = sums[0] + sums[1] + sums[2] + sums[3];
    if (!(sum > 0))
        return 0;
    const double gain = std::pow(10.0, rmsDb / 20) / std::sqrt(sum / n);
    for (i = 0; i < n; ++i)
        StoreSample(image, i, RoundToNearestEven(32768.0 * Bend(gain * samples[i])));
    FinishWavImage(image, n);
    return n;
}
