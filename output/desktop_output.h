#pragma once

// The output InitSoundOutput opens. On a desktop with a sound server
// (PulseAudio, or PipeWire through its PulseAudio service) the program
// mixes its sounds itself, with OpenAL Soft on its loopback device, and
// hands the mix to one stream of its own on the server, which follows the
// user's choice of output and survives the server going away and coming
// back. Without a server, OpenAL Soft's own device plays instead (a sound
// card through ALSA); without either there is no output.
//
// Event thread only.

bool OpenDesktopOutput();

// Nothing plays: let the output rest, so that no audio thread wakes.
void SetDesktopOutputIdle(bool idle);

// The mix changed while something plays: on the server's stream, what it
// holds ahead is rendered again so that the change is heard soon.
void DesktopOutputChanged();

// The stream ends before the mixer closes; voices and buffers must be gone.
void CloseDesktopOutput();

// True while the mix goes through a stream on the sound server.
bool DesktopOutputStreams();
