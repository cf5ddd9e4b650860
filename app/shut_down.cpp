#include "app/shut_down.h"

#include "sound/sound_slots.h"
#include "toolkit/display.h"
#include "desktop/session_bus.h"

void ShutDown()
{
    // Each does nothing for what was never opened or made.
    DisconnectSessionBus();
    ShutdownSoundOutput();
    ReleaseToolkit();
}
