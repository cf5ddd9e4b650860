/*
 * Judges whether a 16-bit sound is smooth by sliding a five-tap fourth-difference filter over each
 * channel. The input is converted a stretch at a time into one reusable buffer of host-order
 * samples.
 */
#include "sound/smooth_sound.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

// The binomial weights of a fourth difference.
constexpr std::array<int, 5> FOURTH_DIFFERENCE = {1, -4, 6, -4, 1};

} // namespace

bool IsSmoothSound(const PcmSamples& samples)
{
    if (samples.data == nullptr || samples.channels < 1 || samples.channels > 2) {
        return false;
    }
    if (samples.frames < FOURTH_DIFFERENCE.size()) {
        return true;
    }
    if (samples.encoding != SampleEncoding::Signed16LE) {
        return false;
    }
    // Converted a stretch at a time, so that a long sound is read once and
    // never held twice.
    constexpr std::size_t STRETCH = 4096;
    const std::size_t channels = static_cast<std::size_t>(samples.channels);
    // Consecutive stretches overlap by four frames, so that differences crossing a stretch
    // boundary are still computed: the first stretch reads frames 0 to 4099 and the next starts at
    // 4096.
    const std::size_t overlap = FOURTH_DIFFERENCE.size() - 1;
    std::vector<std::int16_t> frames((STRETCH + overlap) * channels);
    // Stops once fewer than five frames remain from `first`. For 4100 frames, the pass at 4096 is
    // skipped because its frames were all covered by the first stretch.
    for (std::size_t first = 0; first + overlap < samples.frames; first += STRETCH) {
        const std::size_t count = std::min(STRETCH + overlap, samples.frames - first);
        const PcmSamples stretch{samples.data + first * channels * 2, samples.encoding, samples.channels, count};
        WriteFrames(stretch, frames.data(), samples.channels);
        for (std::size_t i = 0; i + overlap < count; ++i) {
            for (std::size_t c = 0; c < channels; ++c) {
                int difference = 0;
                for (std::size_t k = 0; k < FOURTH_DIFFERENCE.size(); ++k) {
                    // The weights' magnitudes sum to 16, so the sum stays within 16 x 32768 and
                    // cannot overflow an int.
                    difference += FOURTH_DIFFERENCE[k] * frames[(i + k) * channels + c];
                }
                if (std::abs(difference) > SMOOTH_SOUND_LIMIT) {
                    return false;
                }
            }
        }
    }
    return true;
}
