#include "app/shut_down.h"

#include "desktop/desktop_notification.h"
#include "desktop/session_bus.h"
#include "sound/sound_slots.h"
#include "toolkit/display.h"

void ShutDown()
{
    // Each does nothing for what was never opened or made. The sound goes
    // first, so that the close box silences at once; the alarm's
    // notification is withdrawn before its action could outlive the
    // program; leaving the bus sends nothing and waits for no one.
    ShutdownSoundOutput();
    DisconnectNotifications();
    DisconnectSessionBus();
    ReleaseToolkit();
}
