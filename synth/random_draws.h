#pragma once

#include <cmath>
#include <cstdint>

#include "synth/random_source.h"
#include "synth/wav_image.h"

// Real-valued draws from the program's random source, for placing and
// sizing the events of the natural sounds. On the thread that owns the
// source: the event thread for the shared one.

// Uniform in [0, 1).
inline double Uniform(RandomSource& random)
{
    return static_cast<double>(random.NextBits()) * (1.0 / 4294967296.0);
}

// Uniform in [low, high).
inline double Uniform(RandomSource& random, double low, double high)
{
    return low + (high - low) * Uniform(random);
}

// Uniform in the logarithm: as likely between 100 and 200 as between 1000
// and 2000. Both bounds positive.
inline double LogUniform(RandomSource& random, double low, double high)
{
    return low * std::exp(std::log(high / low) * Uniform(random));
}

// The wait until the next event of a Poisson process of `rate` events per
// unit: exponential with mean 1 / rate.
inline double Exponential(RandomSource& random, double rate)
{
    return -std::log(1.0 - Uniform(random)) / rate;
}

// A heavy-tailed size: 1 or more, with P(size > s) = s^-shape. Most draws
// lie near 1 and a few far above, as with the loudness of raindrops or of a
// fire's crackles. Cut at `largest`.
inline double Pareto(RandomSource& random, double shape, double largest)
{
    const double size = std::pow(1.0 - Uniform(random), -1.0 / shape);
    return size < largest ? size : largest;
}

// Calls place(position) at the moments of a Poisson process of `perSecond`
// events a second over `length` samples, in order: events that come
// independently of each other at a steady rate.
template <class Place>
void PoissonTimes(RandomSource& random, double perSecond, std::int32_t length, Place&& place)
{
    const double perSample = perSecond / SYNTH_SAMPLE_RATE;
    for (double t = Exponential(random, perSample); t < length; t += Exponential(random, perSample))
        place(static_cast<std::int32_t>(t));
}
