/*
 * Builds test inputs as byte vectors: sine samples, little-endian 16-bit PCM, the 16-byte format
 * record, RIFF images assembled from chunk lists, and Ogg Vorbis streams encoded through libvorbis
 * and libogg. The anonymous helpers append little-endian integers, raw tags and Ogg pages;
 * WavImage combines FormatRecord and PcmBytes into a RiffImage, and EncodeOggVorbis writes header
 * pages, then audio pages, into one buffer.
 */
#include "sound_fixtures.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <vorbis/vorbisenc.h>

namespace {

void AppendLE16(Bytes& out, unsigned value)
{
    out.push_back(static_cast<unsigned char>(value & 0xFF));
    out.push_back(static_cast<unsigned char>((value >> 8) & 0xFF));
}

void AppendLE32(Bytes& out, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<unsigned char>((value >> shift) & 0xFF));
    }
}

// Writes the characters as they are, with no terminator, padding or length check, so a chunk id
// needs exactly four characters for a well-formed header.
void AppendTag(Bytes& out, const std::string& tag)
{
    out.insert(out.end(), tag.begin(), tag.end());
}

void AppendPage(Bytes& out, const ogg_page& page)
{
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

} // namespace

std::vector<std::int16_t> SineSamples(double frequency, int sampleRate, std::size_t frames,
                                      double amplitude, int channels, std::vector<double> channelGains)
{
    // Pads missing gains with 1.0 and drops extra ones, so each channel has exactly one factor.
    channelGains.resize(static_cast<std::size_t>(channels), 1.0);
    std::vector<std::int16_t> samples(frames * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < frames; ++i) {
        const double value = amplitude * std::sin(2.0 * std::numbers::pi * frequency * static_cast<double>(i) / sampleRate);
        for (int c = 0; c < channels; ++c) {
            samples[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] =
                static_cast<std::int16_t>(std::lrint(value * channelGains[static_cast<std::size_t>(c)]));
        }
    }
    return samples;
}

Bytes FormatRecord(int formatTag, int channels, int sampleRate, int bitsPerSample, int blockAlign)
{
    Bytes record;
    AppendLE16(record, static_cast<unsigned>(formatTag));            // format tag
    AppendLE16(record, static_cast<unsigned>(channels));             // channels
    AppendLE32(record, static_cast<std::uint32_t>(sampleRate));      // frames per second
    // Bytes per second is frames per second times bytes per frame: 44100 Hz with blockAlign 2
    // gives 88200.
    AppendLE32(record, static_cast<std::uint32_t>(sampleRate * blockAlign)); // bytes per second
    AppendLE16(record, static_cast<unsigned>(blockAlign));           // bytes per frame
    AppendLE16(record, static_cast<unsigned>(bitsPerSample));        // bits per sample
    return record;
}

Bytes PcmBytes(std::span<const std::int16_t> samples)
{
    Bytes bytes;
    bytes.reserve(samples.size() * 2);
    for (const std::int16_t sample : samples) {
        // Casting to unsigned 16 bits keeps the two's-complement pattern, so -1 is written as the
        // bytes FF FF.
        AppendLE16(bytes, static_cast<std::uint16_t>(sample));
    }
    return bytes;
}

Bytes RiffImage(const std::vector<RiffChunk>& chunks, const std::string& formType,
                std::optional<std::uint32_t> riffSize)
{
    // The body is built first so that the RIFF size field can count it: the four-byte form type
    // plus, for each chunk, eight bytes of id and size and then its body. No pad byte follows an
    // odd-sized body.
    Bytes body;
    AppendTag(body, formType);
    for (const RiffChunk& chunk : chunks) {
        AppendTag(body, chunk.id);
        // A declaredSize changes only this field; the body is still written in full.
        AppendLE32(body, chunk.declaredSize.value_or(static_cast<std::uint32_t>(chunk.body.size())));
        body.insert(body.end(), chunk.body.begin(), chunk.body.end());
    }
    Bytes image;
    AppendTag(image, "RIFF");
    AppendLE32(image, riffSize.value_or(static_cast<std::uint32_t>(body.size())));
    image.insert(image.end(), body.begin(), body.end());
    return image;
}

Bytes WavImage(std::span<const std::int16_t> samples, int channels, int sampleRate)
{
    return RiffImage({
        {"fmt ", FormatRecord(1, channels, sampleRate, 16, channels * 2), std::nullopt},
        {"data", PcmBytes(samples), std::nullopt},
    });
}

Bytes EncodeOggVorbis(std::span<const float> interleaved, int channels, int sampleRate, float quality)
{
    vorbis_info info;
    vorbis_info_init(&info);
    // On a failed setup only the info is cleared and an empty stream is returned, since nothing
    // else has been initialised yet.
    if (vorbis_encode_init_vbr(&info, channels, sampleRate, quality) != 0) {
        vorbis_info_clear(&info);
        return {};
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    // A fixed serial number keeps the fixture the same from run to run.
    ogg_stream_init(&stream, 0x48534D52);

    Bytes out;
    ogg_page page;
    {
        ogg_packet identification, comments, codebooks;
        vorbis_analysis_headerout(&dsp, &comment, &identification, &comments, &codebooks);
        ogg_stream_packetin(&stream, &identification);
        ogg_stream_packetin(&stream, &comments);
        ogg_stream_packetin(&stream, &codebooks);
        // Audio starts on a fresh page, as decoders expect.
        while (ogg_stream_flush(&stream, &page) != 0) {
            AppendPage(out, page);
        }
    }

    // Integer division drops any trailing partial frame.
    const std::size_t frames = interleaved.size() / static_cast<std::size_t>(channels);
    constexpr std::size_t CHUNK = 4096;
    std::size_t done = 0;
    bool ended = false;
    while (!ended) {
        // At most 4096 frames go in per pass; once every frame is in, count is 0, and writing zero
        // frames tells the encoder that the input has ended, so it emits its final blocks.
        const std::size_t count = std::min(CHUNK, frames - done);
        if (count == 0) {
            vorbis_analysis_wrote(&dsp, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
            for (std::size_t i = 0; i < count; ++i) {
                for (int c = 0; c < channels; ++c) {
                    // Deinterleaves, because the encoder's buffer holds a separate array for each
                    // channel.
                    buffer[c][i] = interleaved[(done + i) * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)];
                }
            }
            vorbis_analysis_wrote(&dsp, static_cast<int>(count));
            done += count;
        }
        // Drains every ready block and every packet each block yields before more input goes in;
        // pageout returns a page only once enough data has gathered.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    AppendPage(out, page);
                    ended = ogg_page_eos(&page) != 0;
                }
            }
        }
        // After the end of input, whatever remains is flushed into pages; ended is set even if no
        // end-of-stream page appeared, so the loop always stops.
        if (count == 0 && !ended) {
            while (ogg_stream_flush(&stream, &page) != 0) {
                AppendPage(out, page);
                ended = ogg_page_eos(&page) != 0;
            }
            ended = true;
        }
    }

    // Cleared in the reverse order of initialisation.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}
