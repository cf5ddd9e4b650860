#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "numbering/numbering.h"
#include "output/openal_output.h"
#include "signal_measure.h"
#include "sound/loopback_sound_output.h"
#include "sound/sound_output.h"
#include "sound_fixtures.h"

namespace {

constexpr int RATE = 44100;
constexpr int CHANNELS = 2;
constexpr std::size_t BEFORE = 30000;
constexpr std::size_t AFTER = 20000;
// OpenAL Soft brings a voice in over the first frames it mixes of it.
constexpr std::size_t RAMP = 64;

const SlotNumber ROW1 = RowSlot(1);

Bytes NoiseImage(int channels, std::uint32_t seed)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> sample(-16000, 16000);
    std::vector<std::int16_t> samples(static_cast<std::size_t>(RATE / 2 * channels));
    for (auto& s : samples)
        s = static_cast<std::int16_t>(sample(random));
    return WavImage(samples, channels, RATE);
}

Bytes RecordingImage()
{
    std::vector<float> interleaved(static_cast<std::size_t>(RATE) * 2);
    std::mt19937 random(3);
    std::uniform_real_distribution<float> sample(-0.4f, 0.4f);
    for (std::size_t i = 0; i < interleaved.size(); i += 2) {
        interleaved[i] = sample(random);
        interleaved[i + 1] = 0.3f * static_cast<float>(std::sin(2.0 * 3.14159265358979 * 330.0 * static_cast<double>(i / 2) / RATE));
    }
    return EncodeOggVorbis(interleaved, 2, RATE);
}

bool Load(SlotNumber slot, const Bytes& image)
{
    return LoadSlotFromMemory(slot, image.data(), image.size());
}

// The next output, of the same format.
bool ReopenLoopback()
{
    CloseOutput();
    return OpenLoopbackOutput(RATE, CHANNELS, OutputResampler::Best);
}

// The next output will not open, and the old one opens again.
bool ReopenTheOldOne()
{
    ReopenLoopback();
    return false;
}

bool ReopenNotExpected()
{
    ADD_FAILURE() << "the output was closed";
    return false;
}

struct SlotSetting {
    Bytes image;
    int hz;      // 0 leaves the sound's own rate
    int volume;
};

// Plays `setting` in row 1 of a loopback layer for BEFORE frames, then
// moves the layer with `reopen` unless that is null, and gives what the
// next AFTER frames hold. `moved` tells what the move answered.
std::vector<float> PlayAcross(const SlotSetting& setting, LoopbackFilling filling,
                              const std::function<bool()>& reopen, bool& moved)
{
    std::vector<float> after;
    EXPECT_TRUE(InitLoopbackSoundOutput(RATE, CHANNELS, LoopbackResampler::Best, filling));
    EXPECT_TRUE(Load(ROW1, setting.image));
    EXPECT_TRUE(PlaySlotLooped(ROW1, setting.volume));
    if (setting.hz != 0)
        SetSlotFrequency(ROW1, setting.hz);
    RenderFrames(CHANNELS, RATE, BEFORE);
    if (reopen)
        moved = MoveSoundLayer(reopen);
    // The first frames apart, as a voice made again comes in over them.
    after = RenderFrames(CHANNELS, RATE, RAMP).samples;
    const Rendered rest = RenderFrames(CHANNELS, RATE, AFTER - RAMP);
    after.insert(after.end(), rest.samples.begin(), rest.samples.end());
    ShutdownSoundOutput();
    return after;
}

float LargestDifference(const std::vector<float>& a, const std::vector<float>& b, std::size_t fromFrame)
{
    float largest = 0.0f;
    for (std::size_t i = fromFrame * CHANNELS; i < a.size() && i < b.size(); ++i)
        largest = std::max(largest, std::abs(a[i] - b[i]));
    return largest;
}

struct MoveCase {
    const char* name;
    SlotSetting setting;
    LoopbackFilling filling;
    // Closes the output and opens the next one, or the old one again.
    bool (*reopen)();
    bool moves;
    // How far the sound after the move may lie from the sound without it.
    float tolerance;
};

// A playing slot goes on from the frame it had reached, at its rate and
// level, whether it moved to the next output or stayed where it was: what
// follows the move is what would have played without it. A voice comes
// back on a whole frame, so at a changed rate it may lie up to a frame off.
TEST(MoveSoundLayer, APlayingSlotGoesOnFromWhereItWas)
{
    const MoveCase cases[] = {
        {"mono noise", {NoiseImage(1, 1), 0, 100}, LoopbackFilling::InPlace, ReopenLoopback, true, 1e-6f},
        {"stereo noise at a low volume", {NoiseImage(2, 2), 0, 40}, LoopbackFilling::InPlace, ReopenLoopback, true,
         1e-6f},
        {"a recording", {RecordingImage(), 0, 100}, LoopbackFilling::InPlace, ReopenLoopback, true, 1e-6f},
        {"a tone at a changed rate", {WavImage(SineSamples(441, RATE, RATE, 16000.0), 1, RATE), 88200, 100},
         LoopbackFilling::InPlace, ReopenLoopback, true, 0.03f},
        // Sounds copied in cannot be read back: the move is refused before
        // the output closes.
        {"sounds that cannot be read back", {NoiseImage(1, 4), 0, 100}, LoopbackFilling::CopiedIn,
         ReopenNotExpected, false, 1e-6f},
        {"a next output that will not open", {NoiseImage(2, 5), 0, 70}, LoopbackFilling::InPlace,
         ReopenTheOldOne, false, 1e-6f},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        bool moved = !c.moves;
        const std::vector<float> unmoved = PlayAcross(c.setting, c.filling, nullptr, moved);
        const std::vector<float> across = PlayAcross(c.setting, c.filling, c.reopen, moved);
        EXPECT_EQ(moved, c.moves);
        ASSERT_EQ(across.size(), unmoved.size());
        EXPECT_GT(Peak(across), 0.05f) << "silent after the move";
        EXPECT_LE(LargestDifference(across, unmoved, RAMP), c.tolerance);
    }
}

// Every slot keeps what it held through a move: playing or stopped, rate,
// level, and one decoded copy of a recording two slots share, which a later
// load of the same recording shares too. Slots released afterwards leave
// no sound behind.
TEST(MoveSoundLayer, EverySlotKeepsWhatItHeld)
{
    ASSERT_TRUE(InitLoopbackSoundOutput(RATE, CHANNELS));
    const Bytes recording = RecordingImage();
    const SlotNumber slots[] = {RowSlot(1), RowSlot(2), RowSlot(3), ALARM_SLOT};
    ASSERT_TRUE(Load(RowSlot(1), NoiseImage(1, 6)));
    ASSERT_TRUE(Load(RowSlot(2), NoiseImage(2, 7)));
    ASSERT_TRUE(Load(RowSlot(3), recording));
    ASSERT_TRUE(Load(ALARM_SLOT, recording));
    ASSERT_TRUE(PlaySlotLooped(RowSlot(1), 80));
    SetSlotFrequency(RowSlot(1), 22050);
    SetSlotVolume(RowSlot(2), 30);
    ASSERT_TRUE(PlaySlotLooped(ALARM_SLOT, 70));
    RenderFrames(CHANNELS, RATE, BEFORE);
    std::vector<SlotInfo> before;
    for (const SlotNumber slot : slots)
        before.push_back(*InspectSlot(slot));
    const std::size_t sounds = DecodedSoundCount();

    ASSERT_TRUE(MoveSoundLayer(ReopenLoopback));
    for (std::size_t i = 0; i < std::size(slots); ++i) {
        SCOPED_TRACE(slots[i]);
        const auto after = InspectSlot(slots[i]);
        ASSERT_TRUE(after.has_value());
        EXPECT_EQ(after->playing, before[i].playing);
        EXPECT_EQ(after->frequency, before[i].frequency);
        EXPECT_EQ(after->volume, before[i].volume);
        EXPECT_EQ(after->gain, before[i].gain);
        EXPECT_EQ(after->frames, before[i].frames);
    }
    EXPECT_EQ(DecodedSoundCount(), sounds);
    ASSERT_TRUE(Load(RowSlot(4), recording));
    EXPECT_EQ(DecodedSoundCount(), sounds);
    // A slot stopped before the move plays when asked.
    ASSERT_TRUE(PlaySlotLooped(RowSlot(2), 100));
    EXPECT_GT(Peak(RenderFrames(CHANNELS, RATE, 4800).samples), 0.1f);

    for (const SlotNumber slot : slots)
        ReleaseSlot(slot);
    ReleaseSlot(RowSlot(4));
    EXPECT_EQ(DecodedSoundCount(), 0u);
    ShutdownSoundOutput();
}

} // namespace
