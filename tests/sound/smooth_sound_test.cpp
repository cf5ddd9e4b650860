#include <gtest/gtest.h>

#include "sound/smooth_sound.h"
#include "sound_fixtures.h"

namespace {

constexpr int RATE = 44100;
// The level of the program's generated tones.
constexpr double TONE_LEVEL = 28000.0;
// Longer than the stretches the judge reads at a time, so that a seam
// between two of them lies inside.
constexpr std::size_t LONG = 10000;

// A sound with one sample pushed `by` away from the tone at `frame` of
// `channel` (of two).
std::vector<std::int16_t> ToneWithStep(std::size_t frame, int channel, int by)
{
    std::vector<std::int16_t> samples = SineSamples(440.0, RATE, LONG, TONE_LEVEL, 2);
    samples[frame * 2 + static_cast<std::size_t>(channel)] += static_cast<std::int16_t>(by);
    return samples;
}

struct SmoothCase {
    const char* name;
    std::vector<std::int16_t> samples;
    int channels;
    bool smooth;
};

TEST(IsSmoothSound, PassesLowTonesAndNothingWithContentWhereAFastRateFoldsIt)
{
    const SmoothCase cases[] = {
        {"the 440 Hz tone", SineSamples(440.0, RATE, LONG, TONE_LEVEL), 1, true},
        {"the 46 Hz tone", SineSamples(46.0, RATE, LONG, TONE_LEVEL), 1, true},
        {"full scale at 1 kHz", SineSamples(1000.0, RATE, LONG, 32767.0), 1, true},
        {"silence", std::vector<std::int16_t>(LONG * 2, 0), 2, true},
        {"a 3 kHz tone", SineSamples(3000.0, RATE, LONG, TONE_LEVEL), 1, false},
        // -70 dBFS at 15 kHz, where a fast rate folds it back.
        {"a faint 15 kHz tone", SineSamples(15000.0, RATE, LONG, 10.0), 1, false},
        {"too short to judge", {32767, -32768, 32767, -32768}, 1, true},
        {"a click in the right channel only", ToneWithStep(LONG / 2, 1, 40), 2, false},
        {"a click on the last frame", ToneWithStep(LONG - 1, 0, 40), 2, false},
        {"a click across the seam of two stretches", ToneWithStep(4097, 1, 40), 2, false},
        {"a step below the limit", ToneWithStep(LONG / 2, 0, 3), 2, true},
    };
    for (const SmoothCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes bytes = PcmBytes(c.samples);
        const PcmSamples samples{bytes.data(), SampleEncoding::Signed16LE, c.channels,
                                 c.samples.size() / static_cast<std::size_t>(c.channels)};
        EXPECT_EQ(IsSmoothSound(samples), c.smooth);
    }
}

TEST(IsSmoothSound, EightBitSoundsAndBadLayoutsAreNeverSmooth)
{
    const Bytes flat(LONG, 128);
    EXPECT_FALSE(IsSmoothSound({flat.data(), SampleEncoding::Unsigned8, 1, LONG}));
    const Bytes silence(LONG * 2, 0);
    EXPECT_FALSE(IsSmoothSound({silence.data(), SampleEncoding::Signed16LE, 3, LONG / 3}));
    EXPECT_FALSE(IsSmoothSound({nullptr, SampleEncoding::Signed16LE, 1, LONG}));
}

} // namespace
