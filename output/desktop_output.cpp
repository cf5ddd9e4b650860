#include "output/desktop_output.h"

#include <optional>

#include "output/openal_output.h"
#include "output/rewindable_mix.h"
#include "output/server_stream.h"

namespace {

// The rate of every sound the program plays: rows at their natural speed
// are mixed without resampling, and the server converts the one stream.
constexpr int MIX_RATE = 44100;
constexpr int MIX_CHANNELS = 2;

// The mix goes to the server's stream; else OpenAL Soft's own device plays.
bool streaming = false;
// OpenAL Soft's own device plays and the link looks for a server.
bool searching = false;
// Made before the stream runs and dropped after it ends; between the two
// touched by the stream's thread only.
std::optional<RewindableMix> mix;

void RenderMix(float* out, std::size_t frames)
{
    mix->Render(out, frames);
}

std::size_t RerenderMixAhead(float* out, std::size_t within)
{
    return mix->RerenderAhead(out, within);
}

constexpr StreamMixer MIXER{RenderMix, RerenderMixAhead};

// Five loud rows are held within full scale by our own limiter on the
// stream's thread, at a fraction of the cost of OpenAL Soft's.
bool OpenMix()
{
    if (!OpenLoopbackOutput(MIX_RATE, MIX_CHANNELS, OutputResampler::Best)) {
        return false;
    }
    try {
        mix.emplace(MIX_CHANNELS, MIX_RATE);
    } catch (...) {
        CloseOutput();
        return false;
    }
    return true;
}

bool OpenServerStream()
{
    if (!OpenMix()) {
        return false;
    }
    if (!StartServerStream(MIXER, MIX_RATE)) {
        mix.reset();
        CloseOutput();
        return false;
    }
    return true;
}

// The search needs sounds it can read back from the device, to take them
// over to the mix.
bool OpenDeviceAndSearch()
{
    if (!OpenDefaultOutput()) {
        return false;
    }
    searching = OutputWritesInPlace() && StartServerSearch(MIXER, MIX_RATE);
    return true;
}

} // namespace

bool OpenDesktopOutput()
{
    streaming = OpenServerStream();
    return streaming || OpenDeviceAndSearch();
}

void SetDesktopOutputIdle(bool idle)
{
    if (streaming) {
        SetServerStreamIdle(idle);
    } else if (idle) {
        PauseOutput();
    } else {
        ResumeOutput();
    }
}

void RerenderDesktopOutputAhead()
{
    if (streaming) {
        RerenderServerStreamAhead();
    }
}

std::optional<double> DesktopOutputVolume()
{
    return streaming ? ServerStreamVolume() : std::nullopt;
}

void SetDesktopOutputVolume(double volume)
{
    if (streaming) {
        SetServerStreamVolume(volume);
    }
}

void CloseDesktopOutput()
{
    if (streaming || searching) {
        StopServerStream();
        mix.reset();
        streaming = false;
        searching = false;
    }
    CloseOutput();
}

bool DesktopOutputStreams()
{
    return streaming;
}

bool DesktopOutputFoundServer()
{
    return searching && ServerLinkState() == LinkState::Found;
}

bool SwitchDesktopOutputToServer()
{
    if (!searching) {
        return false;
    }
    CloseOutput();
    if (OpenMix()) {
        searching = false;
        streaming = true;
        return true;
    }
    OpenDefaultOutput();
    return false;
}

void StreamDesktopOutputToServer()
{
    if (streaming) {
        StreamToFoundServer();
    }
}

void EndDesktopOutputSearch()
{
    if (searching) {
        StopServerStream();
        searching = false;
    }
}
