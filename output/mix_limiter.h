#pragma once

#include <cstddef>

// Holds the mix within full scale when several loud rows play together, so
// that the sound server never clips it. Mostly it does nothing: a block
// whose peak stays under the ceiling passes untouched, sample for sample.
// A louder block is turned down to the ceiling, the gain moving there within
// a millisecond at the block's start; the gain then comes back up to unity
// over about a second, a little with every block. This costs two passes
// over a block, where OpenAL Soft's own limiter takes an exponential and a
// logarithm for every frame: for a mix that is hardly ever too loud, most of
// the mixing time.
//
// Used on the stream's thread only.
class MixLimiter {
public:
    // The highest magnitude a sample leaves with.
    static constexpr float CEILING = 0.98f;

    // Limits `count` interleaved samples of a block in place.
    void Apply(float* samples, std::size_t count, int channels, int sampleRate);

    float Gain() const { return gain; }

private:
    float gain = 1.0f;
};
