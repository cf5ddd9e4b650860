#pragma once

// Stops every sound and closes the output (when it was opened), leaves the
// session bus, then closes the windows, releases the pictures and fonts,
// and ends the toolkit session. Runs on the program's one thread.
void ShutDown();
