#include "output/rewindable_mix.h"

#include <algorithm>
#include <cmath>

RewindableMix::RewindableMix(int channels, int sampleRate)
    : channels(channels), sampleRate(sampleRate),
      history(HISTORY_FRAMES * static_cast<std::size_t>(channels)),
      moments(HISTORY_FRAMES / STEP_FRAMES), fadeFrom(FADE_FRAMES * static_cast<std::size_t>(channels)),
      fadeIn(FADE_FRAMES)
{
    constexpr double PI = 3.14159265358979323846;
    for (std::size_t i = 0; i < FADE_FRAMES; ++i) {
        const double along = static_cast<double>(i + 1) / static_cast<double>(FADE_FRAMES + 1);
        fadeIn[i] = static_cast<float>(0.5 - 0.5 * std::cos(PI * along));
    }
}

void RewindableMix::RenderStep(float* out, std::size_t frames)
{
    // A gain waiting for a step is spread over this whole one, not over
    // what is left of the step a refill began in.
    if (rendered % STEP_FRAMES == 0) {
        ApplyStepGains();
    }
    RenderOutput(out, frames);
    limiter.Apply(out, frames * static_cast<std::size_t>(channels), channels, sampleRate);
    Remember(rendered, out, frames);
    rendered += frames;
    if (rendered % STEP_FRAMES == 0) {
        Moment& moment = moments[(rendered / STEP_FRAMES) % moments.size()];
        moment.frame = rendered;
        moment.limiter = limiter;
        CaptureVoicePlaces(moment.places);
    }
}

void RewindableMix::Remember(std::uint64_t from, const float* out, std::size_t frames)
{
    const auto width = static_cast<std::size_t>(channels);
    for (std::size_t i = 0; i < frames; ++i) {
        const std::size_t at = ((from + i) % HISTORY_FRAMES) * width;
        std::copy_n(out + i * width, width, history.begin() + static_cast<std::ptrdiff_t>(at));
    }
}

void RewindableMix::Render(float* out, std::size_t frames)
{
    const auto width = static_cast<std::size_t>(channels);
    while (frames > 0) {
        // Up to the next moment, so that every moment is noted exactly.
        const std::size_t piece = std::min(frames, STEP_FRAMES - rendered % STEP_FRAMES);
        RenderStep(out, piece);
        out += piece * width;
        frames -= piece;
    }
}

std::size_t RewindableMix::RerenderAhead(float* out, std::size_t within)
{
    within = std::min(within, HISTORY_FRAMES - STEP_FRAMES);
    if (within < FADE_FRAMES || rendered < within) {
        return 0;
    }
    // The earliest moment within reach.
    const std::uint64_t earliest = rendered - within;
    const std::uint64_t back = (earliest + STEP_FRAMES - 1) / STEP_FRAMES * STEP_FRAMES;
    if (back + FADE_FRAMES > rendered) {
        return 0;
    }
    const Moment& moment = moments[(back / STEP_FRAMES) % moments.size()];
    if (moment.frame != back || !moment.places.complete) {
        return 0;
    }
    // What was rendered from `back` on, kept for the fade before the
    // history is written over.
    const auto width = static_cast<std::size_t>(channels);
    float* before = fadeFrom.data();
    for (std::size_t i = 0; i < FADE_FRAMES; ++i) {
        const std::size_t at = ((back + i) % HISTORY_FRAMES) * width;
        std::copy_n(history.begin() + static_cast<std::ptrdiff_t>(at), width, before + i * width);
    }

    const auto frames = static_cast<std::size_t>(rendered - back);
    RestoreVoicePlaces(moment.places);
    limiter = moment.limiter;
    rendered = back;
    Render(out, frames);

    // Both sides hold the same rows at nearly the same places, so weights
    // that add up to one keep their sum level; a row that stopped fades out
    // instead of ending on a step. A raised cosine starts and ends the fade
    // without a kink.
    for (std::size_t i = 0; i < FADE_FRAMES; ++i) {
        const float weight = fadeIn[i];
        for (std::size_t c = 0; c < width; ++c) {
            float& sample = out[i * width + c];
            sample = before[i * width + c] + weight * (sample - before[i * width + c]);
        }
    }
    // The history holds what the server now has.
    Remember(back, out, FADE_FRAMES);
    return frames;
}
