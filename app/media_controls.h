#pragma once

// The desktop's media controls (media keys, the lock screen, headphone
// buttons) act on the channel rows only, through the rows' own play and
// stop handlers, and on the one volume the desktop gives the program's
// sound; a ringing alarm is silenced only by its own button. Every
// function runs on the program's one thread, from the event loop.

// Handles one MediaRequest (its number) except Quit, which ends the loop:
// Pause stops the playing rows and remembers them, Play starts the
// remembered rows again from their start, PlayPause does whichever fits,
// Stop stops every row and forgets, Raise brings the main window up,
// Volume asks the sound server for the volume the desktop set. The
// event queue folds requests that pile up into one by what they do to
// playing, paused and stopped (CombinePlaybackRequests), so each of these
// must lead those three states where that function's comment says.
void MediaRequested(int request);
