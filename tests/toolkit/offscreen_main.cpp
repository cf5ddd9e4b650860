// Entry point of the window tests: one display connection on Qt's offscreen
// platform, so that no test ever reaches a real display.
#include <gtest/gtest.h>

#include <cstdlib>

#include "toolkit/display.h"

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    testing::InitGoogleTest(&argc, argv);
    if (!InitToolkit())
        return 1;
    const int result = RUN_ALL_TESTS();
    ReleaseToolkit();
    return result;
}
