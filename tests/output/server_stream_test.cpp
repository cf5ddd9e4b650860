#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "numbering/numbering.h"
#include "output/desktop_output.h"
#include "output/server_stream.h"
#include "private_server.h"
#include "sound/sound_slots.h"
#include "sound_fixtures.h"

namespace {

using namespace std::chrono_literals;

const SlotNumber ROW1 = RowSlot(1);

// What a command of the shell writes out.
std::string Output(const std::string& command)
{
    std::string text;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (const std::size_t n = fread(buffer, 1, sizeof buffer, pipe))
            text.append(buffer, n);
        pclose(pipe);
    }
    return text;
}

class ServerStreamTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!PrivateServer::Installed())
            GTEST_SKIP() << "pulseaudio is not installed";
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(InitSoundOutput());
        ASSERT_TRUE(DesktopOutputStreams()) << "the output is not the server's stream";
        const Bytes tone = WavImage(SineSamples(441, 44100, 44100, 0.5), 1, 44100);
        ASSERT_TRUE(LoadSlotFromMemory(ROW1, tone.data(), tone.size()));
    }
    void TearDown() override { ShutdownSoundOutput(); }

    PrivateServer server;
};

// The server takes the mix in real time while a slot plays, and nothing is
// rendered while none does: the stream is corked and its thread sleeps.
TEST_F(ServerStreamTest, RendersInRealTimeOnlyWhileSomethingPlays)
{
    EXPECT_EQ(ServerLinkState(), LinkState::Ready);
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(RenderedOver(1000ms), 0u) << "rendered while nothing played";

    ASSERT_TRUE(PlaySlotLooped(ROW1, 100));
    std::this_thread::sleep_for(500ms);
    const std::uint64_t playing = RenderedOver(2000ms);
    EXPECT_GT(playing, 2 * 44100 * 8 / 10);
    EXPECT_LT(playing, 2 * 44100 * 12 / 10);

    ReleaseSlot(ROW1);
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(RenderedOver(1000ms), 0u) << "rendered after the last slot was released";
}

// The server killed and started again: the link notices, makes a new
// stream on the new server, and the slot that played plays on.
TEST_F(ServerStreamTest, ComesBackWhenTheServerDoes)
{
    ASSERT_TRUE(PlaySlotLooped(ROW1, 60));
    SetSlotFrequency(ROW1, 88200);
    ASSERT_TRUE(Within(2000ms, [] { return ServerStreamsMade() == 1 && ServerFramesRendered() > 0; }));

    server.Kill();
    EXPECT_TRUE(Within(2000ms, [] { return ServerLinkState() == LinkState::Retrying; }))
        << "still " << LinkStateName(ServerLinkState()) << " with the server gone";
    // Retries without a server keep failing quietly.
    std::this_thread::sleep_for(2500ms);
    EXPECT_EQ(ServerLinkState(), LinkState::Retrying);

    ASSERT_TRUE(server.Start());
    EXPECT_TRUE(Within(3000ms, [] { return ServerLinkState() == LinkState::Ready; }))
        << "still " << LinkStateName(ServerLinkState()) << " 3 s after the server came back";
    EXPECT_EQ(ServerStreamsMade(), 2);
    // A newly started null sink may take a moment before it consumes in
    // real time; from then on the slot plays on.
    const std::uint64_t back = ServerFramesRendered();
    EXPECT_TRUE(Within(3000ms, [&] { return ServerFramesRendered() > back + 44100; }))
        << "the slot does not play on";
    EXPECT_GT(RenderedOver(1000ms), 44100u * 7 / 10);
}

// The event thread loads, plays, re-rates, re-levels (by volume and by a
// fade's level) and releases slots as fast as it can while the stream's
// thread renders them: nothing may be
// shared between the two without its guard (run under ThreadSanitizer by
// scripts/tsan.sh), and the stream keeps going. Each change while something
// plays has the stream's thread render the mix again from an earlier
// moment, which puts voices back in place while the event thread starts
// and deletes them.
TEST_F(ServerStreamTest, EventThreadCallsWhileTheStreamRenders)
{
    const Bytes other = WavImage(SineSamples(882, 44100, 22050, 0.3, 2), 2, 44100);
    const SlotNumber slots[] = {RowSlot(1), RowSlot(2), RowSlot(3), ALARM_SLOT};
    const auto until = std::chrono::steady_clock::now() + 2s;
    int round = 0;
    while (std::chrono::steady_clock::now() < until) {
        const SlotNumber slot = slots[round % 4];
        ASSERT_TRUE(LoadSlotFromMemory(slot, other.data(), other.size()));
        SetSlotFrequency(slot, 22050 + 1000 * (round % 50));
        ASSERT_TRUE(PlaySlotLooped(slot, 10 + round % 90));
        SetSlotVolume(slots[(round + 1) % 4], round % 100);
        // A fade's level, which the stream's thread takes at its next step.
        SetSlotsLevel(std::span(slots, 3), static_cast<float>(round % 10) / 10.0f, LevelHeard::AfterWhatIsHeld);
        if (round % 3 == 0)
            ReleaseSlot(slots[(round + 2) % 4]);
        ++round;
    }
    EXPECT_GT(ServerStreamRerenders(), 0);
    const std::uint64_t rendered = ServerFramesRendered();
    EXPECT_TRUE(Within(2000ms, [&] { return ServerFramesRendered() > rendered; }));
    for (const SlotNumber slot : slots)
        ReleaseSlot(slot);
    EXPECT_EQ(ServerLinkState(), LinkState::Ready);
}

// The volume the server gives the stream, both ways: one the program asks
// for is the stream's at the server, a mixer's change (pactl's) reaches the
// program, a mixer's mute reads as silence, and a volume asked for then
// is heard again.
TEST_F(ServerStreamTest, FollowsAndSetsTheVolumeTheServerGivesTheStream)
{
    ASSERT_TRUE(Within(2000ms, [] { return ServerStreamVolume() == 1.0; }))
        << "a new stream reads " << ServerStreamVolume().value_or(-1);
    SetServerStreamVolume(0.5);
    EXPECT_TRUE(Within(2000ms, [] { return ServerStreamVolume() == 0.5; }));
    EXPECT_EQ(Output("LC_ALL=C pactl list sink-inputs | grep -o '^\\s*Volume:.*' | grep -o '[0-9]*%' | tr '\\n' ' '"),
              "50% 50% ");

    const std::string stream = Output("LC_ALL=C pactl list short sink-inputs | cut -f 1 | tr -d '\\n'");
    ASSERT_FALSE(stream.empty());
    Output("LC_ALL=C pactl set-sink-input-volume " + stream + " 30%");
    EXPECT_TRUE(Within(2000ms, [] { return std::fabs(ServerStreamVolume().value_or(-1) - 0.3) < 0.001; }))
        << "reads " << ServerStreamVolume().value_or(-1) << " after the mixer's 30 %";

    Output("LC_ALL=C pactl set-sink-input-mute " + stream + " 1");
    EXPECT_TRUE(Within(2000ms, [] { return ServerStreamVolume() == 0.0; })) << "muted, yet not silent";
    SetServerStreamVolume(0.75);
    EXPECT_TRUE(Within(2000ms, [] { return ServerStreamVolume() == 0.75; }));
    EXPECT_EQ(Output("LC_ALL=C pactl list sink-inputs | grep -o 'Mute: .*'"), "Mute: no\n");
}

} // namespace
