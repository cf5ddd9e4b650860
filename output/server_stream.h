#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "output/server_link.h"

// The program's one playback stream on the desktop's sound server
// (PulseAudio, or PipeWire through its PulseAudio service), fed by the
// program's own mixer. The stream is stereo at the mix's rate, carries the
// program's name, icon, desktop entry and the media role "music" in its own
// property list, and is bound to no device: it follows the default output
// and the user's moves. When the server goes away or kills the stream, the
// link drops it and tries again about once a second; the mixer keeps its
// state meanwhile, so everything that played goes on when the server is
// back.
//
// The stream's thread is the client library's own; it is the only thread
// that calls the renderer. The functions here are for the event thread;
// none blocks for more than a moment, except StartServerStream, which waits
// for the server's first answer.

// What feeds the stream; both run on the stream's thread only.
struct StreamMixer {
    // Fills `frames` interleaved stereo 32-bit float frames with the mix.
    void (*render)(float* out, std::size_t frames);
    // Rerenders the newest frames, from at most `within` frames back,
    // as the mix sounds now: returns how many frames it wrote into `out`,
    // the last of them being the last rendered, or 0.
    std::size_t (*rerenderAhead)(float* out, std::size_t within);
};

// Connects and sets up the stream, corked until SetServerStreamIdle(false).
// True once the stream takes sound; false, with nothing left running, when
// no server answers within a few seconds.
bool StartServerStream(StreamMixer mixer, int sampleRate);

// Looks for a sound server for a mix that plays elsewhere meanwhile
// (OpenAL Soft's own device): no stream is made, but about once a second a
// connection is tried, and the first server to answer is held, the link
// Found, until StreamToFoundServer. The thread sleeps between attempts.
// False, with nothing left running, when the client library fails.
bool StartServerSearch(StreamMixer mixer, int sampleRate);

// The mix that `mixer` renders is ready for the server: the stream is made
// on the server the search found or, should that have gone meanwhile, on
// the next one to answer; from then on the link keeps it as after
// StartServerStream. Set the stream's idleness first: the stream starts
// as it says.
void StreamToFoundServer();

// Idle: the stream is corked and what it still holds dropped, so that the
// server's and the program's audio threads sleep and a stop is heard at
// once. Awake: whatever was held while idle is dropped and the stream
// plays what the mixer renders from now on.
void SetServerStreamIdle(bool idle);

// The mix changed while the stream plays: what the server holds but has
// not yet played is rerendered and written over, so that the change is
// heard after the server's own latency rather than after the whole buffer.
// Returns at once; the stream's thread asks the server where it stands and
// does the rest.
void RerenderServerStreamAhead();

// The volume the server gives the stream, which the desktop's mixers set
// (stream_volume.h says how it reads): what the server last said of the
// stream, or of the one before while the link waits to make the next;
// std::nullopt while no stream has been made. It follows the server within
// a moment of a change. Any thread; it never waits for the stream's thread.
std::optional<double> ServerStreamVolume();

// Asks the server for `volume` on the stream (held as ServerLevelFor
// says); a muted stream is unmuted for a volume above silence. Nothing
// happens while there is no ready stream: the server's own volume for the
// next one stands. ServerStreamVolume shows the change once the server
// has made it.
void SetServerStreamVolume(double volume);

// Closes the stream (or ends the search) and the connection and ends the
// stream's thread; the renderer is not called after this returns.
void StopServerStream();

// For tests and measurements.
LinkState ServerLinkState();
// How many times a stream became ready since StartServerStream.
int ServerStreamsMade();
// How many times the stream's unplayed sound was rerendered and written
// over since StartServerStream.
int ServerStreamRerenders();
// Frames rendered for the server since StartServerStream.
std::uint64_t ServerFramesRendered();
