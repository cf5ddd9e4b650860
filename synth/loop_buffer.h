#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "synth/lanes.h"

// A computed sound while it is being built, as one loop of float samples in
// which the position after the last is the first again. Whatever is added
// near the end runs on into the start, so a sound built only of such
// additions loops without a seam.
//
// The memory comes straight from the system, zeroed, backed by huge pages
// where the system allows them and mapped in one go: a minute of samples is
// thousands of 4 KiB pages, whose one-by-one faults would cost more than
// computing the sound. Any thread that owns it; the generators, on the
// event thread.
class LoopBuffer {
public:
    // Silence of `length` samples (at least 1), or an empty buffer (data()
    // null) when the system has no memory to give.
    explicit LoopBuffer(std::int32_t length);
    ~LoopBuffer();
    LoopBuffer(const LoopBuffer&) = delete;
    LoopBuffer& operator=(const LoopBuffer&) = delete;

    explicit operator bool() const { return samples != nullptr; }
    float* data() const { return samples; }
    std::int32_t size() const { return length; }

    // Adds value(k) for k = 0 .. count - 1 at position start + k, wrapping
    // past the end. `start` may lie anywhere in [0, size()); count at most
    // size().
    template <class Value>
    void AddWrapped(std::int32_t start, std::int32_t count, Value&& value)
    {
        const std::int32_t first = count < length - start ? count : length - start;
        float* at = samples + start;
        std::int32_t k = 0;
        for (; k < first; ++k)
            at[k] += value(k);
        at = samples - first;
        for (; k < count; ++k)
            at[k] += value(k);
    }

    // Adds `count` samples (at most size(), not inside this buffer) at
    // position start on, wrapping past the end.
    void AddRun(std::int32_t start, const float* run, std::int32_t count)
    {
        const std::int32_t first = count < length - start ? count : length - start;
        AddInto(samples + start, run, first);
        AddInto(samples, run + first, count - first);
    }

    // Any position, before the start or beyond the end included, as the
    // place in the loop it falls on.
    std::int32_t Wrap(std::int64_t position) const
    {
        std::int64_t p = position % length;
        return static_cast<std::int32_t>(p < 0 ? p + length : p);
    }

private:
    // Runs that do not overlap, four samples at a time (see synth/lanes.h).
    static void AddInto(float* to, const float* from, std::int32_t count)
    {
        std::int32_t k = 0;
        for (; k + LANE_COUNT <= count; k += LANE_COUNT) {
            Lanes a, b;
            std::memcpy(&a, to + k, sizeof a);
            std::memcpy(&b, from + k, sizeof b);
            a += b;
            std::memcpy(to + k, &a, sizeof a);
        }
        for (; k < count; ++k)
            to[k] += from[k];
    }

    void* mapping = nullptr;
    std::size_t mappedBytes = 0;
    float* samples = nullptr;
    std::int32_t length = 0;
};
