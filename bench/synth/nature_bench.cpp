// The natural sounds' press-to-sound time: each generator alone (a fresh
// block filled and released), then with the load into a loopback slot, as
// a play press does it.
#include <benchmark/benchmark.h>

#include "app/numbering.h"
#include "channels/loopback_output.h"
#include "synth/generators.h"
#include "synth/nature_sounds.h"
#include "synth/random_source.h"
#include "synth/wav_image.h"

namespace {

const SlotNumber SLOT = RowSlot(1);

using Write = std::int32_t (*)(WavImage, RandomSource&);
using Generate = void (*)(SlotNumber);

void Computed(benchmark::State& state, Write write)
{
    RandomSource random(1);
    for (auto _ : state) {
        const WavImage image = CreateWavImage();
        if (image.bytes == nullptr) {
            state.SkipWithError("no memory for the block");
            return;
        }
        benchmark::DoNotOptimize(write(image, random));
        benchmark::ClobberMemory();
        ReleaseWavImage(image);
    }
}

void PressToSound(benchmark::State& state, Generate generate)
{
    if (!InitLoopbackSoundOutput(SYNTH_SAMPLE_RATE, 2)) {
        state.SkipWithError("no loopback device");
        return;
    }
    for (auto _ : state) {
        generate(SLOT);
        PlaySlotLooped(SLOT, 100);
        state.PauseTiming();
        if (!InspectSlot(SLOT)) {
            state.SkipWithError("the sound did not load");
            break;
        }
        ReleaseSlot(SLOT);
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK_CAPTURE(Computed, Rain, WriteRain)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Computed, Thunderstorm, WriteThunderstorm)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Computed, Fountain, WriteFountain)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Computed, Wind, WriteWind)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Computed, Fireplace, WriteFireplace)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PressToSound, Rain, GenerateRain)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PressToSound, Thunderstorm, GenerateThunderstorm)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PressToSound, Fountain, GenerateFountain)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PressToSound, Wind, GenerateWind)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PressToSound, Fireplace, GenerateFireplace)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
