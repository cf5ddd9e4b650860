#pragma once

#include <cstdint>

#include "synth/lanes.h"
#include "synth/random_source.h"

// White noise that can be read at any position of a loop, in any order: the
// value at position i is a hash of a key and i. A filter can then be run
// over the last stretch of the loop first, so that it meets position 0 in
// the state the loop's end leaves it in, without the noise being stored.
// Different keys give unrelated noises. Reading it changes nothing: any
// thread.
class LoopNoise {
public:
    // The key is drawn from `random`, so the noise is new on every draw and
    // fixed by the source's seed.
    explicit LoopNoise(RandomSource& random) : key((std::uint64_t{random.NextBits()} << 32) | random.NextBits()) {}

    // Uniform in [-1, 1), variance 1/3.
    float At(std::int32_t position) const { return High(Hash(position)); }

    // The noise where each lane stands.
    Lanes At(const LanePlaces& places) const
    {
        return Lanes{At(places.at[0]), At(places.at[1]), At(places.at[2]), At(places.at[3])};
    }

    // Two unrelated noises where each lane stands, from one hash each: the
    // halves of its 64 bits.
    void At(const LanePlaces& places, Lanes& first, Lanes& second) const
    {
        const std::uint64_t z0 = Hash(places.at[0]), z1 = Hash(places.at[1]);
        const std::uint64_t z2 = Hash(places.at[2]), z3 = Hash(places.at[3]);
        first = Lanes{High(z0), High(z1), High(z2), High(z3)};
        second = Lanes{Low(z0), Low(z1), Low(z2), Low(z3)};
    }

private:
    // SplitMix64's finaliser over the key plus a Weyl step per position:
    // every bit of the result depends on every bit of both.
    std::uint64_t Hash(std::int32_t position) const
    {
        const auto step = static_cast<std::uint64_t>(static_cast<std::uint32_t>(position));
        std::uint64_t z = key + step * 0x9E3779B97F4A7C15ull;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    static float High(std::uint64_t z)
    {
        return static_cast<float>(static_cast<std::int32_t>(z >> 32)) * (1.0f / 2147483648.0f);
    }
    static float Low(std::uint64_t z)
    {
        return static_cast<float>(static_cast<std::int32_t>(z)) * (1.0f / 2147483648.0f);
    }

    std::uint64_t key;
};
