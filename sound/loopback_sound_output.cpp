/*
 * Starts the sound layer on an OpenAL Soft loopback output and renders its mix only when asked,
 * mapping the loopback enums onto the output's resampler and buffer-filling choices.
 * StartSoundLayer gets the open, idle and close functions but no rerender-ahead one, and
 * initialisation must come before RenderLoopback.
 */
#include "sound/loopback_sound_output.h"

#include "output/openal_output.h"
#include "sound/sound_output.h"

bool InitLoopbackSoundOutput(int sampleRate, int channels, LoopbackResampler resampler, LoopbackFilling filling)
{
    if (SoundLayerReady()) {
        // A layer that is already running is never reopened, and the call succeeds only when that
        // layer already has this loopback format.
        return OutputIsLoopback() && LoopbackSampleRate() == sampleRate && LoopbackChannels() == channels;
    }
    const OutputResampler choice =
        resampler == LoopbackResampler::Best ? OutputResampler::Best : OutputResampler::OutputDefault;
    const BufferFilling fill = filling == LoopbackFilling::InPlace ? BufferFilling::InPlace : BufferFilling::CopiedIn;
    try {
        return StartSoundLayer({
            [=] { return OpenLoopbackOutput(sampleRate, channels, choice, fill); },
            [](bool idle) { idle ? PauseOutput() : ResumeOutput(); },
            CloseOutput,
            // Rendered on demand, nothing is mixed ahead to make again.
            nullptr,
        });
    } catch (...) {
        return false;
    }
}

void RenderLoopback(float* out, std::size_t frames)
{
    // Each render here starts a step of its own.
    ApplyStepGains();
    RenderOutput(out, frames);
}

bool OutputIsPaused()
{
    return OutputDevicePaused();
}

bool SoundsWrittenInPlace()
{
    return OutputWritesInPlace();
}
