#include "recording_watch.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cerrno>
#include <fstream>
#include <thread>
#include <vector>

#include "raw_recording.h"
#include "signal_measures.h"

namespace {

double WallClockNow()
{
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

// One look at the file: how much it holds, and the time of position 0 it
// implies (an upper bound: the least over many looks is the origin).
struct Look {
    double recorded = 0;
    double origin = 0;
};

std::optional<Look> LookAt(const std::string& path)
{
    const double before = WallClockNow();
    const auto seconds = RecordedSeconds(path);
    const double after = WallClockNow();
    if (!seconds)
        return std::nullopt;
    return Look{*seconds, (before + after) / 2.0 - *seconds};
}

}  // namespace

std::optional<double> RecordingOrigin(const std::string& path, double seconds)
{
    std::optional<double> best;
    const double until = WallClockNow() + seconds;
    while (WallClockNow() < until) {
        const auto look = LookAt(path);
        if (!look)
            return std::nullopt;
        if (!best || look->origin < *best)
            best = look->origin;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return best;
}

std::optional<double> AwaitLevel(const std::string& path, bool above, double db, double seconds)
{
    constexpr int WINDOW_FRAMES = RECORDING_RATE / 50;  // 20 ms
    constexpr int HOP_FRAMES = RECORDING_RATE / 500;    // 2 ms
    // The largest block a sink here writes at once: PipeWire's graph cycle
    // of 2048 frames at 48 kHz.
    constexpr double LARGEST_BLOCK = 0.043;
    const auto first = LookAt(path);
    if (!first)
        return std::nullopt;
    double origin = first->origin;
    // The first frame of the next window to examine: windows run on, 2 ms
    // apart, across looks.
    auto next = static_cast<long long>(std::llround(first->recorded * RECORDING_RATE));
    const double until = WallClockNow() + seconds;
    while (WallClockNow() < until) {
        if (const auto look = LookAt(path)) {
            origin = std::min(origin, look->origin);
            const double from = static_cast<double>(next) / RECORDING_RATE;
            const auto sound = look->recorded * RECORDING_RATE >= static_cast<double>(next + WINDOW_FRAMES)
                                   ? ReadMixed(path, from, look->recorded, Mix::Mid)
                                   : std::nullopt;
            if (sound && sound->size() >= WINDOW_FRAMES) {
                if (const auto end = FirstWindowCrossing(*sound, WINDOW_FRAMES, HOP_FRAMES, above, db)) {
                    const double played = origin + from + static_cast<double>(*end) / RECORDING_RATE;
                    return std::min(WallClockNow(), played + LARGEST_BLOCK);
                }
                next += static_cast<long long>((sound->size() - WINDOW_FRAMES) / HOP_FRAMES + 1) * HOP_FRAMES;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return std::nullopt;
}

bool CopySinkPipe(const std::string& fifo, const std::string& path)
{
    const int in = open(fifo.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return false;
    int largest = 0;
    if (std::ifstream("/proc/sys/fs/pipe-max-size") >> largest && largest > 0)
        fcntl(in, F_SETPIPE_SZ, largest);
    const int out = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (out < 0) {
        close(in);
        return false;
    }
    std::vector<char> buffer(1 << 16);
    for (;;) {
        const ssize_t got = read(in, buffer.data(), buffer.size());
        if (got == 0 || (got < 0 && errno != EINTR))
            break;
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = write(out, buffer.data() + done, static_cast<std::size_t>(got - done));
            if (put < 0 && errno != EINTR) {
                close(in);
                close(out);
                return false;
            }
            done += put > 0 ? put : 0;
        }
    }
    close(in);
    close(out);
    return true;
}
