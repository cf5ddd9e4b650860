#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "numbering/numbering.h"
#include "output/rewindable_mix.h"
#include "signal_measure.h"
#include "sound/loopback_sound_output.h"
#include "sound/sound_slots.h"
#include "sound_fixtures.h"

namespace {

constexpr int RATE = 44100;
constexpr int CHANNELS = 2;
constexpr double AMPLITUDE = 16000.0;
// What the server holds ahead, and what a rerendering may reach over.
constexpr std::size_t AHEAD = 13230;  // 0.3 s

Bytes NoiseImage()
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int> sample(-16000, 16000);
    std::vector<std::int16_t> samples(RATE);
    for (auto& s : samples)
        s = static_cast<std::int16_t>(sample(random));
    return WavImage(samples, 1, RATE);
}

Bytes ToneImage(double hz)
{
    return WavImage(SineSamples(hz, RATE, RATE, AMPLITUDE), 1, RATE);
}

void Play(int row, const Bytes& image, int hz = RATE)
{
    ASSERT_TRUE(LoadSlotFromMemory(RowSlot(row), image.data(), image.size()));
    ASSERT_TRUE(PlaySlotLooped(RowSlot(row), 100));
    SetSlotFrequency(RowSlot(row), hz);
}

std::vector<float> Render(RewindableMix& mix, std::size_t frames)
{
    std::vector<float> out(frames * CHANNELS);
    // In the server's refill sizes, which need not meet the mix's moments.
    for (std::size_t done = 0; done < frames;) {
        const std::size_t piece = std::min<std::size_t>(frames - done, 4000);
        mix.Render(out.data() + done * CHANNELS, piece);
        done += piece;
    }
    return out;
}

std::vector<float> Left(const std::vector<float>& interleaved, std::size_t from = 0, std::size_t to = SIZE_MAX)
{
    std::vector<float> left;
    for (std::size_t i = from * CHANNELS; i < interleaved.size() && i < to * CHANNELS; i += CHANNELS)
        left.push_back(interleaved[i]);
    return left;
}

float LargestStep(const std::vector<float>& signal)
{
    float largest = 0.0f;
    for (std::size_t i = 1; i < signal.size(); ++i)
        largest = std::max(largest, std::abs(signal[i] - signal[i - 1]));
    return largest;
}

// What the server would play: what was rendered up to the place the mix
// rerendered from, then what it rerendered.
std::vector<float> Spliced(const std::vector<float>& before, const std::vector<float>& again, std::size_t againFrames)
{
    std::vector<float> joined(before.begin(), before.end() - static_cast<std::ptrdiff_t>(againFrames * CHANNELS));
    joined.insert(joined.end(), again.begin(), again.begin() + static_cast<std::ptrdiff_t>(againFrames * CHANNELS));
    return joined;
}

class RewindableMixTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(InitLoopbackSoundOutput(RATE, CHANNELS)); }
    void TearDown() override { ShutdownSoundOutput(); }
};

struct Unchanged {
    const char* name;
    bool noise;
    int hz;
    // How far what is rerendered may stray from what it replaces.
    float tolerance;
};

// With nothing changed, rerendering gives back what was rendered: the
// voices are put back exactly where they were. At a rate that moves a voice
// by a fraction of a frame each step it may come back up to one frame off,
// which for a tone is a slight shift of phase.
TEST_F(RewindableMixTest, NothingChangedGivesBackWhatWasRendered)
{
    const Unchanged cases[] = {
        {"noise at its own rate", true, RATE, 1e-6f},
        // The long resampler takes its first samples afresh: -60 dB at most.
        {"noise at double speed", true, 2 * RATE, 1e-3f},
        {"tone at its own rate", false, RATE, 1e-6f},
        {"tone at 50000 Hz", false, 50000, 0.07f * static_cast<float>(AMPLITUDE / 32768.0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RewindableMix mix(CHANNELS, RATE);
        Play(1, c.noise ? NoiseImage() : ToneImage(440.0), c.hz);
        const std::vector<float> first = Render(mix, 30000);

        std::vector<float> again(AHEAD * CHANNELS);
        const std::size_t frames = mix.RerenderAhead(again.data(), AHEAD);
        // From the earliest moment within reach.
        EXPECT_LE(frames, AHEAD);
        EXPECT_GT(frames + RewindableMix::STEP_FRAMES, AHEAD);
        EXPECT_EQ(mix.FramesRendered(), 30000u);

        float largest = 0.0f;
        const std::size_t from = first.size() - frames * CHANNELS;
        for (std::size_t i = 0; i < frames * CHANNELS; ++i)
            largest = std::max(largest, std::abs(again[i] - first[from + i]));
        EXPECT_LE(largest, c.tolerance);

        // And the mix goes on from there without a step.
        std::vector<float> joined = Spliced(first, again, frames);
        const std::vector<float> next = Render(mix, 4410);
        joined.insert(joined.end(), next.begin(), next.end());
        EXPECT_LE(LargestStep(Left(joined, 10000)), LargestStep(Left(first, 10000)) * 1.05f);
        ReleaseSlot(RowSlot(1));
    }
}

// A level to be heard after what the output holds, set while a refill
// began mid-step, waits for the next step and is spread over the whole of
// it, not over the rest of the step the refill began in. A constant sound
// shows the gain sample by sample.
TEST_F(RewindableMixTest, ALevelForLaterIsSpreadOverTheNextWholeStep)
{
    constexpr std::size_t STEP = RewindableMix::STEP_FRAMES;
    RewindableMix mix(CHANNELS, RATE);
    const std::vector<std::int16_t> constant(RATE, 16000);
    Play(1, WavImage(constant, 1, RATE));
    Render(mix, 3 * STEP + 100);
    const SlotNumber row[] = {RowSlot(1)};
    SetSlotsLevel(row, 0.5f, LevelHeard::AfterWhatIsHeld);
    std::vector<float> out((STEP + 400) * CHANNELS);
    mix.Render(out.data(), STEP + 400);
    const std::vector<float> left = Left(out);
    const float full = 16000.0f / 32768.0f;
    const std::size_t rest = STEP - 100;
    for (std::size_t i = 0; i < rest; ++i)
        ASSERT_NEAR(left[i], full, 1e-5f) << "frame " << i << " of the step the refill began in";
    for (std::size_t i = 0; i < STEP; ++i) {
        const float along = static_cast<float>(i) / static_cast<float>(STEP);
        ASSERT_NEAR(left[rest + i], full * (1.0f - 0.5f * along), 2e-3f) << "frame " << i << " of the next step";
    }
    for (std::size_t i = rest + STEP; i < left.size(); ++i)
        ASSERT_NEAR(left[i], full * 0.5f, 1e-5f) << "frame " << i;
    ReleaseSlot(RowSlot(1));
}

// A row stopped after its sound was rendered ahead fades out where the mix
// rerenders from, without a step, and is gone after the fade; a row started
// meanwhile is heard from there, from its first frame. The server asked for
// a refill before it answered where it stood, so the changes are already
// in the newest frames. Row 2's tone is near its peak where the mix
// rerenders from, where ending it at once would step the most.
TEST_F(RewindableMixTest, AChangeIsHeardFromTheMomentRerenderedFrom)
{
    RewindableMix mix(CHANNELS, RATE);
    Play(1, ToneImage(440.0));
    constexpr double STOPPED_HZ = 1003.0;
    Play(2, ToneImage(STOPPED_HZ));
    std::vector<float> first = Render(mix, 30000);
    const float steadyStep = LargestStep(Left(first, 10000));

    ReleaseSlot(RowSlot(2));
    Play(3, ToneImage(2000.0));
    const std::vector<float> refill = Render(mix, 2000);
    first.insert(first.end(), refill.begin(), refill.end());
    std::vector<float> again(AHEAD * CHANNELS);
    const std::size_t frames = mix.RerenderAhead(again.data(), AHEAD);
    ASSERT_GT(frames, 4410u);
    const double goneBackTo = static_cast<double>(mix.FramesRendered() - frames);
    ASSERT_GT(std::abs(std::sin(2.0 * M_PI * STOPPED_HZ * goneBackTo / RATE)), 0.5) << "the fixture misses its peak";

    // No click where the two meet: no step larger than the tones make
    // before and after.
    const std::vector<float> heard = Left(Spliced(first, again, frames), first.size() / CHANNELS - frames - 2000);
    const float steadyAfter = LargestStep(Left(again, RewindableMix::FADE_FRAMES, frames));
    EXPECT_LE(LargestStep(heard), std::max(steadyStep, steadyAfter) * 1.02f);

    const std::vector<float> after = Left(again, RewindableMix::FADE_FRAMES, RewindableMix::FADE_FRAMES + 4410);
    const double full = AMPLITUDE / 32768.0;
    EXPECT_NEAR(ToneAmplitude(after, RATE, 440.0), full, 0.02);
    EXPECT_LT(ToDecibels(ToneAmplitude(after, RATE, STOPPED_HZ)), -80.0);
    EXPECT_NEAR(ToneAmplitude(after, RATE, 2000.0), full, 0.02);
    // The new row starts at its first frame where the mix rerendered from: its
    // sine has phase 0 there. Over a tenth of a second both tones make
    // whole cycles, so the 440 Hz one drops out of the sums.
    double sine = 0.0, cosine = 0.0;
    const std::vector<float> left = Left(again);
    for (std::size_t i = RewindableMix::FADE_FRAMES; i < RewindableMix::FADE_FRAMES + 4410; ++i) {
        const double angle = 2.0 * M_PI * 2000.0 * static_cast<double>(i) / RATE;
        sine += left[i] * std::sin(angle);
        cosine += left[i] * std::cos(angle);
    }
    EXPECT_NEAR(std::atan2(cosine, sine), 0.0, 0.1);
}

// Only moments the mix noted, and only within reach: nothing when the
// reach is shorter than the fade or the mix has rendered less than it.
TEST_F(RewindableMixTest, GoesBackOnlyWithinReach)
{
    RewindableMix mix(CHANNELS, RATE);
    Play(1, ToneImage(440.0));
    std::vector<float> again(RewindableMix::HISTORY_FRAMES * CHANNELS);
    EXPECT_EQ(mix.RerenderAhead(again.data(), AHEAD), 0u) << "nothing rendered yet";
    Render(mix, 1000);
    EXPECT_EQ(mix.RerenderAhead(again.data(), AHEAD), 0u) << "less rendered than the reach";
    Render(mix, 60000);
    EXPECT_EQ(mix.RerenderAhead(again.data(), RewindableMix::FADE_FRAMES - 1), 0u);
    const std::size_t longest = mix.RerenderAhead(again.data(), RewindableMix::HISTORY_FRAMES * 2);
    EXPECT_GT(longest, 0u);
    EXPECT_LT(longest, RewindableMix::HISTORY_FRAMES);
    EXPECT_EQ(mix.FramesRendered(), 61000u);
}

} // namespace
