#pragma once

#include <functional>

// What the slot table needs of the output it plays through, beyond the
// voices: opening it, letting it rest while nothing plays, hearing that the
// mix changed while something plays (optional), and closing it.
// The default output of InitSoundOutput and the loopback output of tests
// and benchmarks each bring their own.
struct OutputSession {
    std::function<bool()> open;
    std::function<void(bool idle)> setIdle;
    std::function<void()> close;
    std::function<void()> changed;
};

// Starting the slot table on an output. Builds the volume table, opens the
// output, and leaves it idle until the first play. False, with the layer
// still uninitialised, when the output does not open.
bool StartSoundLayer(const OutputSession& output);

// True once StartSoundLayer has succeeded and until ShutdownSoundOutput.
bool SoundLayerReady();
