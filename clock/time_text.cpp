/*
 * Formats the wall-clock time as two-digit text from a replaceable clock function. CurrentTimeText
 * reads that clock once. LocalTimeAhead adds an offset either to a test clock by plain arithmetic
 * within a day, or to the system clock with local time rules applied at that moment.
 */
#include "clock/time_text.h"

#include <ctime>

static LocalTime ReadSystemClock()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills the local struct rather than a shared buffer.
    localtime_r(&now, &local);
    return {local.tm_hour, local.tm_min, local.tm_sec};
}

static WallClock wallClock = ReadSystemClock;
static bool testClockSet = false;

void SetWallClock(WallClock clock)
{
    wallClock = clock ? clock : ReadSystemClock;
    // Remembered so that LocalTimeAhead follows the test clock too.
    testClockSet = clock != nullptr;
}

// One field in decimal without leading zeros, a "0" put in front of a single
// digit.
static void AppendField(std::u16string& text, int value)
{
    std::u16string digits;
    // The do-while writes a digit even for 0, giving "00".
    do {
        digits.insert(digits.begin(), static_cast<char16_t>(u'0' + value % 10));
        value /= 10;
    } while (value > 0);
    // For example, 7 becomes "07", while 123 stays "123".
    if (digits.size() == 1)
        digits.insert(digits.begin(), u'0');
    text += digits;
}

std::u16string CurrentTimeText()
{
    const LocalTime now = wallClock();
    std::u16string text;
    AppendField(text, now.hour);
    text += u':';
    AppendField(text, now.minute);
    text += u':';
    AppendField(text, now.second);
    return text;
}

LocalTime LocalTimeAhead(std::chrono::nanoseconds ahead)
{
    if (testClockSet) {
        constexpr long long DAY = 24 * 60 * 60;
        const LocalTime now = wallClock();
        long long at = (now.hour * 60LL + now.minute) * 60 + now.second +
                       std::chrono::floor<std::chrono::seconds>(ahead).count();
        // The double modulo keeps the value in 0..DAY-1 even when it is negative. For example, -10
        // s at 00:00:05 gives 86395, which is 23:59:55.
        at = ((at % DAY) + DAY) % DAY;
        return {static_cast<int>(at / 3600), static_cast<int>(at / 60 % 60), static_cast<int>(at % 60)};
    }
    const auto moment = std::chrono::system_clock::now() + ahead;
    const std::time_t then = std::chrono::system_clock::to_time_t(
        std::chrono::floor<std::chrono::seconds>(moment));
    std::tm local{};
    localtime_r(&then, &local);
    return {local.tm_hour, local.tm_min, local.tm_sec};
}

std::u16string HourMinuteText(const LocalTime& time)
{
    std::u16string text;
    AppendField(text, time.hour);
    text += u':';
    AppendField(text, time.minute);
    return text;
}
