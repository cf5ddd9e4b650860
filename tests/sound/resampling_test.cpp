#include <iostream>

#include <gtest/gtest.h>

#include "numbering/numbering.h"
#include "signal_measure.h"
#include "sound/loopback_sound_output.h"
#include "sound_fixtures.h"

namespace {

constexpr int OUTPUT_RATE = 48000;
constexpr int SOUND_RATE = 44100;
constexpr double TONE = 15000.0;
constexpr int TOP_FREQUENCY = 100000;

struct AliasFigure {
    double toneDb;  // the folded tone
    double peakDb;  // everything that comes out, all of it alias
};

// A full-scale 15 kHz tone played at 100000 Hz lands at 34 kHz, above the
// 24 kHz limit of a 48 kHz output: nothing of it may come out, and what a
// resampler lets through folds back to 48000 - 34014 = 13986 Hz.
AliasFigure MeasureAlias(LoopbackResampler resampler)
{
    EXPECT_TRUE(InitLoopbackSoundOutput(OUTPUT_RATE, 2, resampler));
    const Bytes image = WavImage(SineSamples(TONE, SOUND_RATE, SOUND_RATE, 32767.0), 1, SOUND_RATE);
    EXPECT_TRUE(LoadSlotFromMemory(RowSlot(1), image.data(), image.size()));
    EXPECT_TRUE(PlaySlotLooped(RowSlot(1), 100));
    SetSlotFrequency(RowSlot(1), TOP_FREQUENCY);
    const std::vector<float> out = RenderFrames(2, OUTPUT_RATE, OUTPUT_RATE).Channel(0, 4800);
    ShutdownSoundOutput();
    const double folded = OUTPUT_RATE - TONE * TOP_FREQUENCY / SOUND_RATE;
    return {ToDecibels(ToneAmplitude(out, OUTPUT_RATE, folded)), ToDecibels(Peak(out))};
}

TEST(Resampling, ATopFrequencyFoldsNothingAudibleBack)
{
    const AliasFigure chosen = MeasureAlias(LoopbackResampler::Best);
    const AliasFigure linear = MeasureAlias(LoopbackResampler::OutputDefault);
    std::cout << "15 kHz tone at 100000 Hz on a 48 kHz output: folded tone " << chosen.toneDb << " dBFS, peak "
              << chosen.peakDb << " dBFS with the layer's resampler; " << linear.toneDb << " dBFS, peak "
              << linear.peakDb << " dBFS with the output's default\n";
    RecordProperty("alias_tone_dbfs", std::to_string(chosen.toneDb));
    RecordProperty("alias_peak_dbfs", std::to_string(chosen.peakDb));
    RecordProperty("alias_tone_dbfs_default_resampler", std::to_string(linear.toneDb));

    EXPECT_LT(chosen.toneDb, -70.0);
    EXPECT_LT(chosen.peakDb, -70.0);
    // The measurement does see folding where there is some.
    EXPECT_GT(linear.toneDb, -20.0);
}

// Whatever comes out beside a pure tone played at a changed rate is the
// resampler's doing. The program's tones are smooth and play through the
// cubic resampler, which leaves less there than the long sinc filter does
// (about -79 dBFS beside the tone at half its rate).
TEST(Resampling, ASmoothToneComesOutCleanAtChangedRates)
{
    constexpr double HZ = 440.0;
    ASSERT_TRUE(InitLoopbackSoundOutput(SOUND_RATE, 2, LoopbackResampler::Best));
    // Whole cycles, so that the loop is seamless; the program's tone level.
    const Bytes image = WavImage(SineSamples(HZ, SOUND_RATE, SOUND_RATE, 28000.0), 1, SOUND_RATE);
    ASSERT_TRUE(LoadSlotFromMemory(RowSlot(1), image.data(), image.size()));
    // Rates the output steps through exactly, so that the tone's frequency
    // is known to the last digit.
    for (const int rate : {22050, 66150, 88200}) {
        SCOPED_TRACE(rate);
        ASSERT_TRUE(PlaySlotLooped(RowSlot(1), 100));
        SetSlotFrequency(RowSlot(1), rate);
        const std::vector<float> out = RenderFrames(2, SOUND_RATE, SOUND_RATE + 4800).Channel(0, 4800);
        const double beside = ToDecibels(PeakBesideTone(out, SOUND_RATE, HZ * rate / SOUND_RATE));
        std::cout << "440 Hz tone at " << rate << " Hz: peak beside the tone " << beside << " dBFS\n";
        EXPECT_LT(beside, -90.0);
    }
    ShutdownSoundOutput();
}

} // namespace
