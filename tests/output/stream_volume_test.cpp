/*
 * Checks the two conversions between a volume fraction and the server's integer level:
 * ServerLevelFor turns a requested fraction into a level bounded by what the mixer allows, and
 * ShownStreamVolume turns a level and a mute flag back into a fraction. The first test round-trips
 * every whole per cent through both. The second pins the clamping and the refusal of non-finite
 * requests. The third pins how levels and mute read back, including clamping at SERVER_VOLUME_MAX.
 */
#include <cmath>
#include <limits>
#include <optional>

#include <gtest/gtest.h>

#include "output/stream_volume.h"

namespace {

constexpr std::uint32_t NORM = SERVER_VOLUME_NORM;

// The percentage pactl and the sound settings show for a level: whole
// per cent of the server's 100 %, rounded.
int ShownPercent(std::uint32_t level) { return static_cast<int>((std::uint64_t{level} * 100 + NORM / 2) / NORM); }

// A volume set from the media controls reads as the same per cent in the
// desktop's mixers, and reads back as itself.
TEST(StreamVolume, EveryPercentReadsTheSameInTheMixer)
{
    for (int percent = 0; percent <= 100; ++percent) {
        const std::optional<std::uint32_t> level = ServerLevelFor(percent / 100.0, NORM);
        ASSERT_TRUE(level.has_value()) << percent << " %";
        EXPECT_EQ(ShownPercent(*level), percent);
        // The tolerance is half of one level step, so reading a level back may differ from the per
        // cent only by the rounding ServerLevelFor did; with level NORM, ShownPercent gives (100 *
        // NORM + NORM / 2) / NORM = 100.
        EXPECT_NEAR(ShownStreamVolume(*level, false), percent / 100.0, 0.5 / NORM) << percent << " %";
    }
}

TEST(StreamVolume, RequestsAreHeldToWhatTheMixerAllows)
{
    constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();
    constexpr double INFINITE = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        double requested;
        std::uint32_t loudest;
        std::optional<std::uint32_t> level;
    };
    // Read together, the cases expect a ceiling of the larger of NORM and the current loudest
    // level. A request above that ceiling is held at it. A request below it is granted even when
    // that lowers a mixer's level above 100 %. Negative requests become 0, and NaN or either
    // infinity gives no level at all.
    const Case cases[] = {
        {"half", 0.5, NORM, NORM / 2},
        {"below silence is silence", -0.25, NORM, 0},
        {"more than 100 % is 100 %", 1.5, NORM / 2, NORM},
        {"a mixer's 150 % is not lowered by asking for more", 1.7, NORM * 3 / 2, NORM * 3 / 2},
        {"but is by asking for less", 1.2, NORM * 3 / 2, static_cast<std::uint32_t>(std::lround(1.2 * NORM))},
        {"a silent stream can be raised", 0.8, 0, static_cast<std::uint32_t>(std::lround(0.8 * NORM))},
        {"not a number", NOT_A_NUMBER, NORM, std::nullopt},
        {"infinite", INFINITE, NORM, std::nullopt},
        {"infinitely low", -INFINITE, NORM, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ServerLevelFor(c.requested, c.loudest), c.level) << c.name;
}

TEST(StreamVolume, ShowsTheServersLevelAndMuteAsHeard)
{
    struct Case {
        std::uint32_t loudest;
        bool muted;
        double shown;
    };
    const Case cases[] = {
        {NORM, false, 1.0},
        {NORM * 3 / 2, false, 1.5},
        {0, false, 0.0},
        {NORM, true, 0.0},
        {SERVER_VOLUME_MAX, false, static_cast<double>(SERVER_VOLUME_MAX) / NORM},
        {0xffffffffU, false, static_cast<double>(SERVER_VOLUME_MAX) / NORM},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(ShownStreamVolume(c.loudest, c.muted), c.shown) << c.loudest << (c.muted ? " muted" : "");
}

}  // namespace
