#include "synth/loop_level.h"

#include <algorithm>
#include <cmath>
#include <vector>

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

// Bending takes a little power from a sound with many peaks (a near roll of
// thunder), so the gain is raised until the bent sound has the level asked
// for; each round brings the level within a small part of the last one's
// error. The gain is never raised more than this, so only the samples that
// could then reach the knee need looking at again.
constexpr int LEVEL_ROUNDS = 3;
constexpr double MOST_RAISE = 2.0;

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
    const double power = sum / n;
    const double wanted = std::pow(10.0, rmsDb / 10);
    const double plainGain = std::sqrt(wanted / power);
    std::vector<float> peaks;
    const double lowest = LOOP_KNEE / (plainGain * MOST_RAISE);
    for (i = 0; i < n; ++i)
        if (std::abs(samples[i]) > lowest)
            peaks.push_back(samples[i]);
    double gain = plainGain;
    for (int round = 0; round < LEVEL_ROUNDS && !peaks.empty(); ++round) {
        double lost = 0;
        for (const float p : peaks) {
            const double v = gain * p;
            const double bent = Bend(v);
            lost += v * v - bent * bent;
        }
        gain = std::min(gain * std::sqrt(wanted / (gain * gain * power - lost / n)), plainGain * MOST_RAISE);
    }
    for (i = 0; i < n; ++i)
        StoreSample(image, i, RoundToNearestEven(32768.0 * Bend(gain * samples[i])));
    FinishWavImage(image, n);
    return n;
}
