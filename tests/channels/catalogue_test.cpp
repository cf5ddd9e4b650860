/*
 * Checks that each catalogue name loads the right sound into a slot and that any other text loads
 * nothing. A recording's name is checked by loading the same embedded block into a second slot and
 * seeing that the count of decoded sounds does not grow. A generated name is checked by channel
 * count, rate and frame range, and for a tone by counting zero crossings in a loopback render. The
 * two brown noises are told apart by a smoothed crossing count. The tests share slots 40 and 41,
 * which TearDown releases after each case.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "assets/assets.h"
#include "channels/catalogue.h"
#include "sound/loopback_sound_output.h"
#include "sound/sound_slots.h"
#include "synth/nature_sounds.h"

namespace {

constexpr SlotNumber SLOT = 40;
constexpr SlotNumber OTHER_SLOT = 41;
// MeasuredFrequency renders this many frames and reads its crossing count as a rate per second.
constexpr int RENDER_RATE = 48000;

struct RecordingCase {
    std::u16string_view name;
    Recording recording;
    int channels;
};

class RecordingEntryTest : public testing::TestWithParam<RecordingCase> {
protected:
    // Releases both slots even when an assertion returned early, so no decoded copy carries over
    // into the next case.
    void TearDown() override
    {
        ReleaseSlot(SLOT);
        ReleaseSlot(OTHER_SLOT);
    }
};

// Loading the same embedded block twice shares one decoded copy, so the count
// of decoded sounds tells whether the name loaded exactly that recording.
TEST_P(RecordingEntryTest, NameLoadsItsOwnRecording)
{
    const RecordingCase& c = GetParam();
    LoadCatalogueSound(SLOT, c.name);
    const std::optional<SlotInfo> loaded = InspectSlot(SLOT);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->channels, c.channels);
    EXPECT_EQ(loaded->sampleRate, 44100);

    // Taken before the second load: if the name loaded this same recording, loading the block
    // again reuses its decoded copy and the count stays the same, while any other recording would
    // add one.
    const std::size_t decoded = DecodedSoundCount();
    const EmbeddedBlock block = EmbeddedRecording(c.recording);
    ASSERT_TRUE(LoadSlotFromMemory(OTHER_SLOT, block.data(), block.size()));
    EXPECT_EQ(DecodedSoundCount(), decoded) << "the name loaded another recording";
    // Dereferenced without a check, since the load into this slot was just asserted to succeed.
    EXPECT_EQ(InspectSlot(OTHER_SLOT)->frames, loaded->frames);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, RecordingEntryTest, testing::Values(
    RecordingCase{u"Clock Ticking", Recording::ClockTicking, 1},
    RecordingCase{u"Clock Ticking Fast", Recording::ClockTickingFast, 1},
    RecordingCase{u"CRT TV Static", Recording::CrtTvStatic, 1},
    RecordingCase{u"Low Static", Recording::LowStatic, 1},
    RecordingCase{u"Static", Recording::Static, 1},
    RecordingCase{u"Gentle Static", Recording::GentleStatic, 1},
    RecordingCase{u"Industrial Fan", Recording::IndustrialFan, 1},
    RecordingCase{u"Fast Steel Fan", Recording::FastSteelFan, 2},
    RecordingCase{u"Waterfallish Static", Recording::WaterfallishStatic, 1},
    RecordingCase{u"Space Noise", Recording::SpaceNoise, 1},
    RecordingCase{u"Everyone Shut Up", Recording::EveryoneShutUp, 1},
    RecordingCase{u"Space Breeze", Recording::SpaceBreeze, 2},
    RecordingCase{u"NEAT Reminder (30 seconds)", Recording::NeatReminder30Seconds, 2},
    RecordingCase{u"NEAT Reminder (1 minute)", Recording::NeatReminder1Minute, 2},
    RecordingCase{u"NEAT Reminder (2 minutes)", Recording::NeatReminder2Minutes, 2},
    RecordingCase{u"NEAT Reminder (5 minutes)", Recording::NeatReminder5Minutes, 2}));

// Upward zero crossings per second of the first channel of a render.
double MeasuredFrequency(SlotNumber slot)
{
    // Renders one second of interleaved stereo and reads only the left channel at even indices. A
    // crossing is a step from ≤ 0 to > 0, so a 440 Hz tone played at its own frequency should give
    // 440 ± 1. The slot is left playing for TearDown to release.
    const std::size_t frames = RENDER_RATE;
    std::vector<float> mix(frames * 2);
    PlaySlotLooped(slot, 100);
    RenderLoopback(mix.data(), frames);
    int crossings = 0;
    for (std::size_t i = 1; i < frames; ++i)
        crossings += mix[2 * (i - 1)] <= 0.0f && mix[2 * i] > 0.0f;
    return crossings;
}

struct GeneratedCase {
    std::u16string_view name;
    std::size_t minimumFrames;
    std::size_t maximumFrames;
    // A zero skips the frequency measurement.
    int toneHz;  // 0 for noises
};

class GeneratedEntryTest : public testing::TestWithParam<GeneratedCase> {
protected:
    void TearDown() override { ReleaseSlot(SLOT); }
};

TEST_P(GeneratedEntryTest, NameGeneratesItsOwnSound)
{
    const GeneratedCase& c = GetParam();
    LoadCatalogueSound(SLOT, c.name);
    const std::optional<SlotInfo> loaded = InspectSlot(SLOT);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->channels, 1);
    EXPECT_EQ(loaded->sampleRate, 44100);
    EXPECT_GE(loaded->frames, c.minimumFrames);
    EXPECT_LE(loaded->frames, c.maximumFrames);
    if (c.toneHz > 0) {
        EXPECT_NEAR(MeasuredFrequency(SLOT), c.toneHz, 1.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, GeneratedEntryTest, testing::Values(
    GeneratedCase{u"Generate Brown Noise", 4410001, 4999978, 0},
    GeneratedCase{u"Generate Brown Noise (Bassy)", 4410001, 4999978, 0},
    GeneratedCase{u"Generate Brownish/White Noise", 882001, 4999978, 0},
    GeneratedCase{u"Generate Absolute Random White Noise", 882001, 882001, 0},
    GeneratedCase{u"Generate 440Hz Sine Wave", 44100, 44100, 440},
    GeneratedCase{u"Generate 432Hz Sine Wave", 44100, 44100, 432},
    GeneratedCase{u"Generate 46Hz Sine Wave", 44100, 44100, 46},
    GeneratedCase{u"Generate Rain", RAIN_SAMPLES, RAIN_SAMPLES, 0},
    GeneratedCase{u"Generate Thunderstorm", THUNDERSTORM_SAMPLES, THUNDERSTORM_SAMPLES, 0},
    GeneratedCase{u"Generate Fountain", FOUNTAIN_SAMPLES, FOUNTAIN_SAMPLES, 0},
    GeneratedCase{u"Generate Wind", WIND_SAMPLES, WIND_SAMPLES, 0},
    GeneratedCase{u"Generate Fireplace", FIREPLACE_SAMPLES, FIREPLACE_SAMPLES, 0}));

// The two brown noises are one walk with different damping: the bassy one
// drifts about seven times faster in its direction, so it sweeps from one
// turning point to the other, through zero, far more often. The uniform
// jitter on every sample is the same for both, so it is averaged away over
// 64 samples before the crossings of zero are counted. Rendered at the
// sound's own speed.
int WalkCrossingsOfZero(std::u16string_view name)
{
    // 4 × 48000 = 192000 frames, smoothed over windows of 64 samples.
    constexpr std::size_t FRAMES = 4 * RENDER_RATE;
    constexpr std::size_t WINDOW = 64;
    LoadCatalogueSound(SLOT, name);
    PlaySlotLooped(SLOT, 100);
    // Sets the playing frequency to the render rate, so each rendered frame is one sample of the
    // sound.
    SetSlotFrequency(SLOT, RENDER_RATE);
    std::vector<float> mix(FRAMES * 2);
    RenderLoopback(mix.data(), FRAMES);
    // Released at once, because the next call loads the other noise into the same slot.
    ReleaseSlot(SLOT);

    int crossings = 0;
    double sum = 0.0;
    bool wasAbove = false;
    // Keeps a running sum of the last 64 left-channel samples. The first 63 frames only fill the
    // window; at i = 63 the first full sum sets wasAbove without counting, and from i = 64 on each
    // change of sign counts one crossing.
    for (std::size_t i = 0; i < FRAMES; ++i) {
        sum += mix[2 * i];
        if (i >= WINDOW)
            sum -= mix[2 * (i - WINDOW)];
        if (i + 1 < WINDOW)
            continue;
        const bool above = sum > 0.0;
        crossings += i + 1 > WINDOW && above != wasAbove;
        wasAbove = above;
    }
    return crossings;
}

TEST(BrownNoiseEntries, TheBassyWalkSweepsThroughZeroFarMoreOften)
{
    const int plain = WalkCrossingsOfZero(u"Generate Brown Noise");
    const int bassy = WalkCrossingsOfZero(u"Generate Brown Noise (Bassy)");
    // About 260 against 600: twice as many, or more, whatever the seed.
    EXPECT_GT(bassy, 1.6 * plain) << "crossings in 4 s: plain " << plain << ", bassy " << bassy;
}

class UnknownNameTest : public testing::TestWithParam<std::u16string_view> {};

TEST_P(UnknownNameTest, LoadsNothingAndKeepsTheSlot)
{
    LoadCatalogueSound(SLOT, GetParam());
    // An unknown name leaves an empty slot empty.
    EXPECT_FALSE(InspectSlot(SLOT).has_value());

    // A sound already there stays.
    LoadCatalogueSound(SLOT, u"Generate 46Hz Sine Wave");
    LoadCatalogueSound(SLOT, GetParam());
    const std::optional<SlotInfo> kept = InspectSlot(SLOT);
    ASSERT_TRUE(kept.has_value());
    // 44100 frames identifies the 46 Hz sine that is still in place.
    EXPECT_EQ(kept->frames, 44100u);
    ReleaseSlot(SLOT);
}

// Names that differ only by case, spacing, truncation or a trailing newline all count as unknown,
// since only exact matches load.
INSTANTIATE_TEST_SUITE_P(Catalogue, UnknownNameTest, testing::Values(
    u"", u"static", u"STATIC", u"Static ", u" Static", u"Stat", u"Clock ticking",
    u"generate brown noise", u"Generate Brown Noise ", u"Generate  Brown Noise", u"Rain", u"Generate rain",
    u"NEAT Reminder (30 seconds) ", u"Space Noise\n"));

}  // namespace
