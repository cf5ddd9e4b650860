// Prints, side by side, the texture figures of the natural sounds our
// generators make and of the real recordings of the same kinds kept beside
// the project (never part of it), with the levels of the sounds the program
// already plays for comparison:
//
//   nature_figures [--references <folder>] [--wav <folder>] [--seed <n>]
//
// The references are read from ../shared/references beside the project's
// source folder unless another folder is given; when they are absent only
// our own sounds are measured. --wav writes every measured sound as a mono
// 16-bit WAV file (for spectrograms); --seed sets the random source from
// which our sounds are drawn (1 unless given).

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "assets/assets.h"
#include "sound/ogg_decoder.h"
#include "synth/brown_noise.h"
#include "synth/generators.h"
#include "synth/nature_sounds.h"
#include "synth/random_source.h"
#include "synth/wav_image.h"
#include "synth/white_noise.h"
#include "texture_measures.h"

namespace {

constexpr int RATE = 44100;

struct Sound {
    std::string name;
    std::vector<float> samples;   // mono
    Ends ends;
};

// Mono, the channels averaged.
std::optional<std::vector<float>> DecodeOgg(std::span<const unsigned char> bytes)
{
    auto decoder = OggVorbisDecoder::Open(bytes);
    if (!decoder || decoder->Format().sampleRate != RATE)
        return std::nullopt;
    const int channels = decoder->Format().channels;
    const std::size_t frames = decoder->Format().frames;
    std::vector<std::int16_t> pcm(frames * static_cast<std::size_t>(channels));
    decoder->DecodeInto(pcm.data(), channels);
    std::vector<float> mono(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        float sum = 0;
        for (int c = 0; c < channels; ++c)
            sum += pcm[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)];
        mono[i] = sum / (32768.0f * static_cast<float>(channels));
    }
    return mono;
}

std::optional<std::vector<float>> ReadOggFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return DecodeOgg(bytes);
}

// One of our generators, drawn from a source seeded with `seed`.
std::vector<float> Generated(const std::function<std::int32_t(WavImage, RandomSource&)>& write, std::uint32_t seed)
{
    const WavImage image = CreateWavImage();
    if (image.bytes == nullptr)
        return {};
    RandomSource random(seed);
    const std::int32_t n = write(image, random);
    std::vector<float> samples(static_cast<std::size_t>(n));
    for (std::int32_t i = 0; i < n; ++i)
        samples[static_cast<std::size_t>(i)] = ReadSample(image, i) / 32768.0f;
    ReleaseWavImage(image);
    return samples;
}

void WriteWav(const std::filesystem::path& path, const std::vector<float>& samples)
{
    std::ofstream out(path, std::ios::binary);
    const auto le = [&out](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
    };
    const auto data = static_cast<std::uint32_t>(2 * samples.size());
    out.write("RIFF", 4);
    le(36 + data, 4);
    out.write("WAVEfmt ", 8);
    le(16, 4);            // format record size
    le(1, 2);             // PCM
    le(1, 2);             // mono
    le(RATE, 4);          // frames per second
    le(2 * RATE, 4);      // bytes per second
    le(2, 2);             // bytes per frame
    le(16, 2);            // bits per sample
    out.write("data", 4);
    le(data, 4);
    for (float v : samples) {
        const long s = std::lround(std::fmax(-32768.0, std::fmin(32767.0, v * 32768.0)));
        le(static_cast<std::uint32_t>(static_cast<std::int16_t>(s)), 2);
    }
}

// How far beyond the references' span a band may lie and still count as
// within it.
constexpr double SPAN_MARGIN_DB = 3.0;

// The bands of 31.5 Hz to 16 kHz where `f` lies outside the span of the
// references' levels by more than SPAN_MARGIN_DB.
int BandsOutside(const TextureFigures& f, const std::vector<const TextureFigures*>& references)
{
    int outside = 0;
    for (int b = 1; b < THIRD_OCTAVE_BANDS - 1; ++b) {
        double low = 0, high = -1e9;
        low = 1e9;
        for (const TextureFigures* r : references) {
            low = std::min(low, r->thirdOctaveDb[b]);
            high = std::max(high, r->thirdOctaveDb[b]);
        }
        outside += f.thirdOctaveDb[b] < low - SPAN_MARGIN_DB || f.thirdOctaveDb[b] > high + SPAN_MARGIN_DB;
    }
    return outside;
}

std::string Fixed(double value, int decimals)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

}  // namespace

int main(int argc, char** argv)
{
    std::filesystem::path references = std::filesystem::path(HUSHMERE_SOURCE_DIR) / ".." / "shared" / "references";
    std::optional<std::filesystem::path> wavFolder;
    std::uint32_t seed = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (i + 1 < argc && option == "--references") {
            references = argv[++i];
        } else if (i + 1 < argc && option == "--wav") {
            wavFolder = argv[++i];
        } else if (i + 1 < argc && option == "--seed") {
            seed = static_cast<std::uint32_t>(std::strtoul(argv[++i], nullptr, 10));
        } else {
            std::fprintf(stderr, "usage: nature_figures [--references <folder>] [--wav <folder>] [--seed <n>]\n");
            return 2;
        }
    }

    // Our natural sounds, each with the reference recording of its kind.
    struct Pair {
        const char* ours;
        std::function<std::int32_t(WavImage, RandomSource&)> write;
        const char* reference;
    };
    const Pair pairs[] = {
        {"Rain", [](WavImage i, RandomSource& r) { return WriteRain(i, r); }, "rain.ogg"},
        {"Thunderstorm", [](WavImage i, RandomSource& r) { return WriteThunderstorm(i, r); }, "thunderstorm.ogg"},
        {"Fountain", [](WavImage i, RandomSource& r) { return WriteFountain(i, r); }, "stream.ogg"},
        {"Wind", [](WavImage i, RandomSource& r) { return WriteWind(i, r); }, "wind.ogg"},
        {"Fireplace", [](WavImage i, RandomSource& r) { return WriteFireplace(i, r); }, "fireplace.ogg"},
    };

    std::vector<Sound> sounds;
    std::vector<int> referenceOf;   // index into sounds, -1 for none
    const bool haveReferences = std::filesystem::is_directory(references);
    if (!haveReferences)
        std::printf("No reference recordings at %s: only our own sounds are measured.\n\n",
                    references.string().c_str());
    for (const Pair& pair : pairs) {
        sounds.push_back({pair.ours, Generated(pair.write, seed), Ends::Loop});
        referenceOf.push_back(-1);
        if (!haveReferences)
            continue;
        if (auto samples = ReadOggFile(references / pair.reference)) {
            referenceOf.back() = static_cast<int>(sounds.size());
            sounds.push_back({std::string("  ref ") + pair.reference, std::move(*samples), Ends::Open});
            referenceOf.push_back(-1);
        } else {
            std::printf("Cannot read the reference %s.\n", (references / pair.reference).string().c_str());
        }
    }
    // The levels our sounds must lie between, and plain noise to calibrate
    // the envelope figures.
    const struct {
        const char* name;
        Recording recording;
    } recordings[] = {
        {"Industrial Fan", Recording::IndustrialFan},
        {"Gentle Static", Recording::GentleStatic},
        {"Waterfallish Static", Recording::WaterfallishStatic},
        {"Space Breeze", Recording::SpaceBreeze},
    };
    for (const auto& r : recordings)
        if (auto samples = DecodeOgg(EmbeddedRecording(r.recording)))
            sounds.push_back({r.name, std::move(*samples), Ends::Loop});
    sounds.push_back({"Brown Noise", Generated([](WavImage i, RandomSource& r) {
                          return WriteBrownNoise(i, BROWN_NOISE_PLAIN, r);
                      }, seed), Ends::Loop});
    sounds.push_back({"White Noise", Generated([](WavImage i, RandomSource& r) { return WriteWhiteNoise(i, r); }, seed),
                      Ends::Loop});
    while (referenceOf.size() < sounds.size())
        referenceOf.push_back(-1);

    std::vector<TextureFigures> figures;
    for (const Sound& s : sounds) {
        figures.push_back(MeasureTexture(s.samples, RATE, s.ends));
        if (wavFolder) {
            std::filesystem::create_directories(*wavFolder);
            std::string file = s.name;
            for (char& c : file)
                if (c == ' ' || c == '.')
                    c = '_';
            while (!file.empty() && file.front() == '_')
                file.erase(file.begin());
            WriteWav(*wavFolder / (file + ".wav"), s.samples);
        }
    }

    // The span of the references' shapes, band by band.
    std::vector<const TextureFigures*> referenceFigures;
    for (std::size_t i = 0; i < sounds.size(); ++i)
        if (sounds[i].name.rfind("  ref ", 0) == 0)
            referenceFigures.push_back(&figures[i]);

    std::printf("%-22s %7s %7s %7s %7s %7s %7s %7s %7s %7s %7s\n", "sound", "seconds", "RMS dB", "peak dB",
                "K 100-", "K 400-", "K 1.6k-", "spread", "repeat", "dist", "outside");
    std::printf("%-22s %7s %7s %7s %7s %7s %7s %7s %7s %7s %7s\n", "", "", "", "", "400", "1.6k", "6.4k", "0.5 s",
                ">5 s", "dB", "bands");
    for (std::size_t i = 0; i < sounds.size(); ++i) {
        const TextureFigures& f = figures[i];
        const bool ours = i < std::size(pairs) * 2 && sounds[i].name.rfind("  ref ", 0) != 0;
        const std::string distance =
            referenceOf[i] >= 0 ? Fixed(SpectrumDistance(f, figures[static_cast<std::size_t>(referenceOf[i])]), 1)
                                : "";
        const std::string outside =
            ours && !referenceFigures.empty() ? std::to_string(BandsOutside(f, referenceFigures)) : "";
        std::printf("%-22s %7.1f %7.1f %7.1f %7.2f %7.2f %7.2f %7.3f %7.2f %7s %7s\n", sounds[i].name.c_str(),
                    f.seconds, f.rmsDb, f.peakDb, f.envelopeKurtosis[0], f.envelopeKurtosis[1], f.envelopeKurtosis[2],
                    f.levelSpread, f.largestRepeat, distance.c_str(), outside.c_str());
    }
    std::printf("\ndist: the spectrum's mean difference from the reference of its kind over the third"
                " octaves of 31.5 Hz to 16 kHz;\noutside: how many of those bands lie more than %.0f dB beyond the"
                " span of all the references.\n",
                SPAN_MARGIN_DB);

    std::printf("\nLong-term spectrum: each third-octave band's share of the power, dB\n%-6s", "Hz");
    std::vector<std::size_t> columns;
    for (std::size_t i = 0; i < sounds.size(); ++i) {
        if (sounds[i].name == "White Noise" || sounds[i].name == "Brown Noise" || sounds[i].name.find("Static") !=
            std::string::npos || sounds[i].name == "Industrial Fan" || sounds[i].name == "Space Breeze")
            continue;
        columns.push_back(i);
        std::string label = sounds[i].name;
        if (label.rfind("  ref ", 0) == 0)
            label = "r." + label.substr(6, label.size() - 10);
        std::printf(" %8.8s", label.c_str());
    }
    std::printf("\n");
    for (int b = 0; b < THIRD_OCTAVE_BANDS; ++b) {
        std::printf("%-6s", ThirdOctaveName(b));
        for (std::size_t i : columns)
            std::printf(" %8.1f", figures[i].thirdOctaveDb[b]);
        std::printf("\n");
    }
    return 0;
}
