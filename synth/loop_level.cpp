#include "synth/loop_level.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "synth/lanes.h"
#include "synth/round_to_even.h"

namespace {

// Odd and smooth: the identity up to the knee, then a curve u / (1 + u)
// that leaves it with the same slope and only nears the ceiling.
double Bend(double x)
{
    const double size = std::abs(x);
    if (size <= LOOP_KNEE)
        return x;
    constexpr double room = LOOP_CEILING - LOOP_KNEE;
    const double over = (size - LOOP_KNEE) / room;
    const double bent = LOOP_KNEE + room * over / (1 + over);
    return x < 0 ? -bent : bent;
}

// The mean square of the samples: four lanes of single-precision sums (see
// synth/lanes.h), each handed on to a double-precision total every few
// thousand samples, long before its rounding could tell.
double MeanSquare(const float* samples, std::int32_t n)
{
    constexpr std::int32_t HAND_ON = 4096;
    double total = 0;
    std::int32_t i = 0;
    while (n - i >= LANE_COUNT) {
        Lanes sum{};
        const std::int32_t end = std::min(i + HAND_ON, n - (n - i) % LANE_COUNT);
        for (; i < end; i += LANE_COUNT) {
            Lanes v;
            std::memcpy(&v, samples + i, sizeof v);
            sum += v * v;
        }
        total += static_cast<double>(sum[0]) + sum[1] + sum[2] + sum[3];
    }
    for (; i < n; ++i)
        total += static_cast<double>(samples[i]) * samples[i];
    return total / n;
}

// The samples larger than `threshold` either way, looked for four at a
// time.
std::vector<float> Peaks(const float* samples, std::int32_t n, float threshold)
{
    using LaneMask = std::int32_t __attribute__((vector_size(16)));
    std::vector<float> peaks;
    const auto take = [&](float v) {
        if (std::abs(v) > threshold)
            peaks.push_back(v);
    };
    std::int32_t i = 0;
    for (; i + LANE_COUNT <= n; i += LANE_COUNT) {
        Lanes v;
        std::memcpy(&v, samples + i, sizeof v);
        const LaneMask over = (v > threshold) | (v < -threshold);
        if ((over[0] | over[1] | over[2] | over[3]) != 0)
            for (int l = 0; l < LANE_COUNT; ++l)
                take(v[l]);
    }
    for (; i < n; ++i)
        take(samples[i]);
    return peaks;
}

// Stores gain x samples, bent, as the image's samples. Four at a time while
// none of them reaches the knee: scaled in single precision, rounded to
// nearest even by the float unit itself (adding and taking away 1.5 x 2^23
// leaves an integer in the default rounding mode), and written least
// significant byte first as eight bytes in one go.
void StoreScaled(WavImage image, const float* samples, std::int32_t n, double gain)
{
    using LaneInts = std::int32_t __attribute__((vector_size(16)));
    constexpr float ROUNDER = 12582912.0f;
    const auto scale = static_cast<float>(32768.0 * gain);
    const auto knee = static_cast<float>(32768.0 * LOOP_KNEE);
    std::int32_t i = 0;
    for (; i + LANE_COUNT <= n; i += LANE_COUNT) {
        Lanes v;
        std::memcpy(&v, samples + i, sizeof v);
        v *= scale;
        const LaneInts over = (v > knee) | (v < -knee);
        if ((over[0] | over[1] | over[2] | over[3]) != 0) {
            for (int l = 0; l < LANE_COUNT; ++l)
                StoreSample(image, i + l, RoundToNearestEven(32768.0 * Bend(gain * samples[i + l])));
            continue;
        }
        const LaneInts whole = __builtin_convertvector((v + ROUNDER) - ROUNDER, LaneInts);
        std::uint8_t bytes[2 * LANE_COUNT];
        for (int l = 0; l < LANE_COUNT; ++l)
            WriteLE16(bytes + 2 * l, whole[l]);
        std::memcpy(image.bytes + WAV_HEADER_SIZE + 2 * static_cast<std::size_t>(i), bytes, sizeof bytes);
    }
    for (; i < n; ++i)
        StoreSample(image, i, RoundToNearestEven(32768.0 * Bend(gain * samples[i])));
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
    const double power = MeanSquare(samples, n);
    if (!(power > 0))
        return 0;
    const double wanted = std::pow(10.0, rmsDb / 10);
    const double plainGain = std::sqrt(wanted / power);
    const std::vector<float> peaks = Peaks(samples, n, static_cast<float>(LOOP_KNEE / (plainGain * MOST_RAISE)));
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
    StoreScaled(image, samples, n, gain);
    FinishWavImage(image, n);
    return n;
}
