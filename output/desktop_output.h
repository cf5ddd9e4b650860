#pragma once

#include <optional>

// The output InitSoundOutput opens. On a desktop with a sound server
// (PulseAudio, or PipeWire through its PulseAudio service) the program
// mixes its sounds itself, with OpenAL Soft on its loopback device, and
// hands the mix to one stream of its own on the server, which follows the
// user's choice of output and survives the server going away and coming
// back. Without a server, OpenAL Soft's own device plays instead (a sound
// card through ALSA), and meanwhile the server is looked for about once a
// second, so that the program moves there when it comes up late (a login
// whose sound server starts after the program); without either there is no
// output.
//
// Event thread only.

bool OpenDesktopOutput();

// Nothing plays: let the output rest, so that no audio thread wakes.
void SetDesktopOutputIdle(bool idle);

// The mix changed while something plays: on the server's stream, what it
// holds ahead is rerendered so that the change is heard soon.
void RerenderDesktopOutputAhead();

// The volume the desktop's mixers give the server's stream (1.0 its
// 100 %), and a request for another; std::nullopt, and requests change
// nothing, while the mix plays elsewhere (OpenAL Soft's own device, at its
// full level) or has no stream yet.
std::optional<double> DesktopOutputVolume();
void SetDesktopOutputVolume(double volume);

// The stream ends before the mixer closes; voices and buffers must be gone.
void CloseDesktopOutput();

// True while the mix goes through a stream on the sound server.
bool DesktopOutputStreams();

// True while OpenAL Soft's own device plays and a sound server has answered
// the search: the sounds are to move there.
bool DesktopOutputFoundServer();

// The move, in three steps. First, with voices and buffers gone, OpenAL
// Soft's own device closes and the mix for the server's stream opens; true
// then. When the mix cannot be had, the device opens again (and false).
// Then the sounds are put on whichever is open, and last, on the mix, the
// stream is started.
bool SwitchDesktopOutputToServer();
void StreamDesktopOutputToServer();

// No more looking for a server: OpenAL Soft's own device plays on.
void EndDesktopOutputSearch();
