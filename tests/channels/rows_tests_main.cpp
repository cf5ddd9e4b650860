/*
 * Runs every test on Qt's offscreen platform, with the toolkit and a 48 kHz two-channel loopback
 * sound output started first and shut down after.
 */
#include <cstdlib>

#include <gtest/gtest.h>

#include "sound/loopback_sound_output.h"
#include "toolkit/display.h"

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    testing::InitGoogleTest(&argc, argv);
    if (!InitToolkit() || !InitLoopbackSoundOutput(48000, 2))
        return 1;
    const int result = RUN_ALL_TESTS();
    ShutdownSoundOutput();
    ReleaseToolkit();
    return result;
}
