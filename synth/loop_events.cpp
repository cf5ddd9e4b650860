#include "synth/loop_events.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "synth/lanes.h"
#include "synth/loop_filters.h"

namespace {

// The samples until an event of `amplitude` falling by 1/e every
// `decaySeconds` is under EVENT_FLOOR, at least 1 and at most the loop.
std::int32_t TailSamples(double amplitude, double decaySeconds, std::int32_t loopLength)
{
    const double nepers = std::log(std::max(amplitude, EVENT_FLOOR) / EVENT_FLOOR);
    const double samples = std::ceil(decaySeconds * nepers * SYNTH_SAMPLE_RATE);
    return static_cast<std::int32_t>(std::clamp(samples, 1.0, static_cast<double>(loopLength)));
}

// Minnaert's resonance of an air bubble in water near the surface, and van
// den Doel's fit of its damping (viscous and thermal) and of the rise in
// pitch as it nears the surface, in proportion to the damping.
constexpr double MINNAERT_HZ_METRES = 3.26;
constexpr double BUBBLE_RISE_PER_DAMPING = 0.1;

double BubbleDamping(double radius) { return 0.13 / radius + 0.0072 * std::pow(radius, -1.5); }

// A phasor's turn grows this often, in samples; in between, it rings at one
// pitch.
constexpr std::int32_t RISE_STEP = 16;

using LaneBits = std::uint32_t __attribute__((vector_size(16)));
using LaneInts = std::int32_t __attribute__((vector_size(16)));
static_assert(LANE_COUNT == 4, "the event lanes are written out for four");

// The events of `events` (each with `at`, `amplitude` and `decaySeconds`),
// in groups of four of like length: calls render(group, length) for each
// group, the last group padded with silent copies.
template <class Event, class Render>
void InGroups(const std::vector<Event>& events, std::int32_t loopLength, Render&& render)
{
    // Events under the floor from the start are left out.
    struct Sized {
        Event event;
        std::int32_t tail;
    };
    std::vector<Sized> sized;
    sized.reserve(events.size() + LANE_COUNT);
    for (const Event& e : events)
        if (e.amplitude > EVENT_FLOOR)
            sized.push_back({e, TailSamples(e.amplitude, e.decaySeconds, loopLength)});
    if (sized.empty())
        return;
    std::sort(sized.begin(), sized.end(), [](const Sized& a, const Sized& b) { return a.tail < b.tail; });
    while (sized.size() % LANE_COUNT != 0) {
        Sized silent = sized.front();
        silent.event.amplitude = 0;
        sized.push_back(silent);
    }
    for (std::size_t g = 0; g < sized.size(); g += LANE_COUNT) {
        const Event group[LANE_COUNT] = {sized[g].event, sized[g + 1].event, sized[g + 2].event, sized[g + 3].event};
        render(group, sized[g + LANE_COUNT - 1].tail);
    }
}

// Adds next() (four samples, one per lane) at the four places from `at`
// on, `length` times (rounded up to whole fours), wrapping at the loop's
// end. Each four steps are turned from four samples of every lane into
// four samples of each lane and kept aside; each lane is then added in
// plain runs, which the compiler can vectorise. The shorter events of a
// group ring on past their own tails, far under everything, until the
// longest is done.
template <class Next>
void AddFour(LoopBuffer& loop, const std::int32_t (&at)[LANE_COUNT], std::int32_t length, Next&& next)
{
    length = std::min((length + LANE_COUNT - 1) / LANE_COUNT * LANE_COUNT, loop.size() / LANE_COUNT * LANE_COUNT);
    static thread_local std::vector<Lanes> kept;
    kept.resize(static_cast<std::size_t>(length));   // lane l's samples k..k+3 at [l * length / 4 + k / 4]
    const std::size_t quarter = static_cast<std::size_t>(length / LANE_COUNT);
    for (std::int32_t k = 0; k < length; k += LANE_COUNT) {
        const Lanes a = next(k), b = next(k + 1), c = next(k + 2), d = next(k + 3);
        const Lanes ab0 = __builtin_shufflevector(a, b, 0, 4, 1, 5), ab1 = __builtin_shufflevector(a, b, 2, 6, 3, 7);
        const Lanes cd0 = __builtin_shufflevector(c, d, 0, 4, 1, 5), cd1 = __builtin_shufflevector(c, d, 2, 6, 3, 7);
        const std::size_t block = static_cast<std::size_t>(k / LANE_COUNT);
        kept[block] = __builtin_shufflevector(ab0, cd0, 0, 1, 4, 5);
        kept[quarter + block] = __builtin_shufflevector(ab0, cd0, 2, 3, 6, 7);
        kept[2 * quarter + block] = __builtin_shufflevector(ab1, cd1, 0, 1, 4, 5);
        kept[3 * quarter + block] = __builtin_shufflevector(ab1, cd1, 2, 3, 6, 7);
    }
    const auto* samples = reinterpret_cast<const float*>(kept.data());
    for (int l = 0; l < LANE_COUNT; ++l)
        loop.AddRun(at[l], samples + static_cast<std::size_t>(l) * static_cast<std::size_t>(length), length);
}

}  // namespace

void LoopEvents::Ring(std::int32_t at, double amplitude, double hz, double decaySeconds)
{
    const double w = 2 * std::numbers::pi * hz / SYNTH_SAMPLE_RATE;
    phasors.push_back({at, decaySeconds, amplitude, 0.0, w, std::exp(-1.0 / (decaySeconds * SYNTH_SAMPLE_RATE)), 0.0});
}

void LoopEvents::Bubble(std::int32_t at, double amplitude, double radius)
{
    const double damping = BubbleDamping(radius);
    const double w = 2 * std::numbers::pi * MINNAERT_HZ_METRES / radius / SYNTH_SAMPLE_RATE;
    phasors.push_back({at, 1 / damping, amplitude, std::numbers::pi / 2, w, std::exp(-damping / SYNTH_SAMPLE_RATE),
                       w * BUBBLE_RISE_PER_DAMPING * damping * RISE_STEP / SYNTH_SAMPLE_RATE});
}

void LoopEvents::Click(RandomSource& random, std::int32_t at, double amplitude, double decaySeconds, double lowestHz)
{
    const Biquad<double> f = Biquad<double>::HighPass(lowestHz, 0.5);
    noises.push_back({at, decaySeconds, amplitude, f.b0, f.b1, f.b2, f.a1, f.a2, random.NextBits() | 1});
}

void LoopEvents::Burst(RandomSource& random, std::int32_t at, double amplitude, double decaySeconds, double hz,
                       double q)
{
    const Biquad<double> f = Biquad<double>::BandPass(hz, q);
    noises.push_back({at, decaySeconds, amplitude, f.b0, f.b1, f.b2, f.a1, f.a2, random.NextBits() | 1});
}

void LoopEvents::AddTo(LoopBuffer& loop) const
{
    InGroups(phasors, loop.size(), [&](const Phasor* group, std::int32_t length) {
        Lanes zr, zi, sr, si;
        double stepR[LANE_COUNT], stepI[LANE_COUNT], turnR[LANE_COUNT], turnI[LANE_COUNT];
        std::int32_t at[LANE_COUNT];
        for (int l = 0; l < LANE_COUNT; ++l) {
            const Phasor& p = group[l];
            zr[l] = static_cast<float>(p.amplitude * std::cos(p.phase));
            zi[l] = static_cast<float>(p.amplitude * std::sin(p.phase));
            stepR[l] = p.shrink * std::cos(p.w);
            stepI[l] = p.shrink * std::sin(p.w);
            turnR[l] = std::cos(p.rise);
            turnI[l] = std::sin(p.rise);
            sr[l] = static_cast<float>(stepR[l]);
            si[l] = static_cast<float>(stepI[l]);
            at[l] = p.at;
        }
        AddFour(loop, at, length, [&](std::int32_t k) {
            if (k % RISE_STEP == RISE_STEP - 1) {
                // The turn itself is kept in double precision, so that its
                // size does not drift over the event.
                for (int l = 0; l < LANE_COUNT; ++l) {
                    const double t = stepR[l] * turnR[l] - stepI[l] * turnI[l];
                    stepI[l] = stepR[l] * turnI[l] + stepI[l] * turnR[l];
                    stepR[l] = t;
                    sr[l] = static_cast<float>(stepR[l]);
                    si[l] = static_cast<float>(stepI[l]);
                }
            }
            const Lanes v = zr;
            const Lanes t = zr * sr - zi * si;
            zi = zr * si + zi * sr;
            zr = t;
            return v;
        });
    });

    InGroups(noises, loop.size(), [&](const Noise* group, std::int32_t length) {
        Lanes envelope, fall, b0, b1, b2, a1, a2, z1{}, z2{};
        LaneBits state;
        std::int32_t at[LANE_COUNT];
        for (int l = 0; l < LANE_COUNT; ++l) {
            const Noise& e = group[l];
            envelope[l] = static_cast<float>(e.amplitude);
            fall[l] = static_cast<float>(std::exp(-1.0 / (e.decaySeconds * SYNTH_SAMPLE_RATE)));
            b0[l] = static_cast<float>(e.b0);
            b1[l] = static_cast<float>(e.b1);
            b2[l] = static_cast<float>(e.b2);
            a1[l] = static_cast<float>(e.a1);
            a2[l] = static_cast<float>(e.a2);
            state[l] = e.seed;
            at[l] = e.at;
        }
        AddFour(loop, at, length, [&](std::int32_t) {
            // Marsaglia's xorshift in each lane: plenty for a burst of a few
            // hundred samples.
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            const Lanes x = envelope * __builtin_convertvector(reinterpret_cast<LaneInts&>(state), Lanes) *
                            (1.0f / 2147483648.0f);
            envelope *= fall;
            const Lanes y = b0 * x + z1;
            z1 = b1 * x - a1 * y + z2;
            z2 = b2 * x - a2 * y;
            return y;
        });
    });
}
