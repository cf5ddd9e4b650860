#include "app/shut_down.h"

#include "channels/sound_slots.h"
#include "toolkit/desktop_notification.h"
#include "toolkit/session.h"
#include "toolkit/session_bus.h"

void ShutDown()
{
    // Each does nothing for what was never opened or made. The notification
    // goes first, and without waiting: its action would outlive the program.
    DisconnectNotifications();
    DisconnectSessionBus();
    ShutdownSoundOutput();
    ReleaseToolkit();
}
