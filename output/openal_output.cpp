#include "output/openal_output.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstring>
#include <optional>
#include <thread>
#include <utility>

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include "output/huge_pages.h"
#include "output/playing_voices.h"
#include "output/step_gains.h"

namespace {

// OpenAL Soft's map-buffer extension, experimental in 1.19, where it is
// advertised as "AL_SOFTX_map_buffer" and its header declares none of it.
// A mapped buffer hands out the storage the mixer reads, so a sound is
// written there once instead of being built in a block of ours and copied;
// storage that also allows reading gives the sound back when the program
// moves to another device.
constexpr ALuint MAP_READ_ACCESS = 0x00000001;
constexpr ALuint MAP_WRITE_ACCESS = 0x00000002;
using BufferStorageFunction = void(AL_APIENTRY*)(ALuint buffer, ALenum format, const ALvoid* data,
                                                 ALsizei size, ALsizei frequency, ALuint flags);
using MapBufferFunction = void*(AL_APIENTRY*)(ALuint buffer, ALsizei offset, ALsizei length, ALuint access);
using UnmapBufferFunction = void(AL_APIENTRY*)(ALuint buffer);

// The rate of every sound the program plays.
constexpr ALCint NATURAL_MIX_RATE = 44100;
// The device OpenAL Soft opens when it has fallen back to its null backend,
// which accepts everything and plays nothing.
constexpr const char* NULL_OUTPUT_NAME = "No Output";
// The most SetOutputMuted waits for a device to play its fade: a device
// that claims more than this is not waited for any longer.
constexpr std::chrono::milliseconds MUTE_WAIT_MAX{500};

struct Output {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool loopback = false;
    int loopbackRate = 0;
    int loopbackChannels = 0;
    // Two-channel buffers played straight to the left and right outputs.
    bool directStereo = false;
    // Indices into the output's resamplers for broadband and for smooth
    // sounds; -1 leaves its default.
    ALint resampler = -1;
    ALint smoothResampler = -1;
    bool paused = false;
    LPALCDEVICEPAUSESOFT pauseDevice = nullptr;
    LPALCDEVICERESUMESOFT resumeDevice = nullptr;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
    // Set when buffers are filled in place; null when they are copied in.
    BufferStorageFunction bufferStorage = nullptr;
    MapBufferFunction mapBuffer = nullptr;
    UnmapBufferFunction unmapBuffer = nullptr;
};

Output output;

// The voices playing, for the renderer's voice places.
PlayingVoices playing;

// Gains waiting for the renderer's next step.
StepGains stepGains;

static_assert(PlayingVoices::CAPACITY == VOICE_PLACES_MAX + 1);

void ReleaseDevice()
{
    playing.Clear();
    stepGains.Clear();
    alcMakeContextCurrent(nullptr);
    if (output.context != nullptr) {
        alcDestroyContext(output.context);
    }
    if (output.device != nullptr) {
        alcCloseDevice(output.device);
    }
    output = Output{};
}

// The map-buffer functions, when the context offers them.
void FindBufferMapping()
{
    if (alIsExtensionPresent("AL_SOFTX_map_buffer") != AL_TRUE &&
        alIsExtensionPresent("AL_SOFT_map_buffer") != AL_TRUE) {
        return;
    }
    const auto storage = reinterpret_cast<BufferStorageFunction>(alGetProcAddress("alBufferStorageSOFT"));
    const auto map = reinterpret_cast<MapBufferFunction>(alGetProcAddress("alMapBufferSOFT"));
    const auto unmap = reinterpret_cast<UnmapBufferFunction>(alGetProcAddress("alUnmapBufferSOFT"));
    if (storage != nullptr && map != nullptr && unmap != nullptr) {
        output.bufferStorage = storage;
        output.mapBuffer = map;
        output.unmapBuffer = unmap;
    }
}

// The index of the current context's resampler called `name`, if it has one.
std::optional<ALint> FindResampler(ALint count, const char* name)
{
    const auto nameOf = reinterpret_cast<LPALGETSTRINGISOFT>(alGetProcAddress("alGetStringiSOFT"));
    if (nameOf == nullptr) {
        return std::nullopt;
    }
    for (ALint i = 0; i < count; ++i) {
        const ALchar* candidate = nameOf(AL_RESAMPLER_NAME_SOFT, i);
        if (candidate != nullptr && std::strcmp(candidate, name) == 0) {
            return i;
        }
    }
    return std::nullopt;
}

// Makes a context current on the opened device and sets what every voice
// shares: no distance attenuation (all sounds sit at the listener), the
// chosen resampler, and the direct two-channel layout where it exists.
bool CreateContext(const ALCint* attributes, bool stereoOutput, OutputResampler resampler, BufferFilling filling)
{
    output.context = alcCreateContext(output.device, attributes);
    if (output.context == nullptr || alcMakeContextCurrent(output.context) != ALC_TRUE) {
        return false;
    }
    alDistanceModel(AL_NONE);
    // A mono source is panned to about 0.6 of full level per channel, so
    // mono sounds are held as two channels; direct channels then send left
    // and right straight to the outputs, past the virtual-speaker and HRTF
    // processing OpenAL Soft may apply to a surround or headphone output. A
    // mono output has nowhere to send a direct left and right, so there a
    // mono sound plays as itself.
    output.directStereo = stereoOutput && alIsExtensionPresent("AL_SOFT_direct_channels") == AL_TRUE;
    if (resampler == OutputResampler::Best && alIsExtensionPresent("AL_SOFT_source_resampler") == AL_TRUE) {
        // OpenAL Soft lists its resamplers from cheapest to best; in 1.19 the
        // last is the 23rd-order sinc, the only one that keeps what a high
        // playback frequency folds back below the output's Nyquist limit
        // inaudible.
        const ALint count = alGetInteger(AL_NUM_RESAMPLERS_SOFT);
        output.resampler = count > 0 ? count - 1 : -1;
        output.smoothResampler = FindResampler(count, "Cubic").value_or(output.resampler);
    }
    if (alcIsExtensionPresent(output.device, "ALC_SOFT_pause_device") == ALC_TRUE) {
        output.pauseDevice = reinterpret_cast<LPALCDEVICEPAUSESOFT>(
            alcGetProcAddress(output.device, "alcDevicePauseSOFT"));
        output.resumeDevice = reinterpret_cast<LPALCDEVICERESUMESOFT>(
            alcGetProcAddress(output.device, "alcDeviceResumeSOFT"));
    }
    if (filling == BufferFilling::InPlace) {
        FindBufferMapping();
    }
    return alGetError() == AL_NO_ERROR;
}

} // namespace

bool OpenDefaultOutput()
{
    if (output.device != nullptr) {
        return false;
    }
    output.device = alcOpenDevice(nullptr);
    if (output.device == nullptr) {
        return false;
    }
    // OpenAL Soft 1.19 answers the plain device specifier with its library
    // name; the full name of the opened device comes from the enumeration
    // extension.
    const ALCenum nameQuery = alcIsExtensionPresent(nullptr, "ALC_ENUMERATE_ALL_EXT") == ALC_TRUE
                                  ? ALC_ALL_DEVICES_SPECIFIER
                                  : ALC_DEVICE_SPECIFIER;
    const ALCchar* name = alcGetString(output.device, nameQuery);
    if (name == nullptr || std::strcmp(name, NULL_OUTPUT_NAME) == 0) {
        ReleaseDevice();
        return false;
    }
    // Every sound the program plays is recorded or computed at 44100 Hz, so
    // mixing at that rate plays a row at its natural speed without
    // resampling it; the sound server converts the one mixed stream to its
    // own rate when that differs, which costs less than resampling every
    // row.
    const ALCint attributes[] = {ALC_FREQUENCY, NATURAL_MIX_RATE, 0};
    // OpenAL Soft gives no way to ask a playback device for its channel
    // layout; desktop outputs are stereo or wider, and direct channels reach
    // the front left and right of any of them.
    if (!CreateContext(attributes, true, OutputResampler::Best, BufferFilling::InPlace)) {
        ReleaseDevice();
        return false;
    }
    return true;
}

bool OpenLoopbackOutput(int sampleRate, int channels, OutputResampler resampler, BufferFilling filling)
{
    if (output.device != nullptr || sampleRate <= 0 || (channels != 1 && channels != 2)) {
        return false;
    }
    if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE) {
        return false;
    }
    const auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    const auto formatSupported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    output.renderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
        alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (openLoopback == nullptr || formatSupported == nullptr || output.renderSamples == nullptr) {
        output = Output{};
        return false;
    }
    const ALCint layout = channels == 2 ? ALC_STEREO_SOFT : ALC_MONO_SOFT;
    output.device = openLoopback(nullptr);
    if (output.device == nullptr ||
        formatSupported(output.device, sampleRate, layout, ALC_FLOAT_SOFT) != ALC_TRUE) {
        ReleaseDevice();
        return false;
    }
    const ALCint attributes[] = {
        ALC_FORMAT_CHANNELS_SOFT, layout,
        ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
        ALC_FREQUENCY, sampleRate,
        ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE,
        0,
    };
    if (!CreateContext(attributes, channels == 2, resampler, filling)) {
        ReleaseDevice();
        return false;
    }
    output.loopback = true;
    output.loopbackRate = sampleRate;
    output.loopbackChannels = channels;
    return true;
}

void CloseOutput()
{
    ReleaseDevice();
}

bool OutputWritesInPlace()
{
    return output.mapBuffer != nullptr;
}

bool OutputIsLoopback()
{
    return output.loopback;
}

int LoopbackSampleRate()
{
    return output.loopbackRate;
}

int LoopbackChannels()
{
    return output.loopbackChannels;
}

namespace {

// A buffer name being set up, deleted unless handed out.
class PendingBuffer {
public:
    PendingBuffer() { alGenBuffers(1, &name); }
    ~PendingBuffer()
    {
        if (name != 0) {
            alDeleteBuffers(1, &name);
        }
    }
    PendingBuffer(const PendingBuffer&) = delete;
    PendingBuffer& operator=(const PendingBuffer&) = delete;

    ALuint Name() const { return name; }
    ALuint Release() { return std::exchange(name, 0); }

private:
    ALuint name = 0;
};

// A mapped buffer is given back however its filling ends.
class MappedStorage {
public:
    MappedStorage(ALuint buffer, ALsizei bytes, ALuint access = MAP_WRITE_ACCESS)
        : buffer(buffer), samples(static_cast<std::int16_t*>(output.mapBuffer(buffer, 0, bytes, access)))
    {
    }
    ~MappedStorage()
    {
        if (samples != nullptr) {
            output.unmapBuffer(buffer);
        }
    }
    MappedStorage(const MappedStorage&) = delete;
    MappedStorage& operator=(const MappedStorage&) = delete;

    ALuint buffer;
    std::int16_t* samples;
};

// Lets `write` fill the output's own storage for the buffer. False, before
// anything is written, when the output does not lend it.
bool FillInPlace(ALuint buffer, ALenum layout, ALsizei bytes, ALsizei rate, int stored, const SampleWriter& write)
{
    output.bufferStorage(buffer, layout, nullptr, bytes, rate, MAP_READ_ACCESS | MAP_WRITE_ACCESS);
    if (alGetError() != AL_NO_ERROR) {
        return false;
    }
    const MappedStorage storage(buffer, bytes);
    if (storage.samples == nullptr) {
        alGetError();
        return false;
    }
    // OpenAL Soft 1.19 allocates storage set up without data and leaves it
    // untouched, so it can still be backed by huge pages and mapped in one
    // go. Where a version clears it first, it is mapped by then already,
    // which is only slower.
    PrepareForWriting(storage.samples, static_cast<std::size_t>(bytes));
    write(storage.samples, stored);
    return true;
}

// Lets `write` fill a block of ours, which the output then copies.
bool FillCopiedIn(ALuint buffer, ALenum layout, ALsizei bytes, ALsizei rate, int stored, const SampleWriter& write)
{
    const HugePageBlock block(static_cast<std::size_t>(bytes));
    if (!block) {
        return false;
    }
    write(block.Samples(), stored);
    alBufferData(buffer, layout, block.Samples(), bytes, rate);
    return alGetError() == AL_NO_ERROR;
}

} // namespace

OutputBufferId CreateOutputBuffer(const SoundFormat& format, const SampleWriter& write)
{
    if (output.context == nullptr || format.frames == 0 || format.frames > SOUND_FRAMES_MAX ||
        format.channels < 1 || format.channels > SOUND_CHANNELS_MAX || format.sampleRate <= 0) {
        return 0;
    }
    const int stored = output.directStereo && format.channels == 1 ? 2 : format.channels;
    // Within ALsizei: SOUND_FRAMES_MAX keeps two channels of 16 bits below 2^31.
    const auto bytes = static_cast<ALsizei>(format.frames * static_cast<std::size_t>(stored) * sizeof(std::int16_t));
    const ALenum layout = stored == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;

    alGetError();
    PendingBuffer buffer;
    if (alGetError() != AL_NO_ERROR || buffer.Name() == 0) {
        return 0;
    }
    const bool inPlace = output.mapBuffer != nullptr &&
                         FillInPlace(buffer.Name(), layout, bytes, format.sampleRate, stored, write);
    if (!inPlace && !FillCopiedIn(buffer.Name(), layout, bytes, format.sampleRate, stored, write)) {
        return 0;
    }
    return buffer.Release();
}

void DeleteOutputBuffer(OutputBufferId buffer)
{
    if (output.context != nullptr && buffer != 0) {
        const ALuint name = buffer;
        alDeleteBuffers(1, &name);
    }
}

bool ReadOutputBuffer(OutputBufferId buffer, const SoundFormat& format, std::int16_t* into)
{
    if (output.context == nullptr || output.mapBuffer == nullptr || buffer == 0 || into == nullptr ||
        format.frames == 0 || format.frames > SOUND_FRAMES_MAX || format.channels < 1 ||
        format.channels > SOUND_CHANNELS_MAX) {
        return false;
    }
    alGetError();
    ALint bytes = 0;
    ALint bits = 0;
    ALint stored = 0;
    alGetBufferi(buffer, AL_SIZE, &bytes);
    alGetBufferi(buffer, AL_BITS, &bits);
    alGetBufferi(buffer, AL_CHANNELS, &stored);
    // A mono sound may be held as two channels, never the other way round.
    if (alGetError() != AL_NO_ERROR || bits != 16 || stored < format.channels || stored > SOUND_CHANNELS_MAX ||
        static_cast<std::size_t>(bytes) != format.frames * static_cast<std::size_t>(stored) * sizeof(std::int16_t)) {
        return false;
    }
    // Refused for storage that was copied in, and for a buffer a voice still
    // holds.
    const MappedStorage storage(buffer, bytes, MAP_READ_ACCESS);
    if (storage.samples == nullptr) {
        alGetError();
        return false;
    }
    if (stored == format.channels) {
        std::memcpy(into, storage.samples, static_cast<std::size_t>(bytes));
    } else {
        // Both channels of a mono sound hold the same sample.
        for (std::size_t frame = 0; frame < format.frames; ++frame) {
            into[frame] = storage.samples[frame * 2];
        }
    }
    return true;
}

OutputVoiceId CreateVoice(OutputBufferId buffer, SoundContent content)
{
    if (output.context == nullptr || buffer == 0) {
        return 0;
    }
    alGetError();
    ALuint voice = 0;
    alGenSources(1, &voice);
    if (alGetError() != AL_NO_ERROR) {
        return 0;
    }
    alSourcei(voice, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(voice, AL_LOOPING, AL_TRUE);
    alSourcei(voice, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(voice, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcef(voice, AL_PITCH, 1.0f);
    alSourcef(voice, AL_GAIN, 1.0f);
    if (output.directStereo) {
        alSourcei(voice, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
    }
    // A smooth sound, a tone far below the Nyquist limit, gains nothing from
    // the long sinc filter: the cubic resampler leaves less beside such a
    // tone, and a voice at a changed rate costs a third as much.
    const ALint resampler = content == SoundContent::Smooth ? output.smoothResampler : output.resampler;
    if (resampler >= 0) {
        alSourcei(voice, AL_SOURCE_RESAMPLER_SOFT, resampler);
    }
    if (alGetError() != AL_NO_ERROR) {
        alDeleteSources(1, &voice);
        return 0;
    }
    return voice;
}

void DeleteVoice(OutputVoiceId voice)
{
    if (output.context == nullptr || voice == 0) {
        return;
    }
    const ALuint name = voice;
    playing.Stopping(name);
    stepGains.Forget(name);
    alSourceStop(name);
    // Detach first: a buffer still attached to a source cannot be deleted.
    alSourcei(name, AL_BUFFER, 0);
    alDeleteSources(1, &name);
}

void StopVoice(OutputVoiceId voice)
{
    if (output.context != nullptr && voice != 0) {
        playing.Stopping(voice);
        alSourceRewind(voice);
    }
}

bool StartVoiceLooped(OutputVoiceId voice)
{
    if (output.context == nullptr || voice == 0) {
        return false;
    }
    alGetError();
    alSourcePlay(voice);
    if (alGetError() != AL_NO_ERROR) {
        return false;
    }
    playing.Started(voice);
    return true;
}

bool StartVoiceLoopedAt(OutputVoiceId voice, std::int32_t frame)
{
    if (output.context == nullptr || voice == 0 || frame < 0) {
        return false;
    }
    // A place set on a voice that does not play is where its next start
    // begins; one outside the sound is refused and the start is from the
    // first frame.
    alSourcei(voice, AL_SAMPLE_OFFSET, frame);
    return StartVoiceLooped(voice);
}

std::int32_t VoiceFrame(OutputVoiceId voice)
{
    if (output.context == nullptr || voice == 0) {
        return 0;
    }
    ALint frame = 0;
    alGetSourcei(voice, AL_SAMPLE_OFFSET, &frame);
    return frame;
}

void SetVoicePitch(OutputVoiceId voice, double pitch)
{
    if (output.context != nullptr && voice != 0 && pitch > 0.0) {
        alSourcef(voice, AL_PITCH, static_cast<ALfloat>(pitch));
    }
}

void SetVoiceGain(OutputVoiceId voice, float gain)
{
    if (output.context != nullptr && voice != 0) {
        // An older gain waiting for a step must not come after this one.
        stepGains.Forget(voice);
        alSourcef(voice, AL_GAIN, gain);
    }
}

void SetVoiceGainAtStep(OutputVoiceId voice, float gain)
{
    if (output.context == nullptr || voice == 0) {
        return;
    }
    if (!output.loopback || !stepGains.Note(voice, gain)) {
        SetVoiceGain(voice, gain);
    }
}

void ApplyStepGains()
{
    if (output.context == nullptr) {
        return;
    }
    stepGains.Take([](std::uint32_t voice, float gain) { alSourcef(voice, AL_GAIN, gain); });
}

void PauseOutput()
{
    if (output.device == nullptr || output.paused) {
        return;
    }
    // OpenAL Soft refuses to pause a loopback device; it mixes only when
    // rendered anyway.
    if (!output.loopback && output.pauseDevice != nullptr) {
        output.pauseDevice(output.device);
    }
    output.paused = true;
}

void ResumeOutput()
{
    if (output.device == nullptr || !output.paused) {
        return;
    }
    if (!output.loopback && output.resumeDevice != nullptr) {
        output.resumeDevice(output.device);
    }
    output.paused = false;
}

bool OutputDevicePaused()
{
    return output.paused;
}

namespace {

// How long OpenAL Soft's own device takes to play what it has mixed: the
// latency it reports (what the sound card holds), and two mixing steps, the
// one a change is ramped over and the one being written meanwhile.
std::chrono::nanoseconds DeviceDelay()
{
    ALCint refresh = 0;
    alcGetIntegerv(output.device, ALC_REFRESH, 1, &refresh);
    const std::chrono::nanoseconds step =
        refresh > 0 ? std::chrono::nanoseconds(1'000'000'000 / refresh) : std::chrono::milliseconds(25);
    ALCint64SOFT latency = 0;
    if (alcIsExtensionPresent(output.device, "ALC_SOFT_device_clock") == ALC_TRUE) {
        const auto getInteger64 = reinterpret_cast<LPALCGETINTEGER64VSOFT>(
            alcGetProcAddress(output.device, "alcGetInteger64vSOFT"));
        if (getInteger64 != nullptr) {
            getInteger64(output.device, ALC_DEVICE_LATENCY_SOFT, 1, &latency);
        }
    }
    const auto delay = std::chrono::nanoseconds(std::max<ALCint64SOFT>(latency, 0)) + 2 * step;
    return std::min<std::chrono::nanoseconds>(delay, MUTE_WAIT_MAX);
}

} // namespace

void SetOutputMuted(bool muted)
{
    if (output.context == nullptr) {
        return;
    }
    // OpenAL Soft ramps a change of level over one mixing step, so the
    // sound fades rather than ending on a step.
    alListenerf(AL_GAIN, muted ? 0.0f : 1.0f);
    if (muted && !output.loopback && !output.paused) {
        std::this_thread::sleep_for(DeviceDelay());
    }
}

void RenderOutput(float* out, std::size_t frames)
{
    if (!output.loopback || output.renderSamples == nullptr || out == nullptr) {
        return;
    }
    const auto channels = static_cast<std::size_t>(output.loopbackChannels);
    while (frames > 0) {
        const std::size_t chunk = std::min<std::size_t>(frames, INT_MAX / 2);
        output.renderSamples(output.device, out, static_cast<ALCsizei>(chunk));
        out += chunk * channels;
        frames -= chunk;
    }
}

void CaptureVoicePlaces(VoicePlaces& into)
{
    into.count = 0;
    into.complete = true;
    if (output.context == nullptr) {
        return;
    }
    playing.ForEach([&](const PlayingVoices::Entry& now) {
        if (into.count == into.places.size()) {
            into.complete = false;
            return;
        }
        ALint frame = 0;
        alGetSourcei(now.voice, AL_SAMPLE_OFFSET, &frame);
        into.places[into.count++] = {now.voice, now.start, frame};
    });
}

void RestoreVoicePlaces(const VoicePlaces& places)
{
    if (output.context == nullptr) {
        return;
    }
    playing.ForEach([&](const PlayingVoices::Entry& now) {
        ALint frame = 0;
        for (std::size_t p = 0; p < places.count; ++p) {
            if (places.places[p].voice == now.voice && places.places[p].start == now.start) {
                frame = places.places[p].frame;
                break;
            }
        }
        // The voice is playing (it would have left the list before a stop),
        // so the place takes effect at once and is not kept for a later start.
        alSourcei(now.voice, AL_SAMPLE_OFFSET, frame);
    });
}
