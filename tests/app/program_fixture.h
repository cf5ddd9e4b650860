#pragma once

#include <string_view>

#include "app/event_loop.h"
#include "app_fixture.h"
#include "channels/catalogue.h"
#include "channels/channel_rows.h"
#include "clock/alarm.h"
#include "sound/loopback_sound_output.h"
#include "toolkit/controls.h"

// Frames a second of the loopback output the program tests render.
inline constexpr int LOOPBACK_RATE = 48000;

// The main window on a loopback sound output, so that what the rows play can
// be rendered and measured; each event goes through the program's own
// handlers and the step after them, as in the loop.
class ProgramOnLoopbackTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        ASSERT_TRUE(InitLoopbackSoundOutput(LOOPBACK_RATE, 2));
    }

    // A test that fails halfway leaves no row playing and no alarm ringing
    // for the next one.
    void TearDown() override
    {
        for (int r = 1; r <= ROW_COUNT; ++r)
            StopPressed(r);
        if (alarmState.ringing)
            AlarmButtonPressed();
        ShutdownSoundOutput();
        MainWindowTest::TearDown();
    }

    static void Handle(const Event& event)
    {
        const LoopHandlers handlers = ProgramHandlers();
        RouteEvent(event, handlers);
        handlers.afterEvent(event);
    }

    static void Press(int control) { Handle({EventKind::ControlEvent, control}); }

    // Sets row R's list to the catalogue entry TEXT.
    static void Choose(int r, std::u16string_view text)
    {
        for (int i = 0; i < CATALOGUE_SIZE; ++i) {
            if (SoundCatalogue[i] == text)
                SetControlState(RowSelector(r), i);
        }
    }
};
