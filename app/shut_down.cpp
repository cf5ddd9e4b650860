#include "app/shut_down.h"

#include "channels/sound_slots.h"
#include "toolkit/session.h"
#include "toolkit/session_bus.h"

void ShutDown()
{
    // Each does nothing for what was never opened or made.
    DisconnectSessionBus();
    ShutdownSoundOutput();
    ReleaseToolkit();
}
