#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "output/sound_format.h"

// The sound layer's binding to OpenAL Soft: one output device with one
// context, buffers holding decoded sounds and voices playing them. Either
// the system's default device or a loopback device that renders on demand,
// so that tests hear exactly what a user hears.
//
// Every sound reaches its own output channels at its own level: on a
// stereo output each voice plays a two-channel buffer straight to the left
// and right channels (a mono sound is held as two identical channels),
// because OpenAL Soft would otherwise pan a mono sound to about 0.6 of full
// level per channel. Every voice uses the output's best resampler, but for
// a smooth sound, which a cubic one plays as cleanly at a fraction of the
// cost.
//
// Called from the program's one thread only; the output mixes on its own.
// The exceptions say so: rendering a loopback device, and the voice places
// the renderer takes and puts back.

// OpenAL names; 0 stands for none.
using OutputBufferId = std::uint32_t;
using OutputVoiceId = std::uint32_t;

// Which of the output's resamplers voices use. The layer always takes the
// best one for what a sound holds; the output's default is there for
// measuring the difference.
enum class OutputResampler { Best, OutputDefault };

// What a voice's sound holds, as far as resampling goes: anything, or only
// what IsSmoothSound lets through.
enum class SoundContent { Broadband, Smooth };

// How a new buffer gets its samples. In place, they are written straight
// into the output's own storage where OpenAL Soft lends it (its map-buffer
// extension); else, and always with CopiedIn, they are written into a block
// of ours that the output then copies.
enum class BufferFilling { InPlace, CopiedIn };

// Opens OpenAL Soft's own default device (a sound card through ALSA and
// the like). False when none answers, and also when OpenAL would fall back
// to its silent null output.
bool OpenDefaultOutput();

// Opens a loopback device producing interleaved 32-bit float frames of
// `channels` (1 or 2) channels at `sampleRate`, rendered by RenderOutput on
// whichever one thread asks for them: a test's own, or a sound server
// stream's. The mix is not limited: a float mix may go past full scale, and
// whoever hands it on holds it within (OpenAL Soft's own limiter takes an
// exponential and a logarithm for every frame).
bool OpenLoopbackOutput(int sampleRate, int channels, OutputResampler resampler,
                        BufferFilling filling = BufferFilling::InPlace);

// Closes whichever device is open. Voices and buffers must be gone first.
void CloseOutput();

// True when new buffers are filled in the output's own storage.
bool OutputWritesInPlace();
bool OutputIsLoopback();
int LoopbackSampleRate();
int LoopbackChannels();

// Writes a new buffer's samples where they are to stay: `samples` has room
// for frames x storedChannels 16-bit samples in host order, and every one of
// them must be written, since the memory may hold anything before. Stored
// channels are the sound's own, or 2 for a mono sound held as two channels.
using SampleWriter = std::function<void(std::int16_t* samples, int storedChannels)>;

// A new buffer holding a sound of `format`, whose samples `write` puts in
// place. 0 when the output refuses the format or has no memory for it;
// `write` is then not called, or its work is dropped. When `write` throws,
// the buffer is deleted and the exception passes on.
OutputBufferId CreateOutputBuffer(const SoundFormat& format, const SampleWriter& write);
void DeleteOutputBuffer(OutputBufferId buffer);

// Copies the samples of a buffer made for a sound of `format` into `into`,
// which has room for format.frames x format.channels samples: the sound's
// own channels, however the output holds them. For taking sounds over to
// another output. False, with `into` untouched, when the output does not
// lend the buffer for reading: its samples were copied in, a voice still
// holds it, or it was not made for `format`.
bool ReadOutputBuffer(OutputBufferId buffer, const SoundFormat& format, std::int16_t* into);

// A stopped voice holding `buffer`, at pitch 1 and full level, looping once
// started, resampling as its `content` needs. 0 when the output has no
// voice to give.
OutputVoiceId CreateVoice(OutputBufferId buffer, SoundContent content);
// Stops the voice at once and frees it.
void DeleteVoice(OutputVoiceId voice);

// Stops the voice at once and moves it back to its first frame.
void StopVoice(OutputVoiceId voice);
// Starts the voice from its first frame, looping without a gap; a playing
// voice restarts. False when the output refuses.
bool StartVoiceLooped(OutputVoiceId voice);
// Starts a voice that does not play from `frame` of its sound, looping
// without a gap; from the first frame when `frame` lies outside the sound.
// False when the output refuses.
bool StartVoiceLoopedAt(OutputVoiceId voice, std::int32_t frame);
// The frame the voice plays next; 0 for one that does not play.
std::int32_t VoiceFrame(OutputVoiceId voice);
// Rate at which frames are consumed relative to the buffer's own rate.
void SetVoicePitch(OutputVoiceId voice, double pitch);
// Linear amplitude factor, 0 silent, 1 full level.
void SetVoiceGain(OutputVoiceId voice, float gain);
// The same, taken by a loopback device's renderer at the start of the next
// whole mixing step it renders (ApplyStepGains), so that OpenAL Soft
// spreads the change over that step, for a change that is to be heard
// after what the output holds anyway (a slow fade). On OpenAL Soft's own
// device, which mixes on its own, at once.
void SetVoiceGainAtStep(OutputVoiceId voice, float gain);
// Sets the gains waiting for a step. On the thread that renders the
// loopback device, before rendering from a step's start.
void ApplyStepGains();

// Stops and restarts the device's mixing while nothing plays, so that an
// idle program costs no mixer time. A loopback device mixes only when
// rendered, so there the state is only recorded.
void PauseOutput();
void ResumeOutput();
bool OutputDevicePaused();

// Takes the whole output down to silence, or back to full level, without a
// step. Muting OpenAL Soft's own device returns once the device has played
// the fade (a few tens of milliseconds), so that closing it then cuts
// nothing off; a loopback device fades within what it renders next.
void SetOutputMuted(bool muted);

// Renders `frames` frames of a loopback device into `out`. Safe against the
// other calls here made on another thread at the same time, as OpenAL
// Soft's own mixer is; the device must stay open while it runs.
void RenderOutput(float* out, std::size_t frames);

// Where the playing voices stand in their sounds at one moment of a
// loopback device's mix, so that the mix can be taken back to that moment
// and rerendered with whatever changed since. A voice's place is the
// frame it plays next, whole frames only: a voice at a changed rate may come
// back up to one frame off, which is why what is rerendered is faded in
// over what was rendered before.
struct VoicePlace {
    OutputVoiceId voice = 0;
    // Which start of the voice the place belongs to: a voice started again
    // later plays from its first frame, not from here.
    std::uint64_t start = 0;
    std::int32_t frame = 0;
};
constexpr std::size_t VOICE_PLACES_MAX = 16;
struct VoicePlaces {
    std::array<VoicePlace, VOICE_PLACES_MAX> places{};
    std::size_t count = 0;
    // False when more voices played than there is room for.
    bool complete = true;
};

// The places of every voice playing now. On the thread that renders the
// loopback device, between two renders.
void CaptureVoicePlaces(VoicePlaces& into);
// Puts every voice playing now back where `places` had it; a voice started
// since, or not in `places`, goes back to its first frame. On the thread
// that renders the loopback device, between two renders.
void RestoreVoicePlaces(const VoicePlaces& places);
