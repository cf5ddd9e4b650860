#include "sound/sound_slots.h"

#include <algorithm>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "output/desktop_output.h"
#include "output/huge_pages.h"
#include "output/openal_output.h"
#include "sound/loaded_sound.h"
#include "sound/loopback_sound_output.h"
#include "sound/ogg_decoder.h"
#include "sound/pcm_samples.h"
#include "sound/shared_recordings.h"
#include "sound/smooth_sound.h"
#include "sound/sound_output.h"
#include "sound/volume_table.h"
#include "sound/wav_reader.h"

namespace {

// A slot owns one voice of the output, playing its sound. The sound itself
// may be shared with other slots loaded from the same recording; each slot
// keeps its own voice, and with it its own position, rate and level.
struct Slot {
    std::shared_ptr<LoadedSound> sound;
    OutputVoiceId voice = 0;
    int frequency = 0;
    int volume = SLOT_VOLUME_MAX;
    float gain = 1.0f;
    bool playing = false;
};

struct SoundLayer {
    bool ready = false;
    VolumeTable volumes{};
    std::map<SlotNumber, Slot> slots;
    // The slots whose level is not 1, by number, whether they hold a sound
    // or not.
    std::map<SlotNumber, float> levels;
    SharedRecordings recordings;
    SoundOutput output;
};

SoundLayer layer;

Slot* FindSlot(SlotNumber slot)
{
    if (!layer.ready) {
        return nullptr;
    }
    const auto it = layer.slots.find(slot);
    return it == layer.slots.end() ? nullptr : &it->second;
}

bool AnyPlaying()
{
    return std::any_of(layer.slots.begin(), layer.slots.end(), [](const auto& entry) { return entry.second.playing; });
}

// Nothing playing means nothing to mix: let the device rest.
void PauseIfIdle()
{
    if (!AnyPlaying()) {
        layer.output.setIdle(true);
    }
}

// What is heard changed while the output plays: an output that mixes ahead
// rerenders what it holds, so that the change is heard at once.
void RerenderAhead()
{
    if (layer.output.rerenderAhead && AnyPlaying()) {
        layer.output.rerenderAhead();
    }
}

float LevelOf(SlotNumber slot)
{
    const auto it = layer.levels.find(slot);
    return it == layer.levels.end() ? 1.0f : it->second;
}

// A change heard after what the output holds is taken at the start of
// its next mixing step, and spread over it.
void ApplyVolume(SlotNumber number, Slot& slot, int volume, LevelHeard heard = LevelHeard::AtOnce)
{
    slot.volume = std::clamp(volume, SLOT_VOLUME_MIN, SLOT_VOLUME_MAX);
    slot.gain = GainForAttenuation(AttenuationFor(layer.volumes, slot.volume)) * LevelOf(number);
    if (heard == LevelHeard::AtOnce) {
        SetVoiceGain(slot.voice, slot.gain);
    } else {
        SetVoiceGainAtStep(slot.voice, slot.gain);
    }
}

// The sound a block holds, uploaded to the output. A recording already held
// by another slot is shared rather than decoded again; a RIFF image is a
// sound generated for one play and is always loaded anew. Either way the
// samples go from the block straight to where the output keeps them.
// A RIFF image is judged for smoothness (the sine tones are smooth, the
// noises not); a recording is decoded straight into storage the output
// only lends for writing, and a recording of the world is never smooth.
std::shared_ptr<LoadedSound> ObtainSound(std::span<const unsigned char> block)
{
    if (IsRiffImage(block)) {
        const auto image = ReadWavImage(block);
        if (!image) {
            return nullptr;
        }
        const SoundContent content = IsSmoothSound(image->samples) ? SoundContent::Smooth : SoundContent::Broadband;
        return UploadSound(image->Format(), content, [&](std::int16_t* samples, int storedChannels) {
            WriteFrames(image->samples, samples, storedChannels);
        });
    }
    const RecordingKey key = KeyOfRecording(block);
    if (auto shared = layer.recordings.Find(key)) {
        return shared;
    }
    auto decoder = OggVorbisDecoder::Open(block);
    if (!decoder) {
        return nullptr;
    }
    auto sound = UploadSound(decoder->Format(), SoundContent::Broadband, [&](std::int16_t* samples, int storedChannels) {
        decoder->DecodeInto(samples, storedChannels);
    });
    if (sound) {
        layer.recordings.Remember(key, sound);
    }
    return sound;
}

bool LoadSlot(SlotNumber slot, std::span<const unsigned char> block)
{
    const auto sound = ObtainSound(block);
    if (!sound) {
        return false;
    }
    // A voice of its own for the new sound, so that until here the slot is
    // untouched and its old sound goes on playing if anything fails.
    const OutputVoiceId voice = CreateVoice(sound->buffer, sound->content);
    if (voice == 0) {
        return false;
    }
    Slot replacement;
    replacement.sound = sound;
    replacement.voice = voice;
    replacement.frequency = sound->sampleRate;

    const auto it = layer.slots.find(slot);
    if (it == layer.slots.end()) {
        try {
            layer.slots.emplace(slot, std::move(replacement));
        } catch (...) {
            DeleteVoice(voice);
            return false;
        }
    } else {
        const bool wasPlaying = it->second.playing;
        DeleteVoice(it->second.voice);
        it->second = std::move(replacement);
        if (wasPlaying) {
            RerenderAhead();
        }
    }
    PauseIfIdle();
    return true;
}

// A sound on its way from one output to the next: its samples, read back
// from the output it leaves.
struct HeldSound {
    LoadedSound* sound = nullptr;
    std::unique_ptr<HugePageBlock> samples;
};

// Every distinct sound the slots hold, with room for its samples; empty
// when memory for one cannot be had.
std::vector<HeldSound> MakeRoomForSounds()
{
    std::vector<HeldSound> held;
    for (auto& [number, slot] : layer.slots) {
        LoadedSound* sound = slot.sound.get();
        if (std::any_of(held.begin(), held.end(), [&](const HeldSound& h) { return h.sound == sound; })) {
            continue;
        }
        const SoundFormat format = sound->Format();
        auto samples = std::make_unique<HugePageBlock>(format.frames * static_cast<std::size_t>(format.channels) *
                                                       sizeof(std::int16_t));
        if (!*samples) {
            return {};
        }
        held.push_back({sound, std::move(samples)});
    }
    return held;
}

// Gives each held sound a buffer on the output open now.
void UploadHeldSounds(const std::vector<HeldSound>& held)
{
    for (const HeldSound& h : held) {
        const SoundFormat format = h.sound->Format();
        const std::int16_t* from = h.samples->Samples();
        h.sound->buffer = CreateOutputBuffer(format, [&](std::int16_t* to, int storedChannels) {
            if (storedChannels == format.channels) {
                std::copy_n(from, format.frames * static_cast<std::size_t>(format.channels), to);
                return;
            }
            // A mono sound held as two channels.
            for (std::size_t frame = 0; frame < format.frames; ++frame) {
                to[2 * frame] = from[frame];
                to[2 * frame + 1] = from[frame];
            }
        });
    }
}

// Where a playing slot's voice stood when it was taken off the output.
struct SlotPlace {
    SlotNumber slot = 0;
    std::int32_t frame = 0;
};

// Gives every slot a voice again at its rate and level, and starts those
// that played from the frame they had reached.
void RemakeVoices(const std::vector<SlotPlace>& places)
{
    for (auto& [number, slot] : layer.slots) {
        slot.voice = CreateVoice(slot.sound->buffer, slot.sound->content);
        SetVoicePitch(slot.voice, static_cast<double>(slot.frequency) / slot.sound->sampleRate);
        SetVoiceGain(slot.voice, slot.gain);
        if (slot.playing) {
            const SlotNumber self = number;  // clang before 16 cannot capture a structured binding
            const auto at = std::find_if(places.begin(), places.end(),
                                         [self](const SlotPlace& place) { return place.slot == self; });
            slot.playing = StartVoiceLoopedAt(slot.voice, at == places.end() ? 0 : at->frame);
        }
    }
}

bool MoveSlots(const std::function<bool()>& reopen)
{
    // Memory first, while nothing has been touched.
    std::vector<HeldSound> held = MakeRoomForSounds();
    if (held.empty() && !layer.slots.empty()) {
        return false;
    }
    std::vector<SlotPlace> places;
    places.reserve(layer.slots.size());

    // Faded out before anything stops, and each voice noted where the fade
    // left it, so that it goes on from there.
    SetOutputMuted(true);
    for (auto& [number, slot] : layer.slots) {
        if (slot.playing) {
            places.push_back({number, VoiceFrame(slot.voice)});
        }
        DeleteVoice(slot.voice);
        slot.voice = 0;
    }
    // A buffer is lent for reading only once no voice holds it.
    for (const HeldSound& h : held) {
        if (!ReadOutputBuffer(h.sound->buffer, h.sound->Format(), h.samples->Samples())) {
            RemakeVoices(places);
            SetOutputMuted(false);
            return false;
        }
    }
    for (const HeldSound& h : held) {
        DeleteOutputBuffer(h.sound->buffer);
        h.sound->buffer = 0;
    }
    const bool moved = reopen();
    UploadHeldSounds(held);
    RemakeVoices(places);
    layer.output.setIdle(!AnyPlaying());
    return moved;
}

} // namespace

bool StartSoundLayer(const SoundOutput& output)
{
    if (layer.ready) {
        return false;
    }
    layer.volumes = BuildVolumeTable();
    if (!output.open()) {
        return false;
    }
    layer.output = output;
    layer.ready = true;
    layer.output.setIdle(true);
    return true;
}

bool SoundLayerReady()
{
    return layer.ready;
}

bool MoveSoundLayer(const std::function<bool()>& reopen)
{
    if (!layer.ready) {
        return false;
    }
    try {
        return MoveSlots(reopen);
    } catch (...) {
        // Only memory for the notes of sounds and places can run out, and
        // only before anything is touched.
        return false;
    }
}

bool MoveToLateSoundServer()
{
    if (!layer.ready || !DesktopOutputFoundServer()) {
        return false;
    }
    if (!MoveSoundLayer(SwitchDesktopOutputToServer)) {
        // Left on OpenAL Soft's own device, for good: a move that failed
        // once would fail again at every event.
        EndDesktopOutputSearch();
        return false;
    }
    StreamDesktopOutputToServer();
    return true;
}

bool InitSoundOutput()
{
    if (layer.ready) {
        return true;
    }
    try {
        return StartSoundLayer({OpenDesktopOutput, SetDesktopOutputIdle, CloseDesktopOutput, RerenderDesktopOutputAhead});
    } catch (...) {
        return false;
    }
}

bool LoadSlotFromMemory(SlotNumber slot, const void* address, std::size_t length)
{
    if (!layer.ready || address == nullptr || length == 0) {
        return false;
    }
    try {
        return LoadSlot(slot, std::span(static_cast<const unsigned char*>(address), length));
    } catch (...) {
        // Memory for decoding that cannot be had fails the load.
        return false;
    }
}

bool PlaySlotLooped(SlotNumber slot, int volume)
{
    Slot* target = FindSlot(slot);
    if (target == nullptr) {
        return false;
    }
    // The first sound after silence needs no rerendering: waking the output
    // drops what it held.
    const bool heardBefore = AnyPlaying();
    StopVoice(target->voice);
    ApplyVolume(slot, *target, volume);
    target->playing = StartVoiceLooped(target->voice);
    // Woken only now, so that the first sound the output takes already
    // holds this voice at its level.
    if (target->playing) {
        layer.output.setIdle(false);
    } else {
        PauseIfIdle();
    }
    if (heardBefore) {
        RerenderAhead();
    }
    return target->playing;
}

bool SlotIsLoaded(SlotNumber slot)
{
    return FindSlot(slot) != nullptr;
}

void SetSlotFrequency(SlotNumber slot, int hz)
{
    Slot* target = FindSlot(slot);
    // A rate of zero or less consumes no frames; the slot keeps its rate.
    if (target == nullptr || hz <= 0) {
        return;
    }
    target->frequency = hz;
    SetVoicePitch(target->voice, static_cast<double>(hz) / target->sound->sampleRate);
    if (target->playing) {
        RerenderAhead();
    }
}

void SetSlotVolume(SlotNumber slot, int volume)
{
    if (Slot* target = FindSlot(slot)) {
        ApplyVolume(slot, *target, volume);
        if (target->playing) {
            RerenderAhead();
        }
    }
}

void ReleaseSlot(SlotNumber slot)
{
    Slot* target = FindSlot(slot);
    if (target == nullptr) {
        return;
    }
    const bool wasPlaying = target->playing;
    DeleteVoice(target->voice);
    layer.slots.erase(slot);
    PauseIfIdle();
    if (wasPlaying) {
        RerenderAhead();
    }
}

void SetSlotsLevel(std::span<const SlotNumber> slots, float level, LevelHeard heard)
{
    if (!layer.ready) {
        return;
    }
    level = std::clamp(level, 0.0f, 1.0f);
    bool playingChanged = false;
    for (const SlotNumber number : slots) {
        if (level == LevelOf(number)) {
            continue;
        }
        try {
            if (level == 1.0f) {
                layer.levels.erase(number);
            } else {
                layer.levels[number] = level;
            }
        } catch (...) {
            // Out of memory: this slot keeps the level it had.
            continue;
        }
        if (Slot* target = FindSlot(number)) {
            ApplyVolume(number, *target, target->volume, heard);
            playingChanged = playingChanged || target->playing;
        }
    }
    // One rerendering for all of them.
    if (playingChanged && heard == LevelHeard::AtOnce) {
        RerenderAhead();
    }
}

void ShutdownSoundOutput()
{
    if (!layer.ready) {
        return;
    }
    for (auto& [number, slot] : layer.slots) {
        DeleteVoice(slot.voice);
    }
    // Voices first, then the buffers they held, then the device.
    layer.slots.clear();
    layer.levels.clear();
    layer.recordings.Clear();
    layer.output.close();
    layer.output = SoundOutput{};
    layer.ready = false;
}

std::optional<SlotInfo> InspectSlot(SlotNumber slot)
{
    const Slot* target = FindSlot(slot);
    if (target == nullptr) {
        return std::nullopt;
    }
    const LoadedSound& sound = *target->sound;
    return SlotInfo{
        sound.channels,
        sound.sampleRate,
        sound.frames,
        sound.frames * static_cast<std::size_t>(sound.channels) * sizeof(std::int16_t),
        target->frequency,
        target->volume,
        target->gain,
        LevelOf(slot),
        target->playing,
    };
}

std::size_t DecodedSoundCount()
{
    return LiveLoadedSounds();
}
