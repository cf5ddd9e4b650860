#include <algorithm>
#include <cmath>
#include <numbers>

#include "synth/add_in_lanes.h"
#include "synth/generate_into_slot.h"
#include "synth/generators.h"
#include "synth/loop_curve.h"
#include "synth/loop_filters.h"
#include "synth/loop_level.h"
#include "synth/loop_noise.h"
#include "synth/nature_sounds.h"
#include "synth/random_draws.h"

// Wind: air rushing past and around things, as noise whose level and band
// follow its speed. The speed moves in slow gusts, with quicker flurries
// inside them; the faster the air, the louder and brighter the rush, and the
// harder it buffets low down. Now and then, in a gust, an edge or a gap
// whistles, its pitch rising and falling with the speed.

namespace {

constexpr double GUST_SPACING = 6.0;      // seconds between the gusts' knots
constexpr double FLURRY_SPACING = 1.1;
constexpr int WHISTLES_LEAST = 2;         // per loop
constexpr int WHISTLES_MORE = 1;          // at most this many more
constexpr int WHISTLE_CANDIDATES = 8;
constexpr std::int32_t CONTROL_STEP = 32; // samples between filter moves

}  // namespace

std::int32_t WriteWind(WavImage image, RandomSource& random)
{
    LoopBuffer loop(WIND_SAMPLES);
    if (!loop)
        return 0;
    const std::int32_t n = loop.size();
    const LoopCurve gusts(random, n, GUST_SPACING * SYNTH_SAMPLE_RATE);
    const LoopCurve flurries(random, n, FLURRY_SPACING * SYNTH_SAMPLE_RATE);
    // From a breeze (0.3) to a strong gust (1).
    const auto speed = [&](std::int32_t i) {
        const double g = std::clamp(gusts.At(i), 0.0, 1.0);
        const double f = std::clamp(flurries.At(i), 0.0, 1.0);
        return 0.3 + 0.5 * g + 0.2 * f * g;
    };

    const LoopNoise air(random);
    AddInLanes(loop, 0, n,
               [&speed, &air, rush = StateVariable<Lanes>{}, deep = Biquad<Lanes>::LowPass(85.0, 0.7),
                cut = Biquad<Lanes>::HighPass(42.0, 0.7), level = Lanes{}](const LanePlaces& p) mutable {
                   if (p.offset[0] % CONTROL_STEP == 0) {
                       Lanes s;
                       for (int l = 0; l < LANE_COUNT; ++l)
                           s[l] = static_cast<float>(speed(p.at[l]));
                       rush.Tune(50.0f + 200.0f * s * s, 0.6);
                       level = s * s;
                   }
                   Lanes stream, buffet;
                   air.At(p, stream, buffet);
                   rush.Process(stream);
                   const Lanes low = deep.Process(buffet);
                   return cut.Process(level * (0.08f * rush.UnityBand() + 0.8f * rush.low + 1.2f * low));
               });

    // Two or three whistles a loop, each a few seconds, each in the
    // strongest of a few moments drawn at random, and only as loud as the
    // gust it rides.
    const int whistles = WHISTLES_LEAST + random.Draw(WHISTLES_MORE);
    for (int w = 0; w < whistles; ++w) {
        std::int32_t at = random.Draw(n - 1);
        for (int c = 1; c < WHISTLE_CANDIDATES; ++c) {
            const std::int32_t other = random.Draw(n - 1);
            if (speed(other) > speed(at))
                at = other;
        }
        const auto length = static_cast<std::int32_t>(Uniform(random, 3.0, 7.0) * SYNTH_SAMPLE_RATE);
        const double pitch = LogUniform(random, 500.0, 1400.0);
        const double size = Uniform(random, 0.25, 0.5);
        const LoopNoise breath(random);
        AddInLanes(loop, at, length,
                   [&, edge = StateVariable<Lanes>{}, gain = Lanes{}](const LanePlaces& p) mutable {
                       if (p.offset[0] % CONTROL_STEP == 0) {
                           for (int l = 0; l < LANE_COUNT; ++l) {
                               const double s = speed(p.at[l]);
                               const double k = std::clamp(static_cast<double>(p.offset[l]) / length, 0.0, 1.0);
                               const double fade = std::sin(std::numbers::pi * k);
                               gain[l] = static_cast<float>(size * fade * fade * s * s);
                           }
                           Lanes hz;
                           for (int l = 0; l < LANE_COUNT; ++l)
                               hz[l] = static_cast<float>(pitch * (0.6 + 0.8 * speed(p.at[l])));
                           edge.Tune(hz, 30.0);
                       }
                       edge.Process(breath.At(p));
                       return gain * edge.UnityBand();
                   });
    }
    return WriteLevelledLoop(image, loop, WIND_RMS_DB);
}

void GenerateWind(SlotNumber slot)
{
    GenerateIntoSlot(slot, [](WavImage image) { return WriteWind(image, SharedRandomSource()); });
}
