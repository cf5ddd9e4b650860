#include "output/mix_limiter.h"

#include <algorithm>
#include <cmath>

namespace {

// How fast the gain moves down to a new, lower target: within a
// millisecond, short enough that a loud block's start is barely over the
// ceiling, long enough not to click.
constexpr double ATTACK_SECONDS = 0.001;
// How fast it comes back up when the mix is quiet again: by half its
// distance to unity every 0.3 s, so slowly that no pumping is heard.
constexpr double RELEASE_HALF_SECONDS = 0.3;

} // namespace

void MixLimiter::Apply(float* samples, std::size_t count, int channels, int sampleRate)
{
    if (samples == nullptr || count == 0 || channels <= 0 || sampleRate <= 0) {
        return;
    }
    float peak = 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        peak = std::max(peak, std::abs(samples[i]));
    }
    const std::size_t frames = count / static_cast<std::size_t>(channels);
    float target = 1.0f;
    if (peak * gain > CEILING) {
        target = CEILING / peak;
    } else if (gain < 1.0f) {
        // Back towards unity, but never so far that this block would
        // reach the ceiling.
        const double seconds = static_cast<double>(frames) / sampleRate;
        double released = 1.0 - (1.0 - gain) * std::exp2(-seconds / RELEASE_HALF_SECONDS);
        // Close enough to leave the mix untouched again.
        if (released > 0.9999) {
            released = 1.0;
        }
        target = static_cast<float>(std::min(released, peak > 0.0f ? static_cast<double>(CEILING / peak) : 1.0));
    }
    if (target == 1.0f && gain == 1.0f) {
        return;
    }
    // Down within the attack time, up over the whole block; then steady.
    const auto attackFrames = std::max<std::size_t>(1, static_cast<std::size_t>(ATTACK_SECONDS * sampleRate));
    const std::size_t rampFrames = std::min(frames, target < gain ? attackFrames : frames);
    const float step = (target - gain) / static_cast<float>(std::max<std::size_t>(1, rampFrames));
    float current = gain;
    for (std::size_t frame = 0; frame < frames; ++frame) {
        if (frame < rampFrames) {
            current += step;
        } else {
            current = target;
        }
        for (int c = 0; c < channels; ++c) {
            float& sample = samples[frame * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)];
            // Within the attack ramp a sample can still stand a little
            // over; it is held at the ceiling.
            sample = std::clamp(sample * current, -CEILING, CEILING);
        }
    }
    gain = target;
}
