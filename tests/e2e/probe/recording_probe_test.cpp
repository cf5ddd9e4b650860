// The measures the end-to-end tests judge the program by, on sounds whose
// answers are known: a measure that misreads would pass a broken program.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <numbers>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "raw_recording.h"
#include "recording_watch.h"
#include "signal_measures.h"

namespace {

constexpr int RATE = RECORDING_RATE;

std::vector<double> Make(double seconds, const std::function<double(double)>& at)
{
    std::vector<double> sound(static_cast<std::size_t>(seconds * RATE));
    for (std::size_t i = 0; i < sound.size(); ++i)
        sound[i] = at(static_cast<double>(i) / RATE);
    return sound;
}

double Sine(double hz, double t) { return std::sin(2.0 * std::numbers::pi * hz * t); }

// White noise with the given RMS, the same on every run.
std::vector<double> Noise(double seconds, double rms)
{
    std::mt19937 generator(7);
    std::normal_distribution<double> normal(0.0, rms);
    return Make(seconds, [&](double) { return normal(generator); });
}

std::vector<double> Sum(std::vector<double> a, const std::vector<double>& b)
{
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        a[i] += b[i];
    return a;
}

TEST(ToneMeasures, LevelAndProminenceOfASineInNoise)
{
    const auto sine = Make(2.0, [](double t) { return 0.5 * Sine(880, t); });
    EXPECT_NEAR(ToneLevelDb(sine, RATE, 880), -6.02, 0.1);

    const auto noise = Noise(2.0, 0.05);
    EXPECT_GE(ToneProminenceDb(Sum(sine, noise), RATE, 880), 30.0);
    EXPECT_LT(std::abs(ToneProminenceDb(noise, RATE, 880)), 6.0);
    // A neighbour 120 Hz away is not taken for the tone.
    EXPECT_LT(ToneProminenceDb(Sum(Make(2.0, [](double t) { return 0.5 * Sine(1000, t); }), noise), RATE, 880), 6.0);
}

// A tone that falls by 6 dB each 100 ms reads as one level per whole
// window, a partial window at the end left out.
TEST(LevelMeasures, WindowLevelsFollowTheFall)
{
    const auto falling = Make(0.45, [](double t) { return std::pow(0.5, std::floor(t * 10)) * Sine(1000, t); });
    const std::vector<double> levels = WindowRmsDb(falling, RATE, 0.1);
    ASSERT_EQ(levels.size(), 4u);
    for (std::size_t i = 0; i < levels.size(); ++i)
        EXPECT_NEAR(levels[i], -3.01 - 6.02 * static_cast<double>(i), 0.01) << i;
    EXPECT_TRUE(WindowRmsDb(falling, RATE, 0.0).empty());
}

TEST(ToneMeasures, TakeoverFindsThePitchChange)
{
    const double change = 1.0;
    const auto sound = Sum(Make(2.0, [&](double t) { return 0.4 * (t < change ? Sine(880, t) : Sine(997.73, t)); }),
                           Noise(2.0, 0.02));
    const auto at = ToneTakeover(sound, RATE, 880, 997.73);
    ASSERT_TRUE(at.has_value());
    EXPECT_NEAR(*at, change, 0.015);

    EXPECT_FALSE(ToneTakeover(Make(2.0, [](double t) { return 0.4 * Sine(880, t); }), RATE, 880, 997.73).has_value());
}

// Bursts of 5 ms at the given moments over quiet noise.
std::vector<double> Clicks(double seconds, const std::vector<double>& moments)
{
    return Sum(Make(seconds,
                    [&](double t) {
                        for (const double m : moments)
                            if (t >= m && t < m + 0.005)
                                return 0.5 * Sine(3000, t - m);
                        return 0.0;
                    }),
               Noise(seconds, 0.001));
}

TEST(EnvelopeMeasures, OnsetsNeedTheQuietBeforeThem)
{
    struct Case {
        const char* what;
        std::vector<double> clicks;
        double hold;
        std::vector<double> expected;
    };
    const Case cases[] = {
        {"one a second", {0.5, 1.5, 2.5}, 0.3, {0.5, 1.5, 2.5}},
        {"too soon after the start", {0.1, 1.1}, 0.3, {1.1}},
        {"too soon after another", {0.5, 0.6, 1.5}, 0.3, {0.5, 1.5}},
        {"none", {}, 0.3, {}},
    };
    for (const Case& c : cases) {
        const auto found = Onsets(Clicks(3.0, c.clicks), RATE, -30, c.hold);
        ASSERT_EQ(found.size(), c.expected.size()) << c.what;
        for (std::size_t i = 0; i < found.size(); ++i)
            EXPECT_NEAR(found[i], c.expected[i], 0.003) << c.what;
    }
}

TEST(EnvelopeMeasures, QuietFromIsWhereTheLastSoundEnds)
{
    const auto endsEarly = Make(2.0, [](double t) { return t < 1.234 ? 0.3 * Sine(500, t) : 0.0; });
    EXPECT_NEAR(QuietFrom(endsEarly, RATE, -50), 1.234, 0.003);
    EXPECT_DOUBLE_EQ(QuietFrom(std::vector<double>(RATE, 0.0), RATE, -50), 0.0);
    EXPECT_NEAR(QuietFrom(Make(2.0, [](double t) { return 0.3 * Sine(500, t); }), RATE, -50), 2.0, 1e-9);
    // Below the threshold counts as quiet.
    EXPECT_DOUBLE_EQ(QuietFrom(Make(1.0, [](double t) { return 0.001 * Sine(500, t); }), RATE, -50), 0.0);
}

// A tone bends by its own amount, a fade does not add to it, and a tone
// cut off mid-wave bends by the height of the cut.
TEST(EnvelopeMeasures, BendShowsASoundCutOff)
{
    const double own = 20.0 * std::log10(0.5 * std::pow(2.0 * std::numbers::pi * 440.0 / RATE, 2.0));
    const auto steady = Make(0.5, [](double t) { return 0.5 * Sine(440, t); });
    EXPECT_NEAR(LargestBendDb(steady), own, 0.1);
    const auto faded = Make(0.5, [](double t) {
        const double weight = t < 0.2 ? 1.0 : t < 0.21 ? 0.5 + 0.5 * std::cos(std::numbers::pi * (t - 0.2) / 0.01) : 0.0;
        return 0.5 * weight * Sine(440, t);
    });
    EXPECT_LE(LargestBendDb(faded), own + 0.5);
    // Cut a quarter of a cycle after a zero crossing, at the sine's crest.
    const double cut = (100.0 + 0.25) / 440.0;
    const auto cutOff = Make(0.5, [&](double t) { return t < cut ? 0.5 * Sine(440, t) : 0.0; });
    EXPECT_NEAR(LargestBendDb(cutOff), 20.0 * std::log10(0.5), 1.0);
}

TEST(EnvelopeMeasures, DropoutsAreSoundCutOffIntoExactZero)
{
    // Noise-like sound with holes cut into it, a stretch where only the
    // channels' difference is zero (a mono sound: not silent), and a sound
    // that fades out into silence by itself.
    auto mid = Make(1.5, [](double t) {
        if (t >= 1.2)
            return 0.0;
        const double fade = t < 1.1 ? 1.0 : std::pow(10.0, -(t - 1.1) * 50.0);
        return fade * (0.2 * Sine(300, t) + 0.1 * Sine(7100, t));
    });
    std::vector<double> side(mid.size(), 0.0);
    for (std::size_t i = RATE / 2; i < mid.size(); ++i)
        side[i] = 0.3 * mid[i];
    const auto hole = [&](double at, double length) {
        for (auto i = static_cast<std::size_t>(at * RATE); i < static_cast<std::size_t>((at + length) * RATE); ++i)
            mid[i] = side[i] = 0.0;
    };
    hole(0.300, 0.010);
    hole(0.700, 0.002);
    // Quantised to 16 bits, as the recording is: the fade reaches exact zero.
    for (double& v : mid)
        v = std::round(v * 32768.0) / 32768.0;
    for (double& v : side)
        v = std::round(v * 32768.0) / 32768.0;

    const auto cut = DigitalSilences(mid, side, RATE, 0.005, -70);
    ASSERT_EQ(cut.size(), 1u) << "only the 10 ms hole is a dropout";
    EXPECT_NEAR(cut[0].at, 0.300, 1.0 / RATE);
    EXPECT_NEAR(cut[0].length, 0.010, 2.0 / RATE);
    // Counting every run finds the fade's silence too, and shorter runs the
    // 2 ms hole.
    EXPECT_EQ(DigitalSilences(mid, side, RATE, 0.005, -INFINITY).size(), 2u);
    EXPECT_EQ(DigitalSilences(mid, side, RATE, 0.001, -70).size(), 2u);
}

TEST(BandMeasures, KeepTheBandAndDropTheRest)
{
    struct Case {
        double hz, low, high, expectedDb, tolerance;
    };
    // A full-scale sine has an RMS of -3 dB.
    const Case cases[] = {
        {40, 20, 80, -3.0, 1.0},     // inside the band
        {1000, 20, 80, -90, 30},     // far above it
        {40, 12000, 0, -120, 80},    // far below a high-pass
        {15000, 12000, 0, -3.0, 1.0},
    };
    for (const Case& c : cases) {
        const auto sine = Make(1.0, [&](double t) { return Sine(c.hz, t); });
        auto passed = BandPassed(sine, RATE, c.low, c.high);
        passed.erase(passed.begin(), passed.begin() + RATE / 10);  // the filters' start
        EXPECT_NEAR(RmsDb(passed), c.expectedDb, c.tolerance) << c.hz << " Hz through " << c.low << ".." << c.high;
    }
}

TEST(RawRecording, ReadsTheSpanAsMidOrSide)
{
    // One second: left = right for the first half, left = -right after.
    const std::string path = testing::TempDir() + "recording_probe_test.raw";
    {
        std::ofstream file(path, std::ios::binary);
        for (int i = 0; i < RATE; ++i) {
            const auto left = static_cast<std::int16_t>(i % 200 - 100);
            const auto right = static_cast<std::int16_t>(i < RATE / 2 ? left : -left);
            for (const std::int16_t v : {left, right}) {
                const auto bits = static_cast<std::uint16_t>(v);
                file.put(static_cast<char>(bits & 0xFF)).put(static_cast<char>(bits >> 8));
            }
        }
    }
    ASSERT_EQ(RecordedSeconds(path), 1.0);

    const auto firstMid = ReadMixed(path, 0.0, 0.5, Mix::Mid), firstSide = ReadMixed(path, 0.0, 0.5, Mix::Side);
    const auto secondMid = ReadMixed(path, 0.5, 1.0, Mix::Mid), secondSide = ReadMixed(path, 0.5, 1.0, Mix::Side);
    ASSERT_TRUE(firstMid && firstSide && secondMid && secondSide);
    ASSERT_EQ(firstMid->size(), static_cast<std::size_t>(RATE / 2));
    EXPECT_DOUBLE_EQ((*firstMid)[150], 50.0 / 32768.0);
    EXPECT_LE(RmsDb(*firstSide), -200.0);
    EXPECT_LE(RmsDb(*secondMid), -200.0);
    EXPECT_GT(RmsDb(*secondSide), -60.0);

    // A span past the end is cut to what is there; one wholly past it is nothing.
    const auto tail = ReadMixed(path, 0.9, 5.0, Mix::Mid);
    ASSERT_TRUE(tail);
    EXPECT_EQ(tail->size(), static_cast<std::size_t>(RATE / 10));
    EXPECT_FALSE(ReadMixed(path, 2.0, 3.0, Mix::Mid));
    EXPECT_FALSE(ReadMixed(path + ".missing", 0.0, 1.0, Mix::Mid));
    std::remove(path.c_str());
}

// A sine that starts (or stops) at a known frame is found by the first
// 20 ms window, 2 ms apart, that crosses the level, and no sooner.
TEST(LevelMeasures, FirstWindowCrossingFindsWhereTheLevelChanges)
{
    constexpr std::size_t WINDOW = RATE / 50, HOP = RATE / 500, EDGE = RATE / 4;
    const auto starts = Make(0.5, [](double t) { return t * RATE >= EDGE ? 0.5 * Sine(440, t) : 0.0; });
    const auto stops = Make(0.5, [](double t) { return t * RATE < EDGE ? 0.5 * Sine(440, t) : 0.0; });
    const struct {
        const char* what;
        const std::vector<double>& sound;
        bool above;
        double db;
        bool found;
    } cases[] = {
        {"a start, above -20 dB", starts, true, -20, true},
        {"a stop, below -30 dB", stops, false, -30, true},
        {"a level never reached", starts, true, 0, false},
    };
    for (const auto& c : cases) {
        const auto end = FirstWindowCrossing(c.sound, WINDOW, HOP, c.above, c.db);
        ASSERT_EQ(end.has_value(), c.found) << c.what;
        if (c.found) {
            EXPECT_GT(*end, EDGE) << c.what;
            EXPECT_LE(*end, EDGE + WINDOW) << c.what;
            EXPECT_EQ(*end % HOP, 0u) << c.what;
        }
    }
}

// The pipe between the sink and the file stalls just before a sound starts
// and lands it half a second late, all at once: the sound is still placed
// when the sink played it, not when it reached the file.
TEST(RecordingWatch, AwaitPlacesASoundWhereTheSinkPlayedItThoughItLandedLate)
{
    using namespace std::chrono;
    constexpr int BLOCK = RATE / 100;  // the sink's 10 ms
    constexpr int SILENT_BLOCKS = 30;  // the sound starts 0.3 s in
    constexpr int STALLED_BLOCKS = 50;
    const std::string path = testing::TempDir() + "recording_watch_test.raw";
    std::remove(path.c_str());
    std::ofstream(path, std::ios::binary).flush();

    const auto started = system_clock::now();
    std::thread sink([&] {
        std::ofstream file(path, std::ios::binary | std::ios::app);
        const auto write = [&](int block) {
            for (int i = 0; i < BLOCK; ++i) {
                const double t = static_cast<double>(block * BLOCK + i) / RATE;
                const auto v = static_cast<std::int16_t>(block < SILENT_BLOCKS ? 0 : 16000 * Sine(440, t));
                const auto bits = static_cast<std::uint16_t>(v);
                for (int channel = 0; channel < 2; ++channel)
                    file.put(static_cast<char>(bits & 0xFF)).put(static_cast<char>(bits >> 8));
            }
            file.flush();
        };
        for (int block = 0; block < SILENT_BLOCKS + STALLED_BLOCKS + 20; ++block) {
            // Each block lands when its time has come, but those from the
            // sound's start on wait for the end of the stall.
            const int due = block < SILENT_BLOCKS ? block + 1 : std::max(block + 1, SILENT_BLOCKS + STALLED_BLOCKS);
            std::this_thread::sleep_until(started + milliseconds(10 * due));
            write(block);
        }
    });
    std::this_thread::sleep_for(milliseconds(100));
    const auto heard = AwaitLevel(path, true, -20, 3.0);
    sink.join();
    std::remove(path.c_str());

    ASSERT_TRUE(heard);
    const double start = duration<double>(started.time_since_epoch()).count();
    const double played = start + 0.01 * SILENT_BLOCKS, landed = start + 0.01 * (SILENT_BLOCKS + STALLED_BLOCKS);
    EXPECT_GT(*heard, played - 0.01);
    EXPECT_LT(*heard, played + 0.1) << "placed " << *heard - played << " s after the sink played it; it landed "
                                     << landed - played << " s after";
}

}  // namespace
