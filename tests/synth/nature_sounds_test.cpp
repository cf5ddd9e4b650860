#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "assets/assets.h"
#include "sound/ogg_decoder.h"
#include "synth/brown_noise.h"
#include "synth/generators.h"
#include "synth/loop_level.h"
#include "synth/nature_sounds.h"
#include "synth/random_source.h"
#include "synth/white_noise.h"
#include "tests/synth/patterned_image.h"
#include "texture_measures.h"

// The natural sounds' contracts, each sound drawn from a source of a fixed
// seed: its length and level, that the seed fixes the image, that its loop
// has no seam and repeats nothing inside it, and that it has the texture of
// its kind.

namespace {

using Write = std::int32_t (*)(WavImage, RandomSource&);

enum class Kind {
    Events,   // made of audible events: drops, splashes, crackles
    Swells,   // with deep, slow changes of level: gusts, thunder
};

struct NatureCase {
    const char* name;
    Write write;
    std::int32_t samples;
    double rmsDb;
    Kind kind;
};

void PrintTo(const NatureCase& c, std::ostream* out) { *out << c.name; }

const NatureCase SOUNDS[] = {
    {"Rain", WriteRain, RAIN_SAMPLES, RAIN_RMS_DB, Kind::Events},
    {"Thunderstorm", WriteThunderstorm, THUNDERSTORM_SAMPLES, THUNDERSTORM_RMS_DB, Kind::Swells},
    {"Fountain", WriteFountain, FOUNTAIN_SAMPLES, FOUNTAIN_RMS_DB, Kind::Events},
    {"Wind", WriteWind, WIND_SAMPLES, WIND_RMS_DB, Kind::Swells},
    {"Fireplace", WriteFireplace, FIREPLACE_SAMPLES, FIREPLACE_RMS_DB, Kind::Events},
};

constexpr std::uint32_t SEED = 7;
// -1 dBFS of 16-bit full scale, rounded down.
constexpr int CEILING = 29204;

std::vector<float> AsFloats(const std::vector<std::int16_t>& samples)
{
    std::vector<float> out(samples.size());
    std::transform(samples.begin(), samples.end(), out.begin(), [](std::int16_t s) { return s / 32768.0f; });
    return out;
}

double RmsDb(const std::vector<std::int16_t>& samples)
{
    double sum = 0;
    for (const std::int16_t s : samples)
        sum += static_cast<double>(s) * s;
    return 10 * std::log10(sum / static_cast<double>(samples.size()) / (32768.0 * 32768.0));
}

// One sound from a source of `seed`, as its samples.
std::vector<std::int16_t> Take(Write write, std::uint32_t seed)
{
    PatternedImage block;
    if (block.image.bytes == nullptr)
        return {};
    RandomSource random(seed);
    return block.Samples(write(block.image, random));
}

class NatureSound : public ::testing::TestWithParam<NatureCase> {};

TEST_P(NatureSound, IsALoopOfAMinuteOrMoreAtItsLevelUnderTheCeiling)
{
    const NatureCase& c = GetParam();
    PatternedImage block;
    ASSERT_NE(block.image.bytes, nullptr);
    RandomSource random(SEED);
    const std::int32_t n = c.write(block.image, random);
    ASSERT_EQ(n, c.samples);
    EXPECT_GE(n, 60 * SYNTH_SAMPLE_RATE);
    EXPECT_LE(n, WAV_CAPACITY);
    // A complete 16-bit mono image of exactly that many samples, and not a
    // byte written past it.
    EXPECT_EQ(block.ReadLE32(40), static_cast<std::uint32_t>(2 * n));
    EXPECT_EQ(block.FirstTouchedFrom(WavImageLength(n)), WAV_BLOCK_SIZE);

    const auto samples = block.Samples(n);
    EXPECT_NEAR(RmsDb(samples), c.rmsDb, 0.5);
    const auto [low, high] = std::minmax_element(samples.begin(), samples.end());
    EXPECT_LE(std::max(-static_cast<int>(*low), static_cast<int>(*high)), CEILING);
}

TEST_P(NatureSound, TheSameSeedGivesTheSameImageAndAnotherSeedAnother)
{
    const NatureCase& c = GetParam();
    const auto first = Take(c.write, SEED);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(Take(c.write, SEED), first);
    const auto other = Take(c.write, SEED + 1);
    ASSERT_EQ(other.size(), first.size());
    // A new take throughout, not a copy shifted or partly shared.
    std::size_t same = 0;
    for (std::size_t i = 0; i < first.size(); ++i)
        same += first[i] == other[i];
    EXPECT_LT(same, first.size() / 100);
}

// Across the seam the sound is as smooth as anywhere inside the loop: its
// second difference there (which a step or a kink makes large, most of all
// in a sound of low rumble) is within the largest one in ten thousand of
// those inside.
TEST_P(NatureSound, LoopsWithoutASeam)
{
    const auto s = Take(GetParam().write, SEED);
    ASSERT_GT(s.size(), 2u);
    const std::size_t n = s.size();
    const auto second = [&](std::size_t i) {
        const int a = s[(i + n - 2) % n], b = s[(i + n - 1) % n], c = s[i];
        return std::abs(a - 2 * b + c);
    };
    std::vector<int> inside;
    inside.reserve(n);
    for (std::size_t i = 2; i < n; ++i)
        inside.push_back(second(i));
    const auto rank = inside.begin() + static_cast<std::ptrdiff_t>(inside.size() - inside.size() / 10000);
    std::nth_element(inside.begin(), rank, inside.end());
    EXPECT_LE(std::max(second(0), second(1)), *rank) << "the seam from sample " << n - 1 << " to 0";
}

// Measured as the ear takes a texture: the sounds made of events have a
// spiky envelope in 1.6 to 6.4 kHz (its kurtosis at least twice plain
// noise's), those made of swells a half-second level that spreads by at
// least 0.15 of its mean; and none repeats a stretch inside its loop.
TEST_P(NatureSound, HasTheTextureOfItsKindAndRepeatsNothingInsideItsLoop)
{
    const NatureCase& c = GetParam();
    const TextureFigures f = MeasureTexture(AsFloats(Take(c.write, SEED)), SYNTH_SAMPLE_RATE, Ends::Loop);
    if (c.kind == Kind::Events) {
        static const double plainNoise = [] {
            PatternedImage block;
            RandomSource random(SEED);
            const std::int32_t n = WriteWhiteNoise(block.image, random);
            return MeasureTexture(AsFloats(block.Samples(n)), SYNTH_SAMPLE_RATE, Ends::Loop).envelopeKurtosis[2];
        }();
        EXPECT_GE(f.envelopeKurtosis[2], 2 * plainNoise);
    } else {
        EXPECT_GE(f.levelSpread, 0.15);
    }
    EXPECT_LT(f.largestRepeat, 0.3);
}

INSTANTIATE_TEST_SUITE_P(Each, NatureSound, ::testing::ValuesIn(SOUNDS),
                         [](const auto& info) { return std::string(info.param.name); });

// The measure of repetition catches a loop that plays one half twice.
TEST(NatureSounds, ALoopOfOneHalfTwiceIsSeenToRepeat)
{
    std::vector<float> rain = AsFloats(Take(WriteRain, SEED));
    ASSERT_FALSE(rain.empty());
    const std::size_t half = rain.size() / 2;
    const auto middle = rain.begin() + static_cast<std::ptrdiff_t>(half);
    std::copy(rain.begin(), middle, middle);
    EXPECT_GT(MeasureTexture(rain, SYNTH_SAMPLE_RATE, Ends::Loop).largestRepeat, 0.9);
}

// Every natural sound sits among the sounds the program already plays: no
// quieter than "Industrial Fan", one of the quieter recordings, and no
// louder than brown noise, each measured as its samples' RMS level.
TEST(NatureSounds, LieBetweenTheQuieterRecordingsAndBrownNoise)
{
    const EmbeddedBlock fan = EmbeddedRecording(Recording::IndustrialFan);
    auto decoder = OggVorbisDecoder::Open(fan);
    ASSERT_TRUE(decoder.has_value());
    const int channels = decoder->Format().channels;
    std::vector<std::int16_t> fanSamples(decoder->Format().frames * static_cast<std::size_t>(channels));
    decoder->DecodeInto(fanSamples.data(), channels);
    const double fanDb = RmsDb(fanSamples);

    PatternedImage block;
    ASSERT_NE(block.image.bytes, nullptr);
    RandomSource random(SEED);
    const double brownDb = RmsDb(block.Samples(WriteBrownNoise(block.image, BROWN_NOISE_PLAIN, random)));

    for (const NatureCase& c : SOUNDS) {
        const double db = RmsDb(Take(c.write, SEED));
        EXPECT_GT(db, fanDb) << c.name;
        EXPECT_LT(db, brownDb) << c.name;
    }
}

} // namespace
