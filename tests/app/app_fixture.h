#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "../toolkit/drain_events.h"
#include "app/main_window.h"
#include "app/start_up.h"
#include "clock/time_text.h"
#include "numbering/numbering.h"
#include "toolkit/display.h"
#include "toolkit/events.h"
#include "toolkit/windows.h"

// The main window as start-up builds it, with the wall clock held at
// 07:05:09 so that the clock label's first text is known.
class MainWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(InitToolkit());
        SetWallClock([] { return LocalTime{7, 5, 9}; });
        ResetProgramState();
        LoadEmbeddedPictures();
        CreateProgramFonts();
        ASSERT_TRUE(BuildMainWindow());
    }

    void TearDown() override
    {
        CloseWindow(HELP_WINDOW);
        CloseWindow(MAIN_WINDOW);
        SetWallClock(nullptr);
        DrainEvents();
    }
};
