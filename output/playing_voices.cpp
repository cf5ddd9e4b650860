/*
 * Keeps the playing-voice list under one lock; each Started draws a fresh start number, so a
 * restarted voice no longer matches places noted before.
 */
#include "output/playing_voices.h"

void PlayingVoices::Started(std::uint32_t voice)
{
    const std::lock_guard lock(guard);
    const std::uint64_t start = ++starts;
    for (std::size_t i = 0; i < count; ++i) {
        if (list[i].voice == voice) {
            list[i].start = start;
            return;
        }
    }
    if (count < list.size()) {
        list[count++] = {voice, start};
    }
}

void PlayingVoices::Stopping(std::uint32_t voice)
{
    const std::lock_guard lock(guard);
    for (std::size_t i = 0; i < count; ++i) {
        if (list[i].voice == voice) {
            // Order does not matter: the last entry fills the gap.
            list[i] = list[--count];
            return;
        }
    }
}

void PlayingVoices::Clear()
{
    const std::lock_guard lock(guard);
    count = 0;
}
