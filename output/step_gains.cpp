/*
 * Keeps the waiting gains in a fixed array, at most one entry per voice and packed in the first
 * `count` places, with every call under the mutex that Take also holds.
 */
#include "output/step_gains.h"

bool StepGains::Note(std::uint32_t voice, float gain)
{
    const std::lock_guard lock(guard);
    for (std::size_t i = 0; i < count; ++i) {
        if (list[i].voice == voice) {
            list[i].gain = gain;
            return true;
        }
    }
    if (count == list.size()) {
        return false;
    }
    list[count++] = {voice, gain};
    return true;
}

void StepGains::Forget(std::uint32_t voice)
{
    const std::lock_guard lock(guard);
    for (std::size_t i = 0; i < count; ++i) {
        if (list[i].voice == voice) {
            // The last entry fills the gap, so order is lost but the entries stay packed.
            list[i] = list[--count];
            return;
        }
    }
}

void StepGains::Clear()
{
    const std::lock_guard lock(guard);
    count = 0;
}
