/*
 * Puts the program into its start-up condition: the alarm, the rows' playing marks, the sleep
 * timer and the desktop session return to their start values, the embedded pictures are decoded
 * into their numbered places, the program icon is set, and the two numbered fonts are made.
 */
#include "app/start_up.h"

#include "app/desktop_session.h"
#include "app/sleep_timer_handlers.h"
#include "assets/assets.h"
#include "channels/channel_rows.h"
#include "clock/alarm.h"
#include "numbering/numbering.h"
#include "toolkit/fonts.h"
#include "toolkit/pictures.h"
#include "toolkit/windows.h"

void ResetProgramState()
{
    // Assigning a value-initialised AlarmState replaces every field at once, so no earlier setting
    // survives a reset.
    alarmState = AlarmState{};
    RowPlaying.fill(0);
    ResetSleepTimer();
    ResetDesktopSession();
}

void LoadEmbeddedPictures()
{
    LoadPicture(PICTURE_LOGO, EmbeddedPicture(Picture::Logo));
    LoadPicture(PICTURE_PLAYING, EmbeddedPicture(Picture::Playing));
    LoadPicture(PICTURE_STOP, EmbeddedPicture(Picture::Stop));
    LoadPicture(PICTURE_PLAY, EmbeddedPicture(Picture::Play));
    SetProgramIcon(EmbeddedPicture(Picture::ProgramIcon));
}

void CreateProgramFonts()
{
    CreateFont(NOTICE_FONT, u"Lucida Console", 9, FontWeight::Regular);
    CreateFont(CLOCK_FONT, u"Courier New", 24, FontWeight::Bold);
}
