#pragma once

#include <cstdint>
#include <type_traits>

// Four stretches of a loop computed side by side, one sample of each in one
// vector register: a filter's every sample waits for the one before, but
// four stretches do not wait for each other, and one instruction steps all
// four. Lanes is a vector of four floats (GCC's and Clang's vector
// extension: SSE on x86-64, NEON on arm64, plain scalar code elsewhere);
// arithmetic with a plain number applies it to every lane. Plain values:
// any thread.
using Lanes = float __attribute__((vector_size(16)));
inline constexpr int LANE_COUNT = 4;

// Where each lane stands: its place in the loop, and how far that lies
// from the start of the range being computed (negative while warming up).
struct LanePlaces {
    std::int32_t at[LANE_COUNT];
    std::int32_t offset[LANE_COUNT];
};

// `value` as a number of type T: a double as it is, or in every lane.
template <class T>
T Splat(double value)
{
    if constexpr (std::is_same_v<T, Lanes>)
        return Lanes{} + static_cast<float>(value);
    else
        return static_cast<T>(value);
}

// f applied to each lane of x, or to x itself.
template <class T, class F>
T EachLane(T x, F&& f)
{
    if constexpr (std::is_same_v<T, Lanes>) {
        for (int l = 0; l < LANE_COUNT; ++l)
            x[l] = static_cast<float>(f(static_cast<double>(x[l])));
        return x;
    } else {
        return static_cast<T>(f(x));
    }
}
