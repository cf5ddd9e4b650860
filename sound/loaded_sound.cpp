/*
 * Counts live LoadedSound objects and builds each around a new output buffer, copying the format
 * in only once the buffer exists; the destructor frees the buffer.
 */
#include "sound/loaded_sound.h"

namespace {

std::size_t liveSounds = 0;

} // namespace

LoadedSound::LoadedSound()
{
    ++liveSounds;
}

LoadedSound::~LoadedSound()
{
    DeleteOutputBuffer(buffer);
    --liveSounds;
}

std::size_t LiveLoadedSounds()
{
    return liveSounds;
}

std::shared_ptr<LoadedSound> UploadSound(const SoundFormat& format, SoundContent content,
                                               const SampleWriter& write)
{
    auto loaded = std::make_shared<LoadedSound>();
    loaded->buffer = CreateOutputBuffer(format, write);
    // On refusal the object is dropped here, so its destructor runs with buffer 0 and takes the
    // count back down.
    if (loaded->buffer == 0) {
        return nullptr;
    }
    loaded->channels = format.channels;
    loaded->sampleRate = format.sampleRate;
    loaded->frames = format.frames;
    loaded->content = content;
    return loaded;
}
