#pragma once

#include <cstdint>
#include <cstring>

#include "synth/lanes.h"
#include "synth/loop_buffer.h"

// A filter's warm-up: before a range's stretches are computed, each lane
// runs over this many samples before its stretch, outputs discarded, so
// that its filters start in the state they would have had there. It holds
// for filters whose memory is far shorter: the slowest here, a 20 Hz
// corner, forgets in about 8 ms.
inline constexpr std::int32_t LANES_WARM_UP = 11025;

// Adds step(places) into the `count` samples of the loop from `start` on,
// wrapping past its end: the range is cut into four stretches, computed as
// the four lanes of one `step`, after the warm-up; the few samples an even
// cut leaves over go on in the last lane. A range of the whole loop starts
// its first stretch warmed up over the loop's end, so the loop has no seam.
// Any thread that owns the loop.
template <class Step>
void AddInLanes(LoopBuffer& loop, std::int32_t start, std::int32_t count, Step&& step)
{
    float* out = loop.data();
    const std::int32_t n = loop.size();
    const std::int32_t stretch = count / LANE_COUNT;
    LanePlaces places;
    for (int l = 0; l < LANE_COUNT; ++l) {
        places.offset[l] = l * stretch - LANES_WARM_UP;
        places.at[l] = loop.Wrap(std::int64_t{start} + places.offset[l]);
    }
    // One step on: every lane's place moves by one, wrapping at the loop's end.
    const auto advance = [&] {
        for (int l = 0; l < LANE_COUNT; ++l) {
            ++places.offset[l];
            if (++places.at[l] == n)
                places.at[l] = 0;
        }
    };
    // One loop and one call of the step, so that the step is inlined and
    // its filters' state stays in registers. Four steps at a time are
    // turned from four samples of every lane into four samples of each lane
    // and added as one vector where they lie side by side in the loop.
    const std::int32_t whole = stretch / LANE_COUNT * LANE_COUNT;
    const std::int32_t end = count - (LANE_COUNT - 1) * stretch;
    Lanes held[LANE_COUNT];
    for (std::int32_t k = -LANES_WARM_UP; k < end; ++k, advance()) {
        const Lanes v = step(places);
        if (k < 0)
            continue;
        if (k < whole) {
            held[k & (LANE_COUNT - 1)] = v;
            if ((k & (LANE_COUNT - 1)) != LANE_COUNT - 1)
                continue;
            const Lanes ab0 = __builtin_shufflevector(held[0], held[1], 0, 4, 1, 5);
            const Lanes ab1 = __builtin_shufflevector(held[0], held[1], 2, 6, 3, 7);
            const Lanes cd0 = __builtin_shufflevector(held[2], held[3], 0, 4, 1, 5);
            const Lanes cd1 = __builtin_shufflevector(held[2], held[3], 2, 6, 3, 7);
            const Lanes lanes[LANE_COUNT] = {
                __builtin_shufflevector(ab0, cd0, 0, 1, 4, 5), __builtin_shufflevector(ab0, cd0, 2, 3, 6, 7),
                __builtin_shufflevector(ab1, cd1, 0, 1, 4, 5), __builtin_shufflevector(ab1, cd1, 2, 3, 6, 7)};
            for (int l = 0; l < LANE_COUNT; ++l) {
                const std::int32_t first = places.at[l] - (LANE_COUNT - 1);
                if (first >= 0) {
                    Lanes sum;
                    std::memcpy(&sum, out + first, sizeof sum);
                    sum += lanes[l];
                    std::memcpy(out + first, &sum, sizeof sum);
                } else {
                    for (int j = 0; j < LANE_COUNT; ++j)
                        out[first + j < 0 ? first + j + n : first + j] += lanes[l][j];
                }
            }
        } else if (k < stretch) {
            for (int l = 0; l < LANE_COUNT; ++l)
                out[places.at[l]] += v[l];
        } else {
            out[places.at[LANE_COUNT - 1]] += v[LANE_COUNT - 1];
        }
    }
}
