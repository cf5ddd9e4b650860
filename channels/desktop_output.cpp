#include "channels/desktop_output.h"

#include "channels/mix_limiter.h"
#include "channels/openal_output.h"
#include "channels/server_stream.h"

namespace {

// The rate of every sound the program plays: rows at their natural speed
// are mixed without resampling, and the server converts the one stream.
constexpr int MIX_RATE = 44100;
constexpr int MIX_CHANNELS = 2;

bool streaming = false;
// Touched by the stream's thread only, once the stream runs.
MixLimiter limiter;

void RenderMix(float* out, std::size_t frames)
{
    RenderOutput(out, frames);
    limiter.Apply(out, frames * MIX_CHANNELS, MIX_CHANNELS, MIX_RATE);
}

bool OpenServerStream()
{
    // Five loud rows are held within full scale by our own limiter on the
    // stream's thread, at a fraction of the cost of OpenAL Soft's.
    if (!OpenLoopbackOutput(MIX_RATE, MIX_CHANNELS, OutputResampler::Best)) {
        return false;
    }
    limiter = MixLimiter{};
    if (!StartServerStream(RenderMix, MIX_RATE)) {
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

void CloseDesktopOutput()
{
    if (streaming) {
        StopServerStream();
        streaming = false;
    }
    CloseOutput();
}

bool DesktopOutputStreams()
{
    return streaming;
}
