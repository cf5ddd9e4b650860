#pragma once

#include <cstdint>
#include <vector>

#include "synth/loop_buffer.h"
#include "synth/random_source.h"

// The short sounds the natural sounds are made of (drops, bubbles,
// crackles, cracks), gathered while a sound is laid out and then added into
// its loop in one go, wrapping past the loop's end. Amplitudes are linear,
// in the loop's own units, in which every natural sound is built at an RMS
// level of a few hundredths; an event is rendered until it has fallen under
// EVENT_FLOOR, some 40 dB under the bed of sound it lies in, and one that
// starts under it is left out. Events of a kind are rendered four at a time
// side by side (see synth/lanes.h), those of like length together. Any
// thread that owns the events and the loop (the events' noises are seeded
// from the source given, on its thread).
inline constexpr double EVENT_FLOOR = 3e-4;

class LoopEvents {
public:
    // Something struck: a resonance at `hz` starting at full swing, so that
    // it opens with a click, falling by 1/e every `decaySeconds`.
    void Ring(std::int32_t at, double amplitude, double hz, double decaySeconds);

    // A bubble of air trapped under water, of `radius` metres. It rings at
    // its Minnaert resonance, about 3.26 / radius Hz, damped by the water's
    // viscosity and the heat it exchanges, and rises in pitch as it nears
    // the surface (van den Doel's model of liquid sounds): small bubbles ring
    // high and briefly, large ones low and long. It starts from rest,
    // without a click.
    void Bubble(std::int32_t at, double amplitude, double radius);

    // A click: a burst of noise of its own (seeded from `random`) starting at
    // full strength and falling by 1/e every `decaySeconds`, with what lies
    // below `lowestHz` taken out: the tick of a raindrop on something hard,
    // a crackle of a fire.
    void Click(RandomSource& random, std::int32_t at, double amplitude, double decaySeconds, double lowestHz);

    // The same burst through a band pass at `hz` of quality `q` (unity gain
    // at the centre): a splash, the crack of thunder.
    void Burst(RandomSource& random, std::int32_t at, double amplitude, double decaySeconds, double hz, double q);

    // Adds every event gathered into `loop`.
    void AddTo(LoopBuffer& loop) const;

private:
    // A phasor turned and shrunk each sample, its turn growing by `rise`
    // every few samples: rings and bubbles.
    struct Phasor {
        std::int32_t at;
        double decaySeconds;
        double amplitude, phase;   // phase 0 starts at full swing, pi/2 from rest
        double w, shrink, rise;    // per sample
    };
    // Noise under an exponential fall, through a second-order section.
    struct Noise {
        std::int32_t at;
        double decaySeconds;
        double amplitude;
        double b0, b1, b2, a1, a2;
        std::uint32_t seed;
    };
    std::vector<Phasor> phasors;
    std::vector<Noise> noises;
};
