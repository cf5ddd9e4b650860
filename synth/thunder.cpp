#include "synth/thunder.h"

#include <algorithm>
#include <cmath>

#include "synth/add_in_lanes.h"
#include "synth/loop_curve.h"
#include "synth/loop_events.h"
#include "synth/loop_filters.h"
#include "synth/loop_noise.h"
#include "synth/random_draws.h"

namespace {

constexpr int GAP_ATTEMPTS = 1000;
// The rumble's filter and envelope move this often, in samples.
constexpr std::int32_t CONTROL_STEP = 64;
// Strikes nearer than this, in kilometres, open with a crack.
constexpr double CRACK_KM = 3.5;
// How long a peal's sharp front takes to dull, to 1/e.
constexpr double PEAL_BRIGHT_SECONDS = 0.15;
// The rumble's filter opens no further than this.
constexpr double RUMBLE_HIGHEST_HZ = 6000.0;

struct Peal {
    double start;   // seconds after the roll's start
    double rise;    // seconds to its top
    double fall;    // seconds to fall by 1/e
    double size;
};

}  // namespace

std::vector<std::int32_t> ThunderTimes(RandomSource& random, std::int32_t length)
{
    // How many rolls the loop has room for with every gap in range, round
    // its seam too; two at the least where that fits.
    const double seconds = static_cast<double>(length) / SYNTH_SAMPLE_RATE;
    const int fewest = std::max(2, static_cast<int>(std::ceil(seconds / THUNDER_GAP_MOST)));
    const int most = static_cast<int>(std::floor(seconds / THUNDER_GAP_LEAST));
    std::vector<double> starts;
    if (most >= fewest) {
        // Every gap is the least one and a share of what the loop has to
        // spare, the shares cut at random; drawn again while a gap is too
        // long.
        const int rolls = random.Draw(most, fewest);
        const double spare = seconds - rolls * THUNDER_GAP_LEAST;
        for (int attempt = 0; attempt < GAP_ATTEMPTS && starts.empty(); ++attempt) {
            std::vector<double> cuts{0.0, spare};
            for (int r = 1; r < rolls; ++r)
                cuts.push_back(Uniform(random, 0.0, spare));
            std::sort(cuts.begin(), cuts.end());
            bool inRange = true;
            for (int r = 0; r < rolls; ++r)
                inRange = inRange && THUNDER_GAP_LEAST + cuts[static_cast<std::size_t>(r) + 1] -
                                             cuts[static_cast<std::size_t>(r)] <=
                                         THUNDER_GAP_MOST;
            if (!inRange)
                continue;
            double t = Uniform(random, 0.0, seconds);
            for (int r = 0; r < rolls; ++r) {
                starts.push_back(std::fmod(t, seconds));
                t += THUNDER_GAP_LEAST + cuts[static_cast<std::size_t>(r) + 1] - cuts[static_cast<std::size_t>(r)];
            }
            std::sort(starts.begin(), starts.end());
        }
    }
    if (starts.empty())
        starts.push_back(Uniform(random, 0.0, seconds));
    std::vector<std::int32_t> times;
    for (const double t : starts)
        times.push_back(std::min(static_cast<std::int32_t>(t * SYNTH_SAMPLE_RATE), length - 1));
    return times;
}

void AddThunderRoll(LoopBuffer& loop, RandomSource& random, std::int32_t at, double km)
{
    const double nearness = std::min(1.0, 1.5 / km);
    const double loudness = 0.35 * nearness + 0.15;
    // Air takes the highs away with distance.
    const double brightHz = 120.0 + 600.0 * nearness;
    const double seconds = Uniform(random, 5.0, 9.0) + 0.8 * km;

    // The crack: a tearing run of sharp bursts over a few tenths of a
    // second, only from a strike near by.
    if (km < CRACK_KM) {
        LoopEvents crack;
        const double tear = Uniform(random, 0.15, 0.4);
        for (double t = 0; t < tear; t += Exponential(random, 60.0)) {
            const double fade = std::exp(-2.5 * t / tear);
            crack.Burst(random, loop.Wrap(at + static_cast<std::int64_t>(t * SYNTH_SAMPLE_RATE)),
                        1.5 * nearness * fade * LogUniform(random, 0.3, 1.0), LogUniform(random, 0.003, 0.015),
                        LogUniform(random, 300.0, 4000.0), 0.3);
        }
        crack.AddTo(loop);
    }

    // The rumble: peals come thick at first and thin out, each later one
    // fainter; a far roll swells in rather than striking.
    std::vector<Peal> peals(static_cast<std::size_t>(Uniform(random, 6.0, 14.0)));
    for (Peal& p : peals) {
        p.start = seconds * std::pow(Uniform(random), 1.7);
        p.rise = LogUniform(random, 0.05, 0.3) + (km < CRACK_KM ? 0.0 : 0.8) + 0.1 * p.start;
        p.fall = LogUniform(random, 0.5, 1.8);
        p.size = loudness * std::exp(-1.2 * p.start / seconds) * LogUniform(random, 0.3, 1.0);
    }
    // A steady rumble under the peals, swelling in and dying away over the
    // roll.
    peals.push_back({0.0, Uniform(random, 0.5, 1.0), 0.4 * seconds, 0.3 * loudness});

    // The roll lasts until its last peal has died away: 5 falls, 43 dB.
    double end = 0;
    for (const Peal& p : peals)
        end = std::max(end, p.start + p.rise + 5 * p.fall);
    const auto count = std::min(static_cast<std::int32_t>(end * SYNTH_SAMPLE_RATE), loop.size());

    // The rumble's level and its filter's cutoff, every CONTROL_STEP samples
    // from the roll's start. Each peal arrives sharp and dulls, and the roll
    // as a whole lowers as it goes on, the later peals coming from further;
    // their sum flutters a few times a second as they roll.
    const LoopCurve flutter(random, count, 0.12 * SYNTH_SAMPLE_RATE);
    const std::size_t steps = static_cast<std::size_t>(count / CONTROL_STEP) + 1;
    std::vector<float> level(steps), cutoff(steps);
    {
        constexpr double STEP_SECONDS = static_cast<double>(CONTROL_STEP) / SYNTH_SAMPLE_RATE;
        // Each peal's fall and freshness, carried from step to step by one
        // multiplication each.
        std::vector<double> falling(peals.size(), 0.0), fresh(peals.size(), 0.0);
        const double dull = std::exp(-STEP_SECONDS / PEAL_BRIGHT_SECONDS);
        const double lowering = std::exp(-1.5 * STEP_SECONDS / seconds);
        double bright = brightHz;
        for (std::size_t j = 0; j < steps; ++j) {
            const double t = static_cast<double>(j) * STEP_SECONDS;
            double sum = 0, freshness = 0;
            for (std::size_t k = 0; k < peals.size(); ++k) {
                const Peal& p = peals[k];
                if (t < p.start)
                    continue;
                fresh[k] = fresh[k] > 0 ? fresh[k] * dull : p.size;
                freshness += fresh[k];
                if (t < p.start + p.rise) {
                    sum += p.size * (t - p.start) / p.rise;
                } else {
                    falling[k] = falling[k] > 0 ? falling[k] * std::exp(-STEP_SECONDS / p.fall)
                                                : p.size * std::exp(-(t - p.start - p.rise) / p.fall);
                    sum += falling[k];
                }
            }
            level[j] = static_cast<float>(
                sum * (0.55 + 0.45 * flutter.At(static_cast<std::int32_t>(j) * CONTROL_STEP)));
            cutoff[j] = static_cast<float>(std::min(bright + 50.0 + 1500.0 * freshness / loudness, RUMBLE_HIGHEST_HZ));
            bright *= lowering;
        }
    }

    const LoopNoise air(random);
    AddInLanes(loop, at, count,
               [&, body = StateVariable<Lanes>{}, subLow = Biquad<Lanes>::LowPass(55.0, 0.7),
                cut = Biquad<Lanes>::HighPass(28.0, 0.7), envelope = Lanes{}](const LanePlaces& p) mutable {
                   if (p.offset[0] % CONTROL_STEP == 0) {
                       Lanes hz;
                       for (int l = 0; l < LANE_COUNT; ++l) {
                           // Before the roll (while the filters warm up) it is silent, its
                           // filter as at its start.
                           const std::size_t j = static_cast<std::size_t>(std::max(p.offset[l], 0) / CONTROL_STEP);
                           envelope[l] = p.offset[l] < 0 ? 0.0f : level[j];
                           hz[l] = cutoff[j];
                       }
                       body.Tune(hz, 0.7);
                   }
                   Lanes noise, deep;
                   air.At(p, noise, deep);
                   body.Process(noise);
                   const Lanes sub = subLow.Process(deep);
                   return cut.Process(envelope * (4.0f * body.low + 6.0f * sub));
               });
}
