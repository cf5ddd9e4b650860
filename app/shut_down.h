#pragma once

// Stops every sound and closes the output (when it was opened), leaves the
// session bus, then closes the windows, releases the pictures and fonts,
// and closes the connection to the display. Runs on the program's one thread.
void ShutDown();
