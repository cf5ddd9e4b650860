#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "output/mix_limiter.h"
#include "output/openal_output.h"

// The mix of a loopback output as a sound server stream takes it: rendered
// ahead, held within full scale, and able to rerender what it rendered
// ahead. The server holds what was rendered for a few hundred milliseconds
// before it is heard, so a change (a row started or stopped, a new rate or
// volume) would be heard only that much later. Instead the mix notes, every
// STEP_FRAMES, where every voice stands and what the limiter did; on a
// change it rerenders from the earliest of those moments the server has not
// yet played, as the mix now sounds, and fades that in over what was
// rendered before, so that the seam cannot click.
//
// Used on the stream's thread only, after the loopback output is open.
class RewindableMix {
public:
    // A moment to rerender from every 10 ms at 44100 Hz.
    static constexpr std::size_t STEP_FRAMES = 441;
    // The fade from what was rendered to what replaces it.
    static constexpr std::size_t FADE_FRAMES = 441;
    // How far back the mix can rerender from.
    static constexpr std::size_t HISTORY_FRAMES = 44100;

    RewindableMix(int channels, int sampleRate);

    // Renders the next `frames` frames into `out`.
    void Render(float* out, std::size_t frames);

    // Rerenders the newest frames, from the earliest moment at most
    // `within` frames back: returns how many frames it wrote to `out`
    // (which has room for `within` frames), the end of them being the end
    // of what was rendered; 0 when there is no such moment.
    std::size_t RerenderAhead(float* out, std::size_t within);

    std::uint64_t FramesRendered() const { return rendered; }

private:
    struct Moment {
        std::uint64_t frame = 0;
        MixLimiter limiter;
        VoicePlaces places;
    };

    void RenderStep(float* out, std::size_t frames);
    // Keeps `frames` frames of `out` as what was rendered from frame `from` on.
    void Remember(std::uint64_t from, const float* out, std::size_t frames);

    int channels;
    int sampleRate;
    MixLimiter limiter;
    std::uint64_t rendered = 0;
    // What was rendered last, HISTORY_FRAMES of it, by frame number.
    std::vector<float> history;
    // The moments of the last HISTORY_FRAMES, by frame number / STEP_FRAMES.
    std::vector<Moment> moments;
    // What a rerendering fades from, and the weight of the new sound
    // through the fade.
    std::vector<float> fadeFrom;
    std::vector<float> fadeIn;
};
