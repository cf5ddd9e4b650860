#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "numbering/numbering.h"
#include "output/desktop_output.h"
#include "output/server_stream.h"
#include "private_server.h"
#include "sound/loopback_sound_output.h"
#include "sound/sound_slots.h"
#include "sound_fixtures.h"

namespace {

using namespace std::chrono_literals;

const SlotNumber ROW1 = RowSlot(1);
const SlotNumber ROW2 = RowSlot(2);

std::uintmax_t SizeOf(const std::filesystem::path& file)
{
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    return error ? 0 : size;
}

// Bytes `file` grew by over `span`.
std::uintmax_t GrowthOver(const std::filesystem::path& file, std::chrono::milliseconds span)
{
    const std::uintmax_t before = SizeOf(file);
    std::this_thread::sleep_for(span);
    return SizeOf(file) - before;
}

// The program started before the sound server: OpenAL Soft's own device
// plays, here its wave writer standing in for a sound card, and the server
// the search looks for is the test's own, not yet started.
class LateServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!PrivateServer::Installed())
            GTEST_SKIP() << "pulseaudio is not installed";
        device = server.Folder() / "device.wav";
        const std::filesystem::path config = server.Folder() / "alsoft.conf";
        std::ofstream(config) << "[general]\ndrivers = wave\n[wave]\nfile = " << device.string() << "\n";
        // Read once, by the first device opened in the process.
        setenv("ALSOFT_CONF", config.c_str(), 1);
        unsetenv("ALSOFT_DRIVERS");
    }
    void TearDown() override { ShutdownSoundOutput(); }

    PrivateServer server;
    std::filesystem::path device;
};

struct LateCase {
    const char* name;
    bool playing;
};

// Until the server is up the search keeps failing quietly and OpenAL
// Soft's own device plays; once it is, the next look moves every slot to
// the server: the playing ones play on there in real time at their rate
// and level, the stopped one stays loaded, and the device is let go.
// Nothing playing, the stream rests until a slot plays.
TEST_F(LateServerTest, EverySlotMovesToTheServerOnceItIsUp)
{
    const LateCase cases[] = {{"a row and the alarm playing", true}, {"nothing playing", false}};
    for (const LateCase& c : cases) {
        SCOPED_TRACE(c.name);
        server.Kill();
        ASSERT_TRUE(InitSoundOutput());
        ASSERT_FALSE(DesktopOutputStreams()) << "a stream without a server";
        const Bytes tone = WavImage(SineSamples(441, 44100, 44100, 16000.0), 1, 44100);
        const Bytes stereo = WavImage(SineSamples(882, 44100, 44100, 12000.0, 2, {1.0, 0.5}), 2, 44100);
        ASSERT_TRUE(LoadSlotFromMemory(ROW1, tone.data(), tone.size()));
        ASSERT_TRUE(LoadSlotFromMemory(ROW2, tone.data(), tone.size()));
        ASSERT_TRUE(LoadSlotFromMemory(ALARM_SLOT, stereo.data(), stereo.size()));
        SetSlotFrequency(ROW1, 88200);
        if (c.playing) {
            ASSERT_TRUE(PlaySlotLooped(ROW1, 60));
            ASSERT_TRUE(PlaySlotLooped(ALARM_SLOT, 100));
            // 44100 frames of two 32-bit channels a second.
            EXPECT_GT(GrowthOver(device, 500ms), 352800u / 4) << "the device does not play";
        }

        const auto until = std::chrono::steady_clock::now() + 1500ms;
        while (std::chrono::steady_clock::now() < until) {
            ASSERT_FALSE(MoveToLateSoundServer()) << "moved without a server";
            std::this_thread::sleep_for(50ms);
        }
        EXPECT_NE(ServerLinkState(), LinkState::Found);

        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(Within(3000ms, [] { return MoveToLateSoundServer(); })) << "not moved to the server";
        EXPECT_TRUE(DesktopOutputStreams());
        EXPECT_TRUE(Within(2000ms, [] { return ServerLinkState() == LinkState::Ready; }))
            << "still " << LinkStateName(ServerLinkState());
        EXPECT_EQ(ServerStreamsMade(), 1);
        EXPECT_FALSE(MoveToLateSoundServer());

        EXPECT_EQ(InspectSlot(ROW1)->playing, c.playing);
        EXPECT_EQ(InspectSlot(ROW1)->frequency, 88200);
        EXPECT_EQ(InspectSlot(ALARM_SLOT)->playing, c.playing);
        EXPECT_FALSE(InspectSlot(ROW2)->playing);
        if (!c.playing) {
            std::this_thread::sleep_for(300ms);
            EXPECT_EQ(RenderedOver(500ms), 0u) << "rendered while nothing played";
            ASSERT_TRUE(PlaySlotLooped(ROW2, 100));
        }
        // A newly started null sink may take a moment before it consumes in
        // real time.
        const std::uint64_t moved = ServerFramesRendered();
        EXPECT_TRUE(Within(3000ms, [&] { return ServerFramesRendered() > moved + 44100; }));
        EXPECT_GT(RenderedOver(1000ms), 44100u * 7 / 10);
        EXPECT_EQ(GrowthOver(device, 300ms), 0u) << "the device still plays";
        ShutdownSoundOutput();
    }
}

} // namespace
