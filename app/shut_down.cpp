#include "app/shut_down.h"

#include "sound/sound_slots.h"
#include "toolkit/display.h"
#include "desktop/session_bus.h"

void ShutDown()
{
    // Each does nothing for what was never opened or made. The sound goes
    // first, so that the close box silences at once; leaving the bus sends
    // nothing and waits for no one.
    ShutdownSoundOutput();
    DisconnectSessionBus();
    ReleaseToolkit();
}
