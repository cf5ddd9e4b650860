#pragma once

#include <cstdint>
#include <vector>

#include <pulse/pulseaudio.h>

#include "output/server_link.h"
#include "output/server_stream.h"

// What the stream's binding to the sound server shares between its files:
// server_stream.cpp makes, feeds, corks and remakes the stream,
// server_stream_rerender.cpp rerenders what the server holds ahead,
// server_stream_volume.cpp follows and sets the volume the server gives
// the stream. Nothing outside them includes this.
namespace server_binding {

constexpr int CHANNELS = 2;

struct ServerLink {
    pa_threaded_mainloop* loop = nullptr;
    // Everything below is guarded by the loop's lock once the loop runs;
    // the library's callbacks hold it while they run.
    pa_context* context = nullptr;
    pa_stream* stream = nullptr;
    pa_time_event* retryTimer = nullptr;
    LinkState state = LinkState::Stopped;
    StreamMixer mixer{};
    // Where a rerendering writes; sized once, before the loop runs.
    std::vector<float> rerendered;
    // A rerendering asked of the server and not yet answered.
    bool rerenderAsked = false;
    // The server takes the stream a graph cycle at a time (PipeWire).
    bool readsByCycle = false;
    int rerenders = 0;
    pa_sample_spec spec{};
    bool idle = true;
    // Whether the stream was last told to cork, which a stream still being
    // set up may not match `idle` yet.
    bool streamCorked = true;
    int streamsMade = 0;
    std::uint64_t framesRendered = 0;
    // Set by the stream's thread the first time it renders.
    bool priorityAsked = false;
    // The stream's number among the server's streams once it is ready, by
    // which its volume is read and set; PA_INVALID_INDEX before.
    std::uint32_t streamIndex = PA_INVALID_INDEX;
    // The stream's volume, each channel's, and whether it is muted, as the
    // server last told them; no channels until it has.
    pa_cvolume volume{};
    bool muted = false;
};

extern ServerLink server;

// Lets go of an operation whose outcome nobody waits for.
void Forget(pa_operation* operation);

// Holds the loop's lock: the event thread takes it before it touches
// `server` once the loop runs.
class LoopLock {
public:
    LoopLock() { pa_threaded_mainloop_lock(server.loop); }
    ~LoopLock() { pa_threaded_mainloop_unlock(server.loop); }
    LoopLock(const LoopLock&) = delete;
    LoopLock& operator=(const LoopLock&) = delete;
};

// Sizes the rerendering's buffer for a stream of `spec`; before the loop
// runs.
void PrepareRerendering(const pa_sample_spec& spec);

// The stream's volume (server_stream_volume.cpp), all with the loop's lock
// held. On a ready connection, before the stream is made: the server is to
// report changes of streams' volumes.
void FollowStreamVolume();
// The stream is ready: its volume is asked for.
void LearnStreamVolume();
// The stream is dropped: it has no volume to set until the next is ready,
// and the volume shown stays the last one the server told.
void DropStreamVolume();
// The link is made or closed: no volume is shown. Also before the loop
// runs.
void ForgetStreamVolume();

}  // namespace server_binding
