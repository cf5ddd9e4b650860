// The first press of one catalogue entry in a fresh process, as a user
// meets it: open the sound layer on a stereo loopback device, load the
// entry into a row's slot and start it, and print the milliseconds of the
// load and start alone, then the process's minor page faults and system
// time during them. A warm process (press_to_sound_bench) reuses memory it
// has mapped before; a fresh one maps every page of a new sound afresh.
// Usage: first_press "<catalogue name>"; exit code 0 when the slot plays.
#include <chrono>
#include <cstdio>
#include <string>
#include <sys/resource.h>

#include "channels/catalogue.h"
#include "numbering/numbering.h"
#include "sound/loopback_sound_output.h"
#include "sound/sound_slots.h"

namespace {

rusage Usage()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage;
}

double Milliseconds(const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; }

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2 || !InitLoopbackSoundOutput(48000, 2))
        return 2;
    const std::string name(argv[1]);
    const std::u16string entry(name.begin(), name.end());  // catalogue names are ASCII
    const SlotNumber slot = RowSlot(1);
    const rusage before = Usage();
    const auto start = std::chrono::steady_clock::now();
    LoadCatalogueSound(slot, entry);
    const bool playing = PlaySlotLooped(slot, 100);
    const auto end = std::chrono::steady_clock::now();
    const rusage after = Usage();
    ShutdownSoundOutput();
    std::printf("%.1f ms, %ld minor faults, %.1f ms system\n",
                std::chrono::duration<double, std::milli>(end - start).count(), after.ru_minflt - before.ru_minflt,
                Milliseconds(after.ru_stime) - Milliseconds(before.ru_stime));
    return playing ? 0 : 1;
}
