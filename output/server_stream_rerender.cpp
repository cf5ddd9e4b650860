#include <algorithm>

#include "output/server_stream_state.h"

namespace server_binding {
namespace {

// What a rerendering leaves as it is past the point the server last said it
// had reached: the time until the rewritten sound arrives there, and one
// more take of the server's, which may come in between and would cut the
// fade into the rewritten sound short (it would end on a step, a click).
// PipeWire's service takes a whole graph cycle at once, up to 2048 frames
// at 48 kHz by default; PulseAudio takes what its output asks for, which
// for a sink of fixed latency is that latency. A hardware sink asks in
// pieces of its own and is rewound by PulseAudio when a rewritten sound
// comes late, so there the allowance is held to 25 ms.
constexpr pa_usec_t RERENDER_MARGIN_USEC = 10'000;
constexpr pa_usec_t GRAPH_CYCLE_USEC = 42'667;
constexpr pa_usec_t SINK_TAKE_MAX_USEC = 25'000;
// The most a rerendering writes: more than the stream's target holds.
constexpr std::size_t RERENDER_FRAMES_MAX = 44100;

// The server's answer: how much it holds that it has not played. All but
// the margin is rerendered and written over, at the place in the stream it
// was written to before.
void OnRerenderTiming(pa_stream* stream, int success, void*)
{
    server.rerenderAsked = false;
    if (success == 0 || stream != server.stream || server.streamCorked) {
        return;
    }
    const pa_timing_info* timing = pa_stream_get_timing_info(stream);
    if (timing == nullptr || timing->write_index_corrupt != 0 || timing->read_index_corrupt != 0 ||
        timing->write_index <= timing->read_index) {
        return;
    }
    const std::size_t frameBytes = pa_frame_size(&server.spec);
    const auto held = static_cast<std::size_t>(timing->write_index - timing->read_index) / frameBytes;
    const pa_usec_t take =
        server.readsByCycle ? GRAPH_CYCLE_USEC : std::min(timing->configured_sink_usec, SINK_TAKE_MAX_USEC);
    const pa_usec_t marginUsec = RERENDER_MARGIN_USEC + take;
    const std::size_t margin = pa_usec_to_bytes(marginUsec, &server.spec) / frameBytes;
    if (held <= margin) {
        return;
    }
    const std::size_t within = std::min(held - margin, server.rerendered.size() / CHANNELS);
    const std::size_t frames = server.mixer.rerenderAhead(server.rerendered.data(), within);
    if (frames == 0) {
        return;
    }
    // An absolute place: the server then counts the rewritten bytes as the
    // client does, and a relative seek back would leave its buffer short.
    const auto bytes = static_cast<std::int64_t>(frames * frameBytes);
    if (pa_stream_write(stream, server.rerendered.data(), static_cast<std::size_t>(bytes), nullptr,
                        timing->write_index - bytes, PA_SEEK_ABSOLUTE) == 0) {
        ++server.rerenders;
    }
}

}  // namespace

void PrepareRerendering(const pa_sample_spec& spec)
{
    server.rerendered.assign(RERENDER_FRAMES_MAX * spec.channels, 0.0f);
    server.rerenderAsked = false;
}

}  // namespace server_binding

using namespace server_binding;

void RerenderServerStreamAhead()
{
    if (server.loop == nullptr) {
        return;
    }
    const LoopLock lock;
    // One question at a time: the answer to one already asked comes after
    // this change, and what it rerenders holds it.
    if (server.rerenderAsked || server.stream == nullptr || server.streamCorked ||
        pa_stream_get_state(server.stream) != PA_STREAM_READY) {
        return;
    }
    pa_operation* asked = pa_stream_update_timing_info(server.stream, OnRerenderTiming, nullptr);
    if (asked != nullptr) {
        server.rerenderAsked = true;
        pa_operation_unref(asked);
    }
}

int ServerStreamRerenders()
{
    if (server.loop == nullptr) {
        return 0;
    }
    const LoopLock lock;
    return server.rerenders;
}
