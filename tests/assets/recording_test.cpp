/*
 * Checks every embedded recording in three ways, each parameterised over one table: the Ogg page
 * structure and final granule, a load through the sound layer's slots on the loopback output, and
 * a decode that measures peak level and the loop seam. A second suite reuses the same fixture on
 * only the rows flagged as reminders and checks that their sound is confined to a short chime. The
 * granule position of the last page serves as the frame count and is cross-checked against both
 * the slot's frames and the decoder's frames. A last test sums the embedded block sizes against a
 * budget.
 */
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <vector>
#include <optional>

#include <gtest/gtest.h>

#include "assets/assets.h"
#include "decoded_measure.h"
#include "numbering/numbering.h"
#include "ogg_pages.h"
#include "sound/loopback_sound_output.h"
#include "sound/sound_slots.h"

namespace {

// Every recording is expected at this rate, and SECOND turns seconds into frames, so 2 * SECOND is
// 88200 frames.
constexpr int RATE = 44100;
constexpr std::size_t SECOND = RATE;

struct RecordingCase {
    const char* name;
    Recording recording;
    int channels;
    // Both bounds are inclusive and are compared with the last page's granule position. For a
    // reminder they equal its period in frames, e.g. 30 × 44100 = 1'323'000, so the length must
    // match exactly.
    std::size_t minFrames, maxFrames;  // equal where the length is the point
    bool reminder = false;             // a chime, then digital silence
};

// Lets gtest print a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const RecordingCase& c, std::ostream* out) { *out << c.name; }

// The lengths bound what each recording is for: the clocks beat once (or
// twice) a second, the reminders come at exactly their period, the alarm
// rings 5 to 10 s per loop, the masking noise runs about a minute.
const RecordingCase RECORDINGS[] = {
    {"ClockTicking", Recording::ClockTicking, 1, 2 * SECOND, 2 * SECOND},
    {"ClockTickingFast", Recording::ClockTickingFast, 1, SECOND, SECOND},
    {"CrtTvStatic", Recording::CrtTvStatic, 1, 5 * SECOND, 15 * SECOND},
    {"LowStatic", Recording::LowStatic, 1, 5 * SECOND, 15 * SECOND},
    {"Static", Recording::Static, 1, 5 * SECOND, 15 * SECOND},
    {"GentleStatic", Recording::GentleStatic, 1, 5 * SECOND, 15 * SECOND},
    {"IndustrialFan", Recording::IndustrialFan, 1, 5 * SECOND, 15 * SECOND},
    {"FastSteelFan", Recording::FastSteelFan, 2, 5 * SECOND, 15 * SECOND},
    {"WaterfallishStatic", Recording::WaterfallishStatic, 1, 5 * SECOND, 15 * SECOND},
    {"SpaceNoise", Recording::SpaceNoise, 1, 5 * SECOND, 15 * SECOND},
    {"EveryoneShutUp", Recording::EveryoneShutUp, 1, 50 * SECOND, 70 * SECOND},
    {"SpaceBreeze", Recording::SpaceBreeze, 2, 20 * SECOND, 40 * SECOND},
    {"NeatReminder30Seconds", Recording::NeatReminder30Seconds, 2, 1'323'000, 1'323'000, true},
    {"NeatReminder1Minute", Recording::NeatReminder1Minute, 2, 2'646'000, 2'646'000, true},
    {"NeatReminder2Minutes", Recording::NeatReminder2Minutes, 2, 5'292'000, 5'292'000, true},
    {"NeatReminder5Minutes", Recording::NeatReminder5Minutes, 2, 13'230'000, 13'230'000, true},
    {"Alarm", Recording::Alarm, 1, 5 * SECOND, 10 * SECOND},
};

// -1 dBFS of 16-bit full scale, rounded down.
constexpr int CEILING = 29204;

// Block fetches the recording named by the current parameter afresh on each call, so each test can
// call it more than once.
class RecordingTest : public testing::TestWithParam<RecordingCase> {
protected:
    EmbeddedBlock Block() const { return EmbeddedRecording(GetParam().recording); }
};

TEST_P(RecordingTest, IsOneCompleteOggStreamOfTheRightLength)
{
    const OggShape shape = ReadOggShape(Block());
    // A non-empty problem stops the test before any of the other shape fields are trusted.
    ASSERT_TRUE(shape.problem.empty()) << shape.problem;
    ASSERT_GT(shape.pages, 0);
    // One serial number, with the opening flag on the first page only and the closing flag on the
    // last page only, means the block holds one logical stream, neither chained nor multiplexed.
    EXPECT_EQ(shape.serialNumbers, 1);
    EXPECT_TRUE(shape.firstPageOpens);
    EXPECT_TRUE(shape.onlyFirstPageOpens);
    EXPECT_EQ(shape.firstGranule, 0);
    EXPECT_TRUE(shape.lastPageCloses);
    EXPECT_TRUE(shape.onlyLastPageCloses);
    EXPECT_GE(shape.lastGranule, static_cast<std::int64_t>(GetParam().minFrames));
    EXPECT_LE(shape.lastGranule, static_cast<std::int64_t>(GetParam().maxFrames));
}

TEST_P(RecordingTest, LoadsThroughTheSoundLayerAsChannelsTimesFramesTimesTwoBytes)
{
    // Opens the loopback output at 44100 Hz stereo. The test stops here if it cannot be opened,
    // rather than failing every comparison that follows.
    ASSERT_TRUE(InitLoopbackSoundOutput(RATE, 2)) << "the sound layer's loopback output is unavailable";
    const SlotNumber slot = RowSlot(1);
    const EmbeddedBlock block = Block();
    ASSERT_TRUE(LoadSlotFromMemory(slot, block.data(), block.size()));
    const std::optional<SlotInfo> info = InspectSlot(slot);
    // Released before the first assertion, so an early return from an ASSERT cannot leave row 1's
    // slot occupied for the next case.
    ReleaseSlot(slot);
    ASSERT_TRUE(info.has_value());
    const auto frames = static_cast<std::size_t>(ReadOggShape(block).lastGranule);
    EXPECT_EQ(info->channels, GetParam().channels);
    EXPECT_EQ(info->sampleRate, RATE);
    EXPECT_EQ(info->frames, frames);
    // The decoded size is 16-bit samples: a mono recording of two seconds, 88200 frames, gives 1 ×
    // 88200 × 2 = 176400 bytes.
    EXPECT_EQ(info->bytes, static_cast<std::size_t>(GetParam().channels) * frames * 2);
}

TEST_P(RecordingTest, LoopsWithoutAClickAndPeaksBelowMinusOneDbfs)
{
    const std::optional<DecodedMeasure> m = DecodeAndMeasure(Block());
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(m->channels, GetParam().channels);
    EXPECT_EQ(m->sampleRate, RATE);
    EXPECT_EQ(static_cast<std::int64_t>(m->frames), ReadOggShape(Block()).lastGranule);
    EXPECT_GT(m->peak, 0) << "silent recording";
    EXPECT_LE(m->peak, CEILING);
    // The jump from the last frame back to the first may be no larger than the largest jump
    // between neighbouring frames inside the recording.
    EXPECT_LE(m->seamStep, m->largestStep) << "the step from the last frame to the first is a click";
}

INSTANTIATE_TEST_SUITE_P(Embedded, RecordingTest, testing::ValuesIn(RECORDINGS),
                         [](const testing::TestParamInfo<RecordingCase>& info) { return info.param.name; });

// A reminder's loop is one short chime and then exact zeros, so that what
// the listener hears is the chime once per period and nothing between.
class ReminderTest : public RecordingTest {};

TEST_P(ReminderTest, IsAChimeAtTheStartThenDigitalSilence)
{
    const std::optional<DecodedMeasure> m = DecodeAndMeasure(Block());
    ASSERT_TRUE(m.has_value());
    // The sounding part must last more than a tenth of a second (4410 frames) and at most one
    // second (44100 frames).
    EXPECT_GT(m->soundingFrames, SECOND / 10);
    EXPECT_LE(m->soundingFrames, SECOND);
}

INSTANTIATE_TEST_SUITE_P(Embedded, ReminderTest,
                         testing::ValuesIn([] {
                             // The reminder subset is built once, at registration, by filtering
                             // the table on its flag, so a new row with reminder = true joins this
                             // suite without further changes.
                             std::vector<RecordingCase> reminders;
                             std::copy_if(std::begin(RECORDINGS), std::end(RECORDINGS), std::back_inserter(reminders),
                                          [](const RecordingCase& c) { return c.reminder; });
                             return reminders;
                         }()),
                         [](const testing::TestParamInfo<RecordingCase>& info) { return info.param.name; });

TEST(RecordingBudgetTest, AllRecordingsTogetherStayUnderFourMegabytes)
{
    std::size_t total = 0;
    for (const RecordingCase& c : RECORDINGS)
        total += EmbeddedRecording(c.recording).size();
    // Counts the compressed blocks as they are embedded, not their decoded sizes.
    EXPECT_LT(total, 4'000'000u);
}

}  // namespace
