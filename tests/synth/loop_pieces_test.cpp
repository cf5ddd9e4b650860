#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "synth/add_in_lanes.h"
#include "synth/loop_buffer.h"
#include "synth/loop_curve.h"
#include "synth/loop_events.h"
#include "synth/loop_filters.h"
#include "synth/loop_level.h"
#include "synth/loop_noise.h"
#include "synth/random_source.h"
#include "synth/thunder.h"
#include "tests/synth/patterned_image.h"

// The pieces the natural sounds are built from, each where a fault would
// show: at the loop's seam, at the joins of the lanes, at the edges of the
// ranges they are asked for.

namespace {

constexpr std::int32_t SECOND = SYNTH_SAMPLE_RATE;

// A low pass over noise, run in lanes, against the same filter run over the
// loop twice in one stretch: what the second pass gives is exactly the
// endless repetition of the loop filtered. The two agree everywhere, the
// joins of the lanes and the seam included, to the lanes' single precision
// (which at so low a corner leaves errors some 60 dB down).
TEST(LoopLanes, FilterTheLoopAsOneEndlessRun)
{
    struct Case {
        std::int32_t length, start, count;
    };
    const Case cases[] = {
        {3 * SECOND + 3, 0, 3 * SECOND + 3},   // a whole loop, not a multiple of four
        {3 * SECOND, 2 * SECOND, SECOND + 7},  // a range that runs on past the end into the start
    };
    for (const Case& c : cases) {
        RandomSource random(3);
        const LoopNoise noise(random);
        LoopBuffer loop(c.length);
        ASSERT_TRUE(loop);
        AddInLanes(loop, c.start, c.count,
                   [&noise, low = Biquad<Lanes>::LowPass(60.0, 0.7)](const LanePlaces& p) mutable {
                       return low.Process(noise.At(p));
                   });

        std::vector<double> expected(static_cast<std::size_t>(c.length), 0.0);
        Biquad<double> low = Biquad<double>::LowPass(60.0, 0.7);
        for (int pass = 0; pass < 2; ++pass)
            for (std::int32_t k = -c.length; k < c.count; ++k) {
                const std::int32_t at = loop.Wrap(std::int64_t{c.start} + k);
                const double y = low.Process(noise.At(at));
                if (pass == 1 && k >= 0)
                    expected[static_cast<std::size_t>(at)] = y;
            }
        double largest = 0, worst = 0;
        for (std::int32_t i = 0; i < c.length; ++i) {
            largest = std::max(largest, std::abs(expected[static_cast<std::size_t>(i)]));
            worst = std::max(worst, std::abs(loop.data()[i] - expected[static_cast<std::size_t>(i)]));
        }
        EXPECT_GT(largest, 0.01);
        EXPECT_LT(worst, 1e-3 * largest) << c.length << " " << c.start << " " << c.count;
    }
}

TEST(LoopEvents, RingAndBubbleStartAsStruckAndFromRestAndRunOnPastTheEnd)
{
    LoopBuffer loop(SECOND);
    ASSERT_TRUE(loop);
    LoopEvents events;
    events.Ring(SECOND - 10, 0.5, 3000.0, 0.002);
    events.Bubble(SECOND / 2, 0.5, 0.001);
    events.Ring(SECOND / 4, EVENT_FLOOR / 2, 3000.0, 0.002);   // under the floor: left out
    events.AddTo(loop);
    const float* s = loop.data();
    EXPECT_FLOAT_EQ(s[SECOND - 10], 0.5f);
    EXPECT_GT(std::abs(s[5]), 0.1f);                          // the ring, 15 samples on, past the seam
    EXPECT_NEAR(s[SECOND / 2], 0.0f, 1e-6f);
    EXPECT_GT(std::abs(s[SECOND / 2 + 3]), 0.1f);
    EXPECT_TRUE(std::all_of(s + SECOND / 4 - 100, s + SECOND / 2 - 1, [](float v) { return v == 0.0f; }));
}

// A curve meets its own start at the seam as smoothly as it moves anywhere,
// whether or not the loop holds whole table steps.
TEST(LoopCurve, MeetsItsStartAtTheSeam)
{
    for (const std::int32_t length : {SECOND, SECOND + 37, 5 * SECOND + 1}) {
        for (const double spacing : {0.1 * SECOND, 2.0 * SECOND}) {
            RandomSource random(5);
            const LoopCurve curve(random, length, spacing);
            double largestStep = 0;
            for (std::int32_t i = 1; i < length; ++i)
                largestStep = std::max(largestStep, std::abs(curve.At(i) - curve.At(i - 1)));
            EXPECT_LE(std::abs(curve.At(0) - curve.At(length - 1)), largestStep) << length << " " << spacing;
        }
    }
}

// Thunder comes 20 to 90 s after the thunder before, round the seam too.
TEST(ThunderTimes, SpaceEveryRollTwentyToNinetySecondsApart)
{
    for (const std::int32_t seconds : {45, 72, 113}) {
        for (std::uint32_t seed = 1; seed <= 20; ++seed) {
            RandomSource random(seed);
            const std::int32_t length = seconds * SECOND;
            const std::vector<std::int32_t> times = ThunderTimes(random, length);
            ASSERT_GE(times.size(), 2u) << seconds << " s, seed " << seed;
            for (std::size_t r = 0; r < times.size(); ++r) {
                const std::int32_t next = r + 1 < times.size() ? times[r + 1] : times[0] + length;
                const double gap = static_cast<double>(next - times[r]) / SECOND;
                EXPECT_GE(gap, THUNDER_GAP_LEAST - 1e-3) << seconds << " s, seed " << seed;
                EXPECT_LE(gap, THUNDER_GAP_MOST + 1e-3) << seconds << " s, seed " << seed;
            }
        }
    }
    RandomSource random(1);
    EXPECT_EQ(ThunderTimes(random, 30 * SECOND).size(), 1u);
}

TEST(LevelledLoop, SetsTheLevelAndBendsOnlyThePeaksUnderTheCeiling)
{
    LoopBuffer loop(SECOND);
    ASSERT_TRUE(loop);
    RandomSource random(9);
    const LoopNoise noise(random);
    for (std::int32_t i = 0; i < SECOND; ++i)
        loop.data()[i] = 0.001f * noise.At(i);
    loop.data()[100] = 0.02f;   // a peak far above the rest
    PatternedImage block;
    ASSERT_NE(block.image.bytes, nullptr);
    ASSERT_EQ(WriteLevelledLoop(block.image, loop, -20.0), SECOND);
    const auto samples = block.Samples(SECOND);
    double sum = 0;
    for (const std::int16_t s : samples)
        sum += static_cast<double>(s) * s;
    EXPECT_NEAR(10 * std::log10(sum / SECOND / (32768.0 * 32768.0)), -20.0, 0.2);
    EXPECT_LT(samples[100], LOOP_CEILING * 32768);
    EXPECT_GT(samples[100], LOOP_KNEE * 32768);
    // Below the knee the sound is only scaled: two samples keep their ratio.
    EXPECT_NEAR(static_cast<double>(samples[200]) / samples[300], loop.data()[200] / loop.data()[300], 0.01);

    LoopBuffer silent(SECOND);
    ASSERT_TRUE(silent);
    PatternedImage untouched;
    ASSERT_NE(untouched.image.bytes, nullptr);
    EXPECT_EQ(WriteLevelledLoop(untouched.image, silent, -20.0), 0);
    EXPECT_EQ(untouched.FirstTouchedFrom(0), WAV_BLOCK_SIZE);
}

} // namespace
