// What mixing the five rows of the performance run costs by itself, apart
// from the sound server stream that carries the mix: the same loopback
// output the program opens (44100 Hz, two float channels, its resamplers:
// the 23rd-order sinc, the cubic one for the smooth sine; the program's own
// limiter after it), the same five sounds at
// the same rates and volumes, rendered as the stream renders them (through
// the rewindable mix, which stops every 10 ms to note where each voice
// stands, in 200 ms refills) and plainly in other refill sizes, with the
// limiter and the resampler changed one at a time, and each sound alone.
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

#include "channels/catalogue.h"
#include "channels/channel_rows.h"
#include "output/mix_limiter.h"
#include "output/openal_output.h"
#include "output/rewindable_mix.h"
#include "sound/sound_output.h"
#include "sound/sound_slots.h"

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
    bool limited = true;
    std::size_t chunkFrames = MIX_RATE / 20;
    bool rewindable = false;
    std::vector<int> rows{0, 1, 2, 3, 4};
};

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
        [&] { return OpenLoopbackOutput(MIX_RATE, CHANNELS, setup.resampler); },
        [](bool idle) { idle ? PauseOutput() : ResumeOutput(); },
        CloseOutput,
        nullptr,
    });
    if (!started)
        return -1.0;
    for (const int r : setup.rows) {
        const SlotNumber slot = FIRST_SLOT + static_cast<SlotNumber>(r);
        LoadCatalogueSound(slot, ROWS[r].sound);
        SetSlotFrequency(slot, ROW_HZ_PER_RATE_STEP * ROWS[r].rate);
        PlaySlotLooped(slot, ROWS[r].volume);
    }
    std::vector<float> chunk(setup.chunkFrames * CHANNELS);
    MixLimiter limiter;
    RewindableMix mix(CHANNELS, MIX_RATE);
    const auto render = [&] {
        if (setup.rewindable) {
            mix.Render(chunk.data(), setup.chunkFrames);
            return;
        }
        RenderOutput(chunk.data(), setup.chunkFrames);
        if (setup.limited)
            limiter.Apply(chunk.data(), chunk.size(), CHANNELS, MIX_RATE);
    };
    // A second first, so that the measurement starts with the voices running
    // and the caches warm, as in a program that has been playing a while.
    for (std::size_t done = 0; done < MIX_RATE; done += setup.chunkFrames)
        render();
    const auto total = static_cast<std::size_t>(seconds * MIX_RATE);
    const double before = ThreadCpuSeconds();
    std::size_t done = 0;
    for (; done < total; done += setup.chunkFrames)
        render();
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
    Setup setup{"as the program: the rewindable mix, 200 ms refills"};
    setup.rewindable = true;
    setup.chunkFrames = MIX_RATE / 5;
    Measure(setup, seconds);
    Measure({"plainly: its limiter, its resamplers, 50 ms"}, seconds);
    setup = {"in 25 ms pieces"};
    setup.chunkFrames = MIX_RATE / 40;
    Measure(setup, seconds);
    setup = {"in 100 ms pieces"};
    setup.chunkFrames = MIX_RATE / 10;
    Measure(setup, seconds);
    setup = {"no limiter"};
    setup.limited = false;
    Measure(setup, seconds);
    setup = {"the library's default resampler"};
    setup.resampler = OutputResampler::OutputDefault;
    Measure(setup, seconds);
    setup = {"no limiter, default resampler"};
    setup.limited = false;
    setup.resampler = OutputResampler::OutputDefault;
    Measure(setup, seconds);
    setup = {"nothing playing (the mixer's floor)"};
    setup.rows.clear();
    Measure(setup, seconds);
    for (int r = 0; r < RUN_ROWS; ++r) {
        setup = {std::string("alone: ") + ROWS[r].label};
        setup.rows = {r};
        Measure(setup, seconds);
    }
    return 0;
}
