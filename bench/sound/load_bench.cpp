// Loading a 100-second mono image into a slot, the load alone: the samples
// written into the output's own storage (as the layer does wherever the
// output lends it) against the way of outputs that do not (written into a
// block of ours, then copied by the output). Loads in a row reuse memory the
// process already holds; a fresh process's first load, which also maps that
// memory, is what bench/brown_noise_vs_sox.sh measures.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "sound/loopback_sound_output.h"
#include "sound/sound_slots.h"
#include "synth/wav_image.h"

namespace {

constexpr SlotNumber SLOT = 40;
constexpr std::int32_t FRAMES = 100 * SYNTH_SAMPLE_RATE;

// A 100-second sine as the synth's images are made: 16-bit mono at its rate.
std::vector<unsigned char> MonoImage()
{
    const WavImage image = CreateWavImage();
    if (image.bytes == nullptr)
        return {};
    for (std::int32_t i = 0; i < FRAMES; ++i)
        StoreSample(image, i, static_cast<std::int32_t>(20000.0 * std::sin(i * 0.0627)));
    FinishWavImage(image, FRAMES);
    std::vector<unsigned char> bytes(image.bytes, image.bytes + WavImageLength(FRAMES));
    ReleaseWavImage(image);
    return bytes;
}

void Load(benchmark::State& state, LoopbackFilling filling)
{
    if (!InitLoopbackSoundOutput(48000, 2, LoopbackResampler::Best, filling)) {
        state.SkipWithError("no loopback output");
        return;
    }
    const std::vector<unsigned char> image = MonoImage();
    for (auto _ : state) {
        if (!LoadSlotFromMemory(SLOT, image.data(), image.size())) {
            state.SkipWithError("load refused");
            break;
        }
        state.PauseTiming();
        ReleaseSlot(SLOT);
        state.ResumeTiming();
    }
    ShutdownSoundOutput();
}

} // namespace

BENCHMARK_CAPTURE(Load, InPlace, LoopbackFilling::InPlace)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Load, CopiedIn, LoopbackFilling::CopiedIn)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
