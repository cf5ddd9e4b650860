#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>

// Voice gains waiting for the start of the next whole mixing step. OpenAL
// Soft spreads a change of gain over the first piece it mixes after it;
// the thread that renders a loopback device for a sound server's stream
// renders pieces that end on its 10 ms steps, so the first piece of a
// refill may be what is left of a step, a few frames, and a change landing
// there would be nearly a step in the sound. Held here, a change is taken
// at a step's start instead and spread over the whole step. Written by the
// program's thread, taken by the thread that renders; the list is held
// while it is taken, so no voice is deleted meanwhile.
class StepGains {
public:
    static constexpr std::size_t CAPACITY = 17;

    // Notes `gain` for `voice`, replacing what waited for it; false when
    // the list is full, and the gain must be set at once.
    bool Note(std::uint32_t voice, float gain);

    // Drops what waited for `voice`: it is deleted, or set at once.
    void Forget(std::uint32_t voice);

    void Clear();

    // Calls `set(voice, gain)` for every gain waiting, with the list held,
    // and empties it.
    template <typename Set>
    void Take(Set set)
    {
        const std::lock_guard lock(guard);
        for (std::size_t i = 0; i < count; ++i) {
            set(list[i].voice, list[i].gain);
        }
        count = 0;
    }

private:
    struct Entry {
        std::uint32_t voice = 0;
        float gain = 1.0f;
    };
    std::mutex guard;
    std::array<Entry, CAPACITY> list{};
    std::size_t count = 0;
};
