#pragma once

#include <cstdint>
#include <vector>

#include <pulse/pulseaudio.h>

#include "output/server_link.h"
#include "output/server_stream.h"

// What the stream's binding to the sound server shares between its two
// files: server_stream.cpp makes, feeds, corks and remakes the stream,
// server_stream_rerender.cpp rerenders what the server holds ahead. Nothing
// outside them includes this.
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

}  // namespace server_binding
