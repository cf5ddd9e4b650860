#include <algorithm>
#include <cmath>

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

// A fire in a fireplace: the low roar of the flames, flickering, with the
// softer lapping of their tongues above it; the hiss of gas and steam
// escaping from the wood; and crackles, where pockets of sap and air burst,
// which come in bursts as a piece of wood catches, with the odd louder pop.

namespace {

// Bursts of crackles a second; crackles in a burst, and seconds between
// them, on average; the least size of one (most are near it, a few up to
// five times as loud, and a burst as a whole may be weaker).
constexpr double BURST_RATE = 0.5;
constexpr double CRACKLES_PER_BURST = 10.0;
constexpr double CRACKLE_SPACING = 0.035;
constexpr double BURST_CRACKLE_SIZE = 0.13;
// Crackles on their own, and pops, a second, with their least sizes.
constexpr double LONE_CRACKLE_RATE = 10.0;
constexpr double LONE_CRACKLE_SIZE = 0.1;
constexpr double POP_RATE = 0.06;
constexpr double POP_SIZE = 0.05;
// The flames' levels follow their curves this often, in samples.
constexpr std::int32_t CONTROL_STEP = 32;

// A crackle is a click: a very short burst, bright, with now and then a
// short ring of the splinter it throws off.
void AddCrackle(LoopEvents& events, RandomSource& random, std::int32_t at, double size)
{
    events.Burst(random, at, size, LogUniform(random, 0.00006, 0.0003), LogUniform(random, 4000.0, 12000.0), 0.3);
    if (Uniform(random) < 0.25)
        events.Ring(at, 0.2 * size, LogUniform(random, 1500.0, 6000.0), LogUniform(random, 0.0005, 0.002));
}

}  // namespace

std::int32_t WriteFireplace(WavImage image, RandomSource& random)
{
    LoopBuffer loop(FIREPLACE_SAMPLES);
    if (!loop)
        return 0;
    const std::int32_t n = loop.size();
    const LoopCurve flicker(random, n, 0.35 * SYNTH_SAMPLE_RATE);
    const LoopCurve draught(random, n, 4.0 * SYNTH_SAMPLE_RATE);

    const LoopNoise fire(random);
    AddInLanes(loop, 0, n,
               [&flicker, &draught, &fire, roarLow = Biquad<Lanes>::LowPass(140.0, 0.7),
                lapBand = Biquad<Lanes>::BandPass(500.0, 0.4),
                cut = Biquad<Lanes>::HighPass(30.0, 0.7), hissBand = Biquad<Lanes>::BandPass(10000.0, 0.7),
                roarLevel = Lanes{}, hissLevel = Lanes{}](const LanePlaces& p) mutable {
                   if (p.offset[0] % CONTROL_STEP == 0) {
                       const Lanes f = flicker.At(p), d = draught.At(p);
                       roarLevel = 0.5f * (0.4f + 0.3f * f + 0.3f * d);
                       hissLevel = 0.018f * (0.6f + 0.4f * f);
                   }
                   Lanes flame, gas;
                   fire.At(p, flame, gas);
                   const Lanes roar = cut.Process(roarLow.Process(flame));
                   return roarLevel * (roar + 0.1f * lapBand.Process(flame)) + hissLevel * hissBand.Process(gas);
               });

    LoopEvents events;
    PoissonTimes(random, BURST_RATE, n, [&](std::int32_t start) {
        const double strength = LogUniform(random, 0.3, 1.0);
        const int count = 1 + static_cast<int>(Exponential(random, 1.0 / CRACKLES_PER_BURST));
        double at = start;
        for (int c = 0; c < count; ++c) {
            AddCrackle(events, random, loop.Wrap(static_cast<std::int64_t>(at)),
                       BURST_CRACKLE_SIZE * strength * Pareto(random, 2.5, 5.0));
            at += Exponential(random, 1.0 / CRACKLE_SPACING) * SYNTH_SAMPLE_RATE;
        }
    });
    PoissonTimes(random, LONE_CRACKLE_RATE, n, [&](std::int32_t at) {
        AddCrackle(events, random, at, LONE_CRACKLE_SIZE * Pareto(random, 2.5, 5.0));
    });
    PoissonTimes(random, POP_RATE, n, [&](std::int32_t at) {
        const double size = POP_SIZE * Uniform(random, 1.0, 2.0);
        events.Burst(random, at, size, LogUniform(random, 0.002, 0.008), LogUniform(random, 500.0, 1500.0), 1.5);
        AddCrackle(events, random, at, 0.5 * size);
    });
    events.AddTo(loop);
    return WriteLevelledLoop(image, loop, FIREPLACE_RMS_DB);
}

void GenerateFireplace(SlotNumber slot)
{
    GenerateIntoSlot(slot, [](WavImage image) { return WriteFireplace(image, SharedRandomSource()); });
}
