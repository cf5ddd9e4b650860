#pragma once

#include <optional>

// The one volume the desktop gives the program's whole sound: the volume
// of its stream on the sound server, which the desktop's sound settings
// show beside the program's name and the server restores at the next
// start. It stands after everything the program mixes (every row's volume,
// the alarm), and the program keeps nothing of it: the server is the one
// place it lives. Program's thread only.

// 1.0 is the server's 100 %, 0.0 silence (also while muted); more than
// 1.0 when a mixer put it higher. std::nullopt while the sound plays
// without a server (OpenAL Soft's own device, at its full level), or the
// stream is not yet made. It shows a mixer's change within a moment.
std::optional<double> DesktopVolume();

// Asks the server for another volume, from 0.0 to 1.0 (values outside are
// held to that range, but a stream a mixer put above 100 % is not made
// quieter by asking for more). DesktopVolume shows it once the server has
// made the change. Nothing happens without a stream.
void SetDesktopVolume(double volume);
