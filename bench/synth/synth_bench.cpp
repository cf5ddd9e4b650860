// Every generator, first alone (a fresh block filled and released, as a
// play request does it), then with the load into a loopback slot: the whole
// cost of a play request for a computed sound.
#include <benchmark/benchmark.h>

#include "numbering/numbering.h"
#include "sound/loopback_sound_output.h"
#include "synth/brown_noise.h"
#include "synth/brownish_noise.h"
#include "synth/generators.h"
#include "synth/sine_tone.h"
#include "synth/wav_image.h"
#include "synth/white_noise.h"

namespace {

// The lambdas of the _Load cases generate into this slot, and GenerateAndLoad inspects and
// releases the same slot, so each iteration fills and empties it.
const SlotNumber SLOT = RowSlot(1);

// Times the writer alone: each iteration takes a fresh block, fills it and releases it, so the
// block's allocation and release count in each figure.
template <class Write>
void GenerateOnly(benchmark::State& state, Write write)
{
    std::int64_t samples = 0;
    for (auto _ : state) {
        const WavImage image = CreateWavImage();
        if (image.bytes == nullptr) {
            state.SkipWithError("no memory for the block");
            // Returning here skips the counters, so a failed block reports nothing.
            return;
        }
        const std::int32_t n = write(image);
        // Keeps the compiler from dropping stores into a block that nothing else reads.
        benchmark::DoNotOptimize(image.bytes);
        benchmark::ClobberMemory();
        ReleaseWavImage(image);
        samples += n;
    }
    // kAvgIterations divides the summed count by the iterations, so "samples" reads per play
    // request: five iterations of 4,410,000 samples each show 4,410,000.
    state.counters["samples"] = benchmark::Counter(static_cast<double>(samples), benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(samples);
}

// Times generation plus the load; the lambda must fill SLOT itself. Frames are counted from what
// the slot holds rather than from the writer.
template <class Generate>
void GenerateAndLoad(benchmark::State& state, Generate generate)
{
    // Stereo like a desktop device, so a mono image is widened as it would be there.
    if (!InitLoopbackSoundOutput(SYNTH_SAMPLE_RATE, 2)) {
        state.SkipWithError("no loopback device");
        return;
    }
    std::int64_t frames = 0;
    for (auto _ : state) {
        generate();
        const auto slot = InspectSlot(SLOT);
        if (!slot) {
            state.SkipWithError("the sound did not load");
            // Breaking rather than returning lets the counters below still report the iterations
            // that did load.
            break;
        }
        frames += static_cast<std::int64_t>(slot->frames);
        // The release is left out of the timing, yet each iteration still starts from an empty
        // slot.
        state.PauseTiming();
        ReleaseSlot(SLOT);
        state.ResumeTiming();
    }
    state.counters["samples"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(frames);
}

void BM_SineTone440(benchmark::State& s) { GenerateOnly(s, [](WavImage i) { return WriteSineTone(i, 440); }); }
void BM_WhiteNoise(benchmark::State& s) { GenerateOnly(s, [](WavImage i) { return WriteWhiteNoise(i); }); }
void BM_BrownishNoise(benchmark::State& s) { GenerateOnly(s, [](WavImage i) { return WriteBrownishNoise(i); }); }
void BM_BrownNoise(benchmark::State& s)
{
    GenerateOnly(s, [](WavImage i) { return WriteBrownNoise(i, BROWN_NOISE_PLAIN); });
}
void BM_BrownNoiseBassy(benchmark::State& s)
{
    GenerateOnly(s, [](WavImage i) { return WriteBrownNoise(i, BROWN_NOISE_BASSY); });
}

void BM_SineTone440_Load(benchmark::State& s) { GenerateAndLoad(s, [] { GenerateSineTone(440, SLOT); }); }
void BM_WhiteNoise_Load(benchmark::State& s) { GenerateAndLoad(s, [] { GenerateWhiteNoise(SLOT); }); }
void BM_BrownishNoise_Load(benchmark::State& s) { GenerateAndLoad(s, [] { GenerateBrownishNoise(SLOT); }); }
void BM_BrownNoise_Load(benchmark::State& s) { GenerateAndLoad(s, [] { GenerateBrownNoise(BROWN_NOISE_PLAIN, SLOT); }); }
void BM_BrownNoiseBassy_Load(benchmark::State& s)
{
    GenerateAndLoad(s, [] { GenerateBrownNoise(BROWN_NOISE_BASSY, SLOT); });
}

} // namespace

BENCHMARK(BM_SineTone440)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WhiteNoise)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BrownishNoise)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BrownNoise)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BrownNoiseBassy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SineTone440_Load)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WhiteNoise_Load)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BrownishNoise_Load)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BrownNoise_Load)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BrownNoiseBassy_Load)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
