#pragma once

#include <string>

#include "toolkit/events.h"

// What a screen reader user hears after pressing a row's Play or Stop
// button or the alarm button: the state the press left, in a word or two.
// The buttons' pictures and the alarm's caption show it on screen; a screen
// reader would otherwise say only the key that was pressed. Changes made
// through the desktop's media controls are not spoken, as the desktop shows
// those itself, and the ringing alarm is told by the desktop session.
// Everything runs on the program's one thread.

// Runs after the loop has handled `event`.
void SpeakUserChange(const Event& event);

// What a press of `control` is followed by, from the state it left:
// "Playing" or "Stopped" for a row's buttons, "Alarm on, 06:30" or
// "Alarm off" for the alarm button; empty for any other control.
std::u16string SpokenChange(int control);
