// What mixing the five rows of the performance run costs by itself, apart
// from the sound server stream that carries the mix: the same loopback
// output the program opens (44100 Hz, two float channels, the best
// resampler, the limiter on), the same five sounds at the same rates and
// volumes, rendered in the stream's refill size and in larger ones, with
// the limiter and the resampler changed one at a time, and each sound alone.
// The figure is the rendering thread's CPU time as a share of one core while
// keeping up with real time: CPU seconds per second of sound.
//
// Usage: mix_cost [seconds of sound per measurement, default 20]
// Each figure is the median of three measurements.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include <AL/al.h>
#include <AL/alext.h>

#include "channels/catalogue.h"
#include "channels/channel_rows.h"
#include "channels/openal_output.h"
#include "channels/sound_layer.h"
#include "channels/sound_slots.h"

namespace {

constexpr int MIX_RATE = 44100;
constexpr int CHANNELS = 2;

struct Row {
    std::u16string_view sound;
    int rate;    // track bar position, x ROW_HZ_PER_RATE_STEP Hz
    int volume;  // 1..100
    const char* label;
};

// The five rows of the performance run.
constexpr Row ROWS[] = {
    {u"Generate Brown Noise", 441, 100, "brown noise"},
    {u"Generate 440Hz Sine Wave", 882, 100, "sine at rate 882"},
    {u"Clock Ticking", 441, 100, "Clock Ticking"},
    {u"Space Breeze", 441, 30, "Space Breeze at volume 30"},
    {u"NEAT Reminder (30 seconds)", 441, 100, "NEAT Reminder (30 seconds)"},
};
constexpr int RUN_ROWS = sizeof ROWS / sizeof ROWS[0];
constexpr SlotNumber FIRST_SLOT = 1;

struct Setup {
    std::string label;
    OutputResampler resampler = OutputResampler::Best;
    OutputLimiter limiter = OutputLimiter::On;
    std::size_t chunkFrames = MIX_RATE / 40;  // the stream's 25 ms refill
    std::vector<int> rows{0, 1, 2, 3, 4};
    // Index into OpenAL Soft's resamplers, set on every voice after the
    // layer has set its own; -1 keeps the layer's.
    int resamplerIndex = -1;
};

// The sound layer keeps its voices to itself; OpenAL Soft names sources
// from 1 upwards, so the first few names are the voices just made.
void SetEveryVoiceResampler(int index)
{
    for (ALuint source = 1; source <= 64; ++source)
        if (alIsSource(source) == AL_TRUE)
            alSourcei(source, AL_SOURCE_RESAMPLER_SOFT, index);
}

double ThreadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// % of one core, or a negative number when the output does not open.
double MeasureOnce(const Setup& setup, double seconds)
{
    const bool started = StartSoundLayer({
        [&] { return OpenLoopbackOutput(MIX_RATE, CHANNELS, setup.resampler, BufferFilling::InPlace, setup.limiter); },
        [](bool idle) { idle ? PauseOutput() : ResumeOutput(); },
        CloseOutput,
    });
    if (!started)
        return -1.0;
    for (const int r : setup.rows) {
        const SlotNumber slot = FIRST_SLOT + static_cast<SlotNumber>(r);
        LoadCatalogueSound(slot, ROWS[r].sound);
        SetSlotFrequency(slot, ROW_HZ_PER_RATE_STEP * ROWS[r].rate);
        PlaySlotLooped(slot, ROWS[r].volume);
    }
    if (setup.resamplerIndex >= 0)
        SetEveryVoiceResampler(setup.resamplerIndex);
    std::vector<float> chunk(setup.chunkFrames * CHANNELS);
    // A second first, so that the measurement starts with the voices running
    // and the caches warm, as in a program that has been playing a while.
    for (std::size_t done = 0; done < MIX_RATE; done += setup.chunkFrames)
        RenderOutput(chunk.data(), setup.chunkFrames);
    const auto total = static_cast<std::size_t>(seconds * MIX_RATE);
    const double before = ThreadCpuSeconds();
    std::size_t done = 0;
    for (; done < total; done += setup.chunkFrames)
        RenderOutput(chunk.data(), setup.chunkFrames);
    const double used = ThreadCpuSeconds() - before;
    ShutdownSoundOutput();
    return 100.0 * used / (static_cast<double>(done) / MIX_RATE);
}

void Measure(const Setup& setup, double seconds)
{
    double figures[3];
    for (double& figure : figures)
        figure = MeasureOnce(setup, seconds);
    std::sort(figures, figures + 3);
    if (figures[0] < 0.0) {
        std::printf("%-66s   no loopback output\n", setup.label.c_str());
        return;
    }
    const double chunkMs = 1000.0 * static_cast<double>(setup.chunkFrames) / MIX_RATE;
    std::printf("%-66s %7.3f   %6.1f us per %.0f ms\n", setup.label.c_str(), figures[1],
                figures[1] / 100.0 * chunkMs * 1000.0, chunkMs);
}

}  // namespace

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::atof(argv[1]) : 20.0;
    if (seconds <= 0.0) {
        std::fprintf(stderr, "usage: %s [seconds of sound per measurement]\n", argv[0]);
        return 1;
    }
    std::printf("%-66s %7s   %s\n", "mix (five rows unless named)", "% core", "per render call");
    Measure({"as the program: limiter, best resampler, 25 ms"}, seconds);
    Setup setup{"in 50 ms pieces"};
    setup.chunkFrames = MIX_RATE / 20;
    Measure(setup, seconds);
    setup = {"in 100 ms pieces"};
    setup.chunkFrames = MIX_RATE / 10;
    Measure(setup, seconds);
    setup = {"limiter left to the library"};
    setup.limiter = OutputLimiter::OutputDefault;
    Measure(setup, seconds);
    setup = {"the library's default resampler"};
    setup.resampler = OutputResampler::OutputDefault;
    Measure(setup, seconds);
    setup = {"limiter left to the library, default resampler"};
    setup.limiter = OutputLimiter::OutputDefault;
    setup.resampler = OutputResampler::OutputDefault;
    Measure(setup, seconds);
    // Only the sine at double speed is resampled (every other row plays at
    // the output's own rate); what each of the library's resamplers costs
    // there, cheapest first.
    if (StartSoundLayer({[] { return OpenLoopbackOutput(MIX_RATE, CHANNELS, OutputResampler::Best); },
                         [](bool) {}, CloseOutput})) {
        const ALint count = alGetInteger(AL_NUM_RESAMPLERS_SOFT);
        const auto nameOf = reinterpret_cast<const ALchar*(AL_APIENTRY*)(ALenum, ALsizei)>(
            alGetProcAddress("alGetStringiSOFT"));
        std::vector<std::string> names;
        for (ALint i = 0; i < count; ++i)
            names.emplace_back(nameOf != nullptr ? nameOf(AL_RESAMPLER_NAME_SOFT, i) : std::to_string(i));
        ShutdownSoundOutput();
        for (ALint i = 0; i < count; ++i) {
            for (const OutputLimiter limiter : {OutputLimiter::On, OutputLimiter::OutputDefault}) {
                setup = {"alone: sine at rate 882, resampler " + names[static_cast<std::size_t>(i)] +
                         (limiter == OutputLimiter::On ? "" : ", no limiter")};
                setup.limiter = limiter;
                setup.resamplerIndex = i;
                setup.rows = {1};
                Measure(setup, seconds);
            }
        }
    }
    for (const OutputLimiter limiter : {OutputLimiter::On, OutputLimiter::OutputDefault}) {
        const std::string suffix = limiter == OutputLimiter::On ? "" : ", limiter left to the library";
        setup = {"nothing playing (the mixer's floor)" + suffix};
        setup.limiter = limiter;
        setup.rows.clear();
        Measure(setup, seconds);
        for (int r = 0; r < RUN_ROWS; ++r) {
            setup = {std::string("alone: ") + ROWS[r].label + suffix};
            setup.limiter = limiter;
            setup.rows = {r};
            Measure(setup, seconds);
        }
    }
    return 0;
}
