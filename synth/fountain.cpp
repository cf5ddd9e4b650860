#include "synth/add_in_lanes.h"
#include "synth/generate_into_slot.h"
#include "synth/generators.h"
#include "synth/loop_curve.h"
#include "synth/loop_events.h"
#include "synth/loop_filters.h"
#include "synth/loop_level.h"
#include "synth/loop_noise.h"
#include "synth/nature_sounds.h"
#include "synth/random_draws.h"

// A fountain: water falling steadily into a basin. The falling sheet hisses;
// where it lands, countless small splashes, and the air they drive under
// the surface rings as bubbles, small ones high and brief, a few larger
// ones lower and longer.

namespace {

// Splashes and bubbles a second, and the least size of each (most are near
// it, a few up to ten times as loud).
constexpr double SPLASH_RATE = 250.0;
constexpr double SPLASH_SIZE = 0.04;
constexpr double BUBBLE_RATE = 120.0;
constexpr double BUBBLE_SIZE = 0.035;
// Bubble radii, metres: from 0.7 mm (ringing at 4.7 kHz) to 3.6 mm (900 Hz).
constexpr double BUBBLE_LEAST = 0.0007;
constexpr double BUBBLE_MOST = 0.0036;
// The bed's level follows the swell this often, in samples.
constexpr std::int32_t CONTROL_STEP = 32;

}  // namespace

std::int32_t WriteFountain(WavImage image, RandomSource& random)
{
    LoopBuffer loop(FOUNTAIN_SAMPLES);
    if (!loop)
        return 0;
    const std::int32_t n = loop.size();
    const LoopCurve swell(random, n, 3.0 * SYNTH_SAMPLE_RATE);

    // The sheet's hiss, and the low churn of the water it drives into the
    // basin.
    const LoopNoise water(random);
    AddInLanes(loop, 0, n,
               [&swell, &water, band = Biquad<Lanes>::BandPass(1400.0, 0.5), deep = Biquad<Lanes>::LowPass(160.0, 0.6),
                level = Lanes{}](const LanePlaces& p) mutable {
                   if (p.offset[0] % CONTROL_STEP == 0)
                       level = 0.9f + 0.2f * swell.At(p);
                   Lanes sheet, churn;
                   water.At(p, sheet, churn);
                   return level * (0.1f * band.Process(sheet) + 0.12f * deep.Process(churn));
               });

    LoopEvents events;
    PoissonTimes(random, SPLASH_RATE, n, [&](std::int32_t at) {
        events.Burst(random, at, SPLASH_SIZE * Pareto(random, 2.0, 10.0), LogUniform(random, 0.0004, 0.002),
                     LogUniform(random, 2000.0, 9000.0), 0.6);
    });
    PoissonTimes(random, BUBBLE_RATE, n, [&](std::int32_t at) {
        events.Bubble(at, BUBBLE_SIZE * Pareto(random, 2.0, 10.0), LogUniform(random, BUBBLE_LEAST, BUBBLE_MOST));
    });
    events.AddTo(loop);
    return WriteLevelledLoop(image, loop, FOUNTAIN_RMS_DB);
}

void GenerateFountain(SlotNumber slot)
{
    GenerateIntoSlot(slot, [](WavImage image) { return WriteFountain(image, SharedRandomSource()); });
}
