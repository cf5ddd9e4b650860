#include "synth/rainfall.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "synth/add_in_lanes.h"
#include "synth/loop_curve.h"
#include "synth/loop_events.h"
#include "synth/loop_filters.h"
#include "synth/loop_noise.h"
#include "synth/random_draws.h"

namespace {

// The bed's level follows the swell this often, in samples.
constexpr std::int32_t CONTROL_STEP = 32;

// How hard it rains moves between these, on a scale of seconds.
constexpr double SWELL_SPACING_SECONDS = 4.0;
constexpr double SWELL_LEAST = 0.6;
constexpr double SWELL_MOST = 1.4;

// Drops heard one by one, per second at heaviness 1: the patter of many
// small ones near by, and the few close enough to be heard each as a thing.
constexpr double PATTER_RATE = 300.0;
constexpr double NEAR_RATE = 14.0;
// The share of patter drops that trap a bubble where they land in a puddle,
// and how long after the strike the bubble closes and rings, in samples.
constexpr double BUBBLE_SHARE = 0.04;
constexpr std::int32_t BUBBLE_DELAY = 30;
// The share of near drops that land on something that rings.
constexpr double RING_SHARE = 0.3;
// The bed's level at the swell's mean.
constexpr float BED_LEVEL = 0.02f;

// Drops of a Poisson process of `rate` a second, thinned by the swell:
// more drops while it rains harder.
template <class Place>
void PlaceDrops(RandomSource& random, const LoopCurve& swell, std::int32_t length, double rate, Place&& place)
{
    PoissonTimes(random, rate * SWELL_MOST, length, [&](std::int32_t at) {
        const double strength = SWELL_LEAST + (SWELL_MOST - SWELL_LEAST) * std::clamp(swell.At(at), 0.0, 1.0);
        if (Uniform(random) * SWELL_MOST < strength)
            place(at);
    });
}

}  // namespace

void AddRainfall(LoopBuffer& loop, RandomSource& random, double heaviness)
{
    const std::int32_t n = loop.size();
    const LoopCurve swell(random, n, SWELL_SPACING_SECONDS * SYNTH_SAMPLE_RATE);

    // The bed: countless far drops, a hiss as strong in every third octave,
    // their thud on the ground a little weaker, and the highest taken away
    // by the air on their way.
    const LoopNoise far(random);
    AddInLanes(loop, 0, n,
               [&swell, &far, bedLevel = BED_LEVEL * static_cast<float>(heaviness), pink = PinkFilter<Lanes>{},
                thud = OnePole<Lanes>(150.0), air = OnePole<Lanes>(13000.0),
                level = Lanes{}](const LanePlaces& p) mutable {
                   if (p.offset[0] % CONTROL_STEP == 0) {
                       constexpr auto least = static_cast<float>(SWELL_LEAST);
                       constexpr auto range = static_cast<float>(SWELL_MOST - SWELL_LEAST);
                       level = bedLevel * (least + range * swell.At(p));
                   }
                   const Lanes bed = pink.Process(far.At(p));
                   return level * air.Process(bed - 0.5f * thud.Process(bed));
               });

    // The patter: ticks of every brightness, most faint, a few loud; now and
    // then one lands in a puddle and traps a small bubble.
    LoopEvents events;
    PlaceDrops(random, swell, n, PATTER_RATE / heaviness, [&](std::int32_t at) {
        const double size = 0.04 * Pareto(random, 2.0, 12.0);
        events.Click(random, at, size, LogUniform(random, 0.00015, 0.0008), LogUniform(random, 1500.0, 6000.0));
        if (Uniform(random) < BUBBLE_SHARE)
            events.Bubble(loop.Wrap(at + BUBBLE_DELAY), 0.4 * size, LogUniform(random, 0.00018, 0.0006));
    });

    // The drops close by, each heard as a thing: a splat, and on a leaf or a
    // sill a short ring.
    PlaceDrops(random, swell, n, NEAR_RATE * heaviness, [&](std::int32_t at) {
        const double size = 0.085 * Pareto(random, 2.5, 6.0);
        events.Burst(random, at, size, LogUniform(random, 0.0005, 0.003), LogUniform(random, 1200.0, 6000.0), 0.5);
        if (Uniform(random) < RING_SHARE)
            events.Ring(at, 0.3 * size, LogUniform(random, 900.0, 4000.0), LogUniform(random, 0.001, 0.004));
    });
    events.AddTo(loop);
}
