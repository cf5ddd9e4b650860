#include <cmath>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "output/mix_limiter.h"

namespace {

constexpr int RATE = 44100;
constexpr int CHANNELS = 2;
constexpr std::size_t BLOCK_FRAMES = 2205;  // 50 ms, as the stream asks

// Stereo blocks of a sine at `amplitude`, continuing from block to block.
class SineBlocks {
public:
    explicit SineBlocks(double amplitude) : amplitude(amplitude) {}
    std::vector<float> Next()
    {
        std::vector<float> block(BLOCK_FRAMES * CHANNELS);
        for (std::size_t f = 0; f < BLOCK_FRAMES; ++f, ++frame) {
            const auto v = static_cast<float>(amplitude * std::sin(2 * std::numbers::pi * 441.0 * frame / RATE));
            block[f * CHANNELS] = v;
            block[f * CHANNELS + 1] = -v;
        }
        return block;
    }
    double amplitude;

private:
    std::size_t frame = 0;
};

float Peak(const std::vector<float>& block)
{
    float peak = 0.0f;
    for (const float v : block)
        peak = std::max(peak, std::abs(v));
    return peak;
}

// The largest jump between neighbouring frames of one channel.
float LargestStep(const std::vector<float>& previous, const std::vector<float>& block)
{
    float largest = std::abs(block[0] - previous[previous.size() - CHANNELS]);
    for (std::size_t i = CHANNELS; i < block.size(); i += CHANNELS)
        largest = std::max(largest, std::abs(block[i] - block[i - CHANNELS]));
    return largest;
}

TEST(MixLimiter, AQuietMixPassesUntouched)
{
    MixLimiter limiter;
    SineBlocks sine(0.9);
    for (int i = 0; i < 20; ++i) {
        const auto block = sine.Next();
        auto limited = block;
        limiter.Apply(limited.data(), limited.size(), CHANNELS, RATE);
        ASSERT_EQ(limited, block) << "block " << i;
    }
    EXPECT_EQ(limiter.Gain(), 1.0f);
}

// Five loud rows add up to twice full scale: held at the ceiling without a
// click at the blocks' seams, then back to unity once the mix is quiet.
TEST(MixLimiter, ALoudMixIsHeldAtTheCeilingAndReleasedSlowly)
{
    MixLimiter limiter;
    SineBlocks sine(2.0);
    // A sine's own largest step between frames, at the level it leaves with.
    const float ownStep = static_cast<float>(MixLimiter::CEILING * 2 * std::sin(std::numbers::pi * 441.0 / RATE));
    std::vector<float> previous(BLOCK_FRAMES * CHANNELS, 0.0f);
    for (int i = 0; i < 40; ++i) {
        auto block = sine.Next();
        limiter.Apply(block.data(), block.size(), CHANNELS, RATE);
        EXPECT_LE(Peak(block), MixLimiter::CEILING) << "block " << i;
        if (i > 0) {
            EXPECT_NEAR(Peak(block), MixLimiter::CEILING, 0.01) << "block " << i;
            EXPECT_LE(LargestStep(previous, block), ownStep * 1.05f) << "block " << i;
        }
        previous = block;
    }
    EXPECT_NEAR(limiter.Gain(), MixLimiter::CEILING / 2.0, 0.01);

    // Quiet again: the gain rises smoothly, never letting the mix over the
    // ceiling, and is back at unity within four seconds. (The first quiet
    // block's seam holds the input's own drop from 2 to 0.5.)
    sine.amplitude = 0.5;
    const float quietStep = static_cast<float>(0.5 * 2 * std::sin(std::numbers::pi * 441.0 / RATE));
    float gain = limiter.Gain();
    for (int i = 0; i < 80; ++i) {
        auto block = sine.Next();
        limiter.Apply(block.data(), block.size(), CHANNELS, RATE);
        EXPECT_LE(Peak(block), MixLimiter::CEILING);
        EXPECT_GE(limiter.Gain(), gain);
        if (i > 0) {
            EXPECT_LE(LargestStep(previous, block), quietStep * 1.05f) << "block " << i;
        }
        gain = limiter.Gain();
        previous = block;
    }
    EXPECT_EQ(limiter.Gain(), 1.0f);
}

TEST(MixLimiter, NothingToDoForAnEmptyBlock)
{
    MixLimiter limiter;
    limiter.Apply(nullptr, 0, CHANNELS, RATE);
    std::vector<float> silence(BLOCK_FRAMES * CHANNELS, 0.0f);
    limiter.Apply(silence.data(), silence.size(), CHANNELS, RATE);
    EXPECT_EQ(Peak(silence), 0.0f);
    EXPECT_EQ(limiter.Gain(), 1.0f);
}

} // namespace
