#pragma once

#include <cmath>
#include <numbers>

#include "synth/lanes.h"
#include "synth/wav_image.h"

// Filters for shaping the natural sounds, on plain numbers (T = double) or
// on four lanes at once (T = Lanes, see synth/lanes.h), with frequencies in
// hertz at SYNTH_SAMPLE_RATE. Plain values: any thread that owns one.

// Second-order section, transposed direct form II, with the designs of
// Robert Bristow-Johnson's audio cookbook.
template <class T>
struct Biquad {
    T b0, b1, b2, a1, a2;
    T z1{}, z2{};

    T Process(T x)
    {
        const T y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }

    static Biquad LowPass(double hz, double q)
    {
        const Shape s(hz, q);
        return s.Normalised((1 - s.cosine) / 2, 1 - s.cosine, (1 - s.cosine) / 2);
    }
    static Biquad HighPass(double hz, double q)
    {
        const Shape s(hz, q);
        return s.Normalised((1 + s.cosine) / 2, -(1 + s.cosine), (1 + s.cosine) / 2);
    }
    // Unity gain at the centre.
    static Biquad BandPass(double hz, double q)
    {
        const Shape s(hz, q);
        return s.Normalised(s.alpha, 0, -s.alpha);
    }

private:
    struct Shape {
        double cosine, alpha, a0, a1, a2;
        Shape(double hz, double q)
        {
            const double w = 2 * std::numbers::pi * hz / SYNTH_SAMPLE_RATE;
            cosine = std::cos(w);
            alpha = std::sin(w) / (2 * q);
            a0 = 1 + alpha;
            a1 = -2 * cosine;
            a2 = 1 - alpha;
        }
        Biquad Normalised(double b0, double b1, double b2) const
        {
            return Biquad{Splat<T>(b0 / a0), Splat<T>(b1 / a0), Splat<T>(b2 / a0), Splat<T>(a1 / a0),
                          Splat<T>(a2 / a0)};
        }
    };
};

// One-pole low pass: the gentlest smoothing, 6 dB per octave above `hz`.
template <class T>
struct OnePole {
    T keep, take;
    T y{};

    explicit OnePole(double hz)
        : keep(Splat<T>(std::exp(-2 * std::numbers::pi * hz / SYNTH_SAMPLE_RATE))),
          take(Splat<T>(1 - std::exp(-2 * std::numbers::pi * hz / SYNTH_SAMPLE_RATE)))
    {
    }

    T Process(T x) { return y = keep * y + take * x; }
};

// Pink noise (3 dB less power per octave, the same in every third octave)
// from white noise: Paul Kellet's economy filter, three leaky integrators
// at spread corners plus a little of the input, within half a decibel of
// the slope from 10 Hz up at 44.1 kHz.
template <class T>
struct PinkFilter {
    T b0{}, b1{}, b2{};

    T Process(T white)
    {
        b0 = 0.99765f * b0 + white * 0.0990460f;
        b1 = 0.96300f * b1 + white * 0.2965164f;
        b2 = 0.57000f * b2 + white * 1.0526913f;
        return b0 + b1 + b2 + white * 0.1848f;
    }
};

// Trapezoidal state-variable filter (Zavalishin's topology-preserving
// form): low, band and high pass at once, stable and without zipper noise
// while its cutoff moves, as the gusts of wind and the fading thunder need.
// Tune it at control rate (it takes a tangent per lane); each sample costs a
// few multiplications.
template <class T>
struct StateVariable {
    T g{}, k = Splat<T>(1), a1 = Splat<T>(1), ic1{}, ic2{};
    T low{}, band{};

    void Tune(T hz, double q)
    {
        g = EachLane(hz, [](double f) { return std::tan(std::numbers::pi * f / SYNTH_SAMPLE_RATE); });
        k = Splat<T>(1 / q);
        a1 = Splat<T>(1) / (Splat<T>(1) + g * (g + k));
    }

    void Process(T x)
    {
        band = a1 * (g * (x - ic2) + ic1);
        low = ic2 + g * band;
        ic1 = 2 * band - ic1;
        ic2 = 2 * low - ic2;
    }

    // The band pass scaled to unity gain at its centre, whatever the q.
    T UnityBand() const { return k * band; }
};
