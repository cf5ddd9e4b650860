// The natural sounds' press-to-sound time, computed on each play or carried
// as recordings:
//   Computed/<sound>      the generator alone (a fresh block filled and
//                         released)
//   PressToSound/<sound>  the generator with the load into a loopback slot
//                         and the start, as a play press does it
//   Recorded/<sound>/<n>  the same sound as an Ogg Vorbis recording of n
//                         channels (two takes for stereo), encoded as the
//                         program's recordings are (quality 0.3), decoded
//                         and loaded into the slot and started; its size in
//                         bytes is the counter "bytes"
#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <vector>

#include "numbering/numbering.h"
#include "sound/loopback_sound_output.h"
#include "synth/generators.h"
#include "synth/nature_sounds.h"
#include "synth/random_source.h"
#include "synth/wav_image.h"
#include "vorbis_encoder.h"

namespace {

const SlotNumber SLOT = RowSlot(1);
// The quality most of the program's steady recordings are encoded at.
constexpr float RECORDING_QUALITY = 0.3f;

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

// The sound as a recording of `channels` channels, one take per channel.
std::optional<std::vector<unsigned char>> Encoded(Write write, int channels)
{
    Signal signal;
    for (int c = 0; c < channels; ++c) {
        const WavImage image = CreateWavImage();
        if (image.bytes == nullptr)
            return std::nullopt;
        RandomSource random(static_cast<std::uint32_t>(c + 1));
        const std::int32_t n = write(image, random);
        std::vector<double> samples(static_cast<std::size_t>(n));
        for (std::int32_t i = 0; i < n; ++i)
            samples[static_cast<std::size_t>(i)] = ReadSample(image, i) / 32768.0;
        ReleaseWavImage(image);
        signal.channels.push_back(std::move(samples));
    }
    return EncodeOggVorbis(signal, {RECORDING_QUALITY, 0, 0x484D0100u, "nature"});
}

void Recorded(benchmark::State& state, Write write, int channels)
{
    if (!InitLoopbackSoundOutput(SYNTH_SAMPLE_RATE, 2)) {
        state.SkipWithError("no loopback device");
        return;
    }
    const auto bytes = Encoded(write, channels);
    if (!bytes) {
        state.SkipWithError("the encoder failed");
        return;
    }
    for (auto _ : state) {
        LoadSlotFromMemory(SLOT, bytes->data(), bytes->size());
        PlaySlotLooped(SLOT, 100);
        state.PauseTiming();
        if (!InspectSlot(SLOT)) {
            state.SkipWithError("the recording did not load");
            break;
        }
        ReleaseSlot(SLOT);
        state.ResumeTiming();
    }
    state.counters["bytes"] = static_cast<double>(bytes->size());
}

struct Sound {
    const char* name;
    Write write;
    Generate generate;
};

const Sound SOUNDS[] = {
    {"Rain", WriteRain, GenerateRain},
    {"Thunderstorm", WriteThunderstorm, GenerateThunderstorm},
    {"Fountain", WriteFountain, GenerateFountain},
    {"Wind", WriteWind, GenerateWind},
    {"Fireplace", WriteFireplace, GenerateFireplace},
};

}  // namespace

int main(int argc, char** argv)
{
    for (const Sound& s : SOUNDS) {
        const std::string name = s.name;
        benchmark::RegisterBenchmark(("Computed/" + name).c_str(), Computed, s.write)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("PressToSound/" + name).c_str(), PressToSound, s.generate)
            ->Unit(benchmark::kMillisecond);
        for (const int channels : {1, 2})
            benchmark::RegisterBenchmark(("Recorded/" + name + "/" + std::to_string(channels)).c_str(), Recorded,
                                         s.write, channels)
                ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ShutdownSoundOutput();
    return 0;
}
