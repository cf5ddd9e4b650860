#include "app/hushmere.h"

#include <string>

#include "app/event_loop.h"
#include "app/main_window.h"
#include "app/shut_down.h"
#include "app/start_up.h"
#include "assets/assets.h"
#include "desktop/desktop_notification.h"
#include "desktop/session_bus.h"
#include "numbering/numbering.h"
#include "sound/sound_slots.h"
#include "toolkit/display.h"
#include "toolkit/message_box.h"

int RunHushmere()
{
    // No display: nothing to show and nothing to release.
    if (!InitToolkit())
        return 0;
    NameDesktopEntry(std::string(ApplicationId()));
    ResetProgramState();
    LoadEmbeddedPictures();
    CreateProgramFonts();
    if (!BuildMainWindow()) {
        ShutDown();
        return 0;
    }
    // The complete window stays on screen under the box until the end.
    if (!InitSoundOutput()) {
        ShowMessageBox(MAIN_WINDOW, u"Error", u"No sound available", MessageIcon::Error);
        ShutDown();
        return 0;
    }
    // Without a session bus the program runs the same, without media
    // controls, without keeping the machine awake and without notifications.
    ConnectSessionBus(MediaPlayerIdentity{"hushmere", u"Hushmere", std::string(ApplicationId())});
    ConnectNotifications();
    RunEventLoop(ProgramHandlers());
    ShutDown();
    return 0;
}
