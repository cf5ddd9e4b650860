#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>

// The voices playing now, each with the number of its latest start, so that
// the thread that renders can note where each stands and later put it back
// (the output's voice places). Written by the event thread, read by the
// thread that renders. A voice leaves the list before it is stopped or
// deleted, and the list is held while it is read, so the reader never
// touches a voice that is going.
class PlayingVoices {
public:
    // One more than a set of places holds, so that a capture can tell it is
    // incomplete; beyond that a voice simply has no place to go back to.
    static constexpr std::size_t CAPACITY = 17;

    struct Entry {
        std::uint32_t voice = 0;
        // Which start of the voice this is: a voice started again plays from
        // its first frame, not from a place noted before.
        std::uint64_t start = 0;
    };

    // The voice has just started, or started again.
    void Started(std::uint32_t voice);
    // The voice is about to stop or be deleted.
    void Stopping(std::uint32_t voice);
    void Clear();

    // Calls `visit(entry)` for every playing voice, with the list held: no
    // voice leaves it meanwhile.
    template <typename Visit>
    void ForEach(Visit visit)
    {
        const std::lock_guard lock(guard);
        for (std::size_t i = 0; i < count; ++i)
            visit(list[i]);
    }

private:
    std::mutex guard;
    std::array<Entry, CAPACITY> list{};
    std::size_t count = 0;
    std::uint64_t starts = 0;
};
