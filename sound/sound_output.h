#pragma once

#include <functional>

// What the slot table needs of the output it plays through, beyond the
// voices: opening it, letting it rest while nothing plays, rerendering what
// it holds ahead when the mix changes while something plays (optional: an
// output that mixes only on demand holds nothing ahead), and closing it.
// The default output of InitSoundOutput and the loopback output of tests
// and benchmarks each bring their own.
struct SoundOutput {
    std::function<bool()> open;
    std::function<void(bool idle)> setIdle;
    std::function<void()> close;
    std::function<void()> rerenderAhead;
};

// Starting the slot table on an output. Builds the volume table, opens the
// output, and leaves it idle until the first play. False, with the layer
// still uninitialised, when the output does not open.
bool StartSoundLayer(const SoundOutput& output);

// True once StartSoundLayer has succeeded and until ShutdownSoundOutput.
bool SoundLayerReady();

// Takes every sound and voice of the layer over to another output, which
// the SoundOutput's own functions then stand for. The output fades to
// silence; each playing voice is noted where the fade left it, and every
// sound is read back. `reopen` then closes the output and opens the next
// one, returning true, or, when the next will not open, opens the old one
// again and returns false. Whatever is open gets every sound again, each
// slot its voice at its rate and level, and the slots that played go on
// from the frames they had reached. False, with everything still playing
// where it was and `reopen` not called, when a sound cannot be read back
// or memory for the sounds cannot be had. Program's thread only.
bool MoveSoundLayer(const std::function<bool()>& reopen);
