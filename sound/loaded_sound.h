#pragma once

#include <cstddef>
#include <memory>

#include "output/openal_output.h"
#include "output/sound_format.h"

// A sound as the output holds it: its buffer and the format the
// slots report. Owned jointly by every slot playing it; the buffer is freed
// with the last owner, after every voice using it has been deleted. When
// the layer moves to another output, the sound is given a buffer there and
// keeps its place with its owners.
struct LoadedSound {
    OutputBufferId buffer = 0;
    int channels = 0;
    int sampleRate = 0;
    std::size_t frames = 0;
    SoundContent content = SoundContent::Broadband;

    SoundFormat Format() const { return {channels, sampleRate, frames}; }

    LoadedSound();
    LoadedSound(const LoadedSound&) = delete;
    LoadedSound& operator=(const LoadedSound&) = delete;
    ~LoadedSound();
};

// How many loaded sounds exist, whoever holds them: a copy kept alive by
// anything but a slot would show here.
std::size_t LiveLoadedSounds();

// Gives the output a sound of `format` holding `content`, whose samples
// `write` puts straight where the output keeps them. Null when the output
// refuses it.
std::shared_ptr<LoadedSound> UploadSound(const SoundFormat& format, SoundContent content,
                                               const SampleWriter& write);
