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

bool streaming = false;
// Made before the stream runs and dropped after it ends; between the two
// touched by the stream's thread only.
std::optional<RewindableMix> mix;

void RenderMix(float* out, std::size_t frames)
{
    mix->Render(out, frames);
}

std::size_t RenderMixAgain(float* out, std::size_t within)
{
    return mix->RenderAgain(out, within);
}

bool OpenServerStream()
{
    // Five loud rows are held within full scale by our own limiter on the
    // stream's thread, at a fraction of the cost of OpenAL Soft's.
    if (!OpenLoopbackOutput(MIX_RATE, MIX_CHANNELS, OutputResampler::Best)) {
        return false;
    }
    mix.emplace(MIX_CHANNELS, MIX_RATE);
    if (!StartServerStream({RenderMix, RenderMixAgain}, MIX_RATE)) {
        mix.reset();
        CloseOutput();
        return false;
    }
    return true;
}

} // namespace

bool OpenDesktopOutput()
{
    streaming = OpenServerStream();
    return streaming || OpenDefaultOutput();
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

void DesktopOutputChanged()
{
    if (streaming) {
        RedoServerStreamAhead();
    }
}

void CloseDesktopOutput()
{
    if (streaming) {
        StopServerStream();
        mix.reset();
        streaming = false;
    }
    CloseOutput();
}

bool DesktopOutputStreams()
{
    return streaming;
}
