// The program as the end-to-end tests' build of it: the same start-up, loop
// and shutdown, with a minute of the sleep timer lasting as many
// milliseconds as HUSHMERE_SLEEP_MINUTE_MS says, so that a test hears a
// timer through its fade to its end in a minute or so. Only this build
// reads it; the program itself reads no environment.
#include <chrono>
#include <cstdlib>

#include "app/hushmere.h"
#include "clock/sleep_timer.h"

int main()
{
    if (const char* minute = std::getenv("HUSHMERE_SLEEP_MINUTE_MS"))
        SetSleepTimerMinute(std::chrono::milliseconds(std::strtol(minute, nullptr, 10)));
    try {
        RunHushmere();
    } catch (...) {
    }
    return 0;
}
