#include "output/server_stream.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <thread>

#include "output/server_kind.h"
#include "output/server_stream_state.h"
#include "output/stream_thread_priority.h"

namespace server_binding {

ServerLink server;

void Forget(pa_operation* operation)
{
    if (operation != nullptr) {
        pa_operation_unref(operation);
    }
}

} // namespace server_binding

using namespace server_binding;

namespace {

// The stream's latency, end to end (the server's own buffer included, which
// is what PA_STREAM_ADJUST_LATENCY makes the target mean), and the size in
// which the server asks for more. A change made while sounds play is
// rerendered into what the server holds, and the first sound after silence
// and the last stop flush it, so the length is never heard: it is a margin
// against the machine stopping every thread for a while (virtual machines
// do, for tens of milliseconds and now and then for hundreds), and PipeWire
// grants a stream less of the target than PulseAudio does. The server asks
// for more when it holds less than target - refill = 400 ms. Each refill
// wakes the stream's thread, and the server wakes it once more when it hands
// the refill's memory back; those wake-ups, not the mixing, are most of what
// playing costs, so refills are large. PulseAudio leaves its output
// (target - 2 x refill) / 2 = 100 ms; a refill so large that this came near
// zero would make the server wake thousands of times a second for every
// stream.
constexpr pa_usec_t TARGET_LATENCY_USEC = 600'000;
constexpr pa_usec_t REFILL_USEC = 200'000;
constexpr int RETRY_INTERVAL_MS = 1000;
// How long start-up waits for a server to answer before it takes the
// program to have none.
constexpr auto FIRST_ANSWER_WAIT = std::chrono::seconds(3);

void Apply(LinkHappening happening);

// Properties the desktop's sound settings show, and by which a server's
// policy (a role-based volume, a saved device) recognises the program.
pa_proplist* ProgramProperties()
{
    pa_proplist* props = pa_proplist_new();
    pa_proplist_sets(props, PA_PROP_APPLICATION_NAME, "Hushmere");
    pa_proplist_sets(props, PA_PROP_APPLICATION_ID, HUSHMERE_APP_ID);
    pa_proplist_sets(props, PA_PROP_APPLICATION_ICON_NAME, HUSHMERE_APP_ID);
    return props;
}

pa_proplist* StreamProperties()
{
    pa_proplist* props = ProgramProperties();
    pa_proplist_sets(props, PA_PROP_MEDIA_NAME, "Hushmere");
    pa_proplist_sets(props, PA_PROP_MEDIA_ROLE, "music");
    pa_proplist_sets(props, PA_PROP_MEDIA_ICON_NAME, HUSHMERE_APP_ID);
    // PipeWire mixes a stereo stream down to a mono output as left plus
    // right, which doubles a sound that both sides carry and clips it;
    // normalised, it takes their mean, as PulseAudio does. PulseAudio
    // ignores the property.
    pa_proplist_sets(props, "channelmix.normalize", "true");
    return props;
}

// The server asks for `requested` more bytes: render them straight into the
// library's own memory.
void OnWritable(pa_stream* stream, std::size_t requested, void*)
{
    if (!server.priorityAsked) {
        server.priorityAsked = true;
        RaiseThisThreadForStreaming();
    }

    const std::size_t frameBytes = pa_frame_size(&server.spec);
    while (requested >= frameBytes) {
        void* data = nullptr;
        std::size_t bytes = requested;
        if (pa_stream_begin_write(stream, &data, &bytes) < 0 || data == nullptr) {
            return;
        }
        const std::size_t frames = std::min(bytes, requested) / frameBytes;
        if (frames == 0) {
            pa_stream_cancel_write(stream);
            return;
        }
        server.mixer.render(static_cast<float*>(data), frames);
        server.framesRendered += frames;
        if (pa_stream_write(stream, data, frames * frameBytes, nullptr, 0, PA_SEEK_RELATIVE) < 0) {
            return;
        }
        requested -= frames * frameBytes;
    }
}

// Corked, the server stops taking sound; flushed, it drops what it holds:
// the last sound stops at once, and the silence rendered while idle is not
// played before the next sound.
void MatchCorkToIdle()
{
    if (server.stream == nullptr || pa_stream_get_state(server.stream) != PA_STREAM_READY ||
        server.streamCorked == server.idle) {
        return;
    }
    server.streamCorked = server.idle;
    if (server.idle) {
        Forget(pa_stream_cork(server.stream, 1, nullptr, nullptr));
        Forget(pa_stream_flush(server.stream, nullptr, nullptr));
    } else {
        Forget(pa_stream_flush(server.stream, nullptr, nullptr));
        Forget(pa_stream_cork(server.stream, 0, nullptr, nullptr));
    }
}

void OnStreamState(pa_stream* stream, void*)
{
    switch (pa_stream_get_state(stream)) {
    case PA_STREAM_READY:
        Apply(LinkHappening::StreamReady);
        MatchCorkToIdle();
        LearnStreamVolume();
        break;
    case PA_STREAM_FAILED:
    case PA_STREAM_TERMINATED:
        Apply(LinkHappening::StreamLost);
        break;
    default:
        break;
    }
}

void OnServerInfo(pa_context* context, const pa_server_info* info, void*)
{
    if (context == server.context && info != nullptr && info->server_name != nullptr) {
        server.readsByCycle = ServerTakesWholeCycles(info->server_name);
    }
}

void OnContextState(pa_context* context, void*)
{
    switch (pa_context_get_state(context)) {
    case PA_CONTEXT_READY:
        server.readsByCycle = false;
        Forget(pa_context_get_server_info(context, OnServerInfo, nullptr));
        Apply(LinkHappening::ServerAnswered);
        break;
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED:
        Apply(LinkHappening::ServerLost);
        break;
    default:
        break;
    }
}

void OnRetryDue(pa_mainloop_api*, pa_time_event*, const struct timeval*, void*)
{
    Apply(LinkHappening::RetryDue);
}

void DropStream()
{
    if (server.stream == nullptr) {
        return;
    }
    pa_stream_set_state_callback(server.stream, nullptr, nullptr);
    pa_stream_set_write_callback(server.stream, nullptr, nullptr);
    // A question the dropped stream had asked is never answered.
    server.rerenderAsked = false;
    DropStreamVolume();
    pa_stream_disconnect(server.stream);
    pa_stream_unref(server.stream);
    server.stream = nullptr;
}

void DropContext()
{
    if (server.context == nullptr) {
        return;
    }
    pa_context_set_state_callback(server.context, nullptr, nullptr);
    pa_context_set_subscribe_callback(server.context, nullptr, nullptr);
    pa_context_disconnect(server.context);
    pa_context_unref(server.context);
    server.context = nullptr;
}

void DisarmRetry()
{
    if (server.retryTimer != nullptr) {
        pa_threaded_mainloop_get_api(server.loop)->time_free(server.retryTimer);
        server.retryTimer = nullptr;
    }
}

void ArmRetry()
{
    DisarmRetry();
    struct timeval due {};
    pa_gettimeofday(&due);
    pa_timeval_add(&due, static_cast<pa_usec_t>(RETRY_INTERVAL_MS) * PA_USEC_PER_MSEC);
    server.retryTimer = pa_threaded_mainloop_get_api(server.loop)->time_new(
        pa_threaded_mainloop_get_api(server.loop), &due, OnRetryDue, nullptr);
}

// False when the library refuses at once; the caller reports the loss.
bool Connect()
{
    pa_proplist* props = ProgramProperties();
    server.context = pa_context_new_with_proplist(pa_threaded_mainloop_get_api(server.loop), "Hushmere", props);
    pa_proplist_free(props);
    if (server.context == nullptr) {
        return false;
    }
    pa_context_set_state_callback(server.context, OnContextState, nullptr);
    // No autospawn: a retry must never start a sound server of its own.
    return pa_context_connect(server.context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0;
}

bool CreateStream()
{
    FollowStreamVolume();
    pa_channel_map map;
    pa_channel_map_init_stereo(&map);
    pa_proplist* props = StreamProperties();
    server.stream = pa_stream_new_with_proplist(server.context, "Hushmere", &server.spec, &map, props);
    pa_proplist_free(props);
    if (server.stream == nullptr) {
        return false;
    }
    pa_stream_set_state_callback(server.stream, OnStreamState, nullptr);
    pa_stream_set_write_callback(server.stream, OnWritable, nullptr);

    pa_buffer_attr attr;
    attr.maxlength = static_cast<std::uint32_t>(-1);
    attr.tlength = static_cast<std::uint32_t>(pa_usec_to_bytes(TARGET_LATENCY_USEC, &server.spec));
    attr.prebuf = static_cast<std::uint32_t>(-1);
    attr.minreq = static_cast<std::uint32_t>(pa_usec_to_bytes(REFILL_USEC, &server.spec));
    attr.fragsize = static_cast<std::uint32_t>(-1);
    // No device and no PA_STREAM_DONT_MOVE: the server places the stream on
    // the default output, moves it when the user says so, and moves it to
    // another output when its own goes away.
    auto flags = static_cast<pa_stream_flags_t>(PA_STREAM_ADJUST_LATENCY);
    server.streamCorked = server.idle;
    if (server.streamCorked) {
        flags = static_cast<pa_stream_flags_t>(flags | PA_STREAM_START_CORKED);
    }
    return pa_stream_connect_playback(server.stream, nullptr, &attr, flags, nullptr, nullptr) >= 0;
}

void Carry(LinkAction action)
{
    switch (action) {
    case LinkAction::None:
        break;
    case LinkAction::CreateStream:
        if (!CreateStream()) {
            Apply(LinkHappening::StreamLost);
        }
        break;
    case LinkAction::DropAndRetryLater:
        DropStream();
        DropContext();
        ArmRetry();
        break;
    case LinkAction::Connect:
        if (!Connect()) {
            Apply(LinkHappening::ServerLost);
        }
        break;
    case LinkAction::DropAll:
        DropStream();
        DropContext();
        DisarmRetry();
        break;
    }
}

// Runs on the stream's thread, or on the event thread holding the lock.
void Apply(LinkHappening happening)
{
    const LinkStep step = NextLinkStep(server.state, happening);
    server.state = step.next;
    if (happening == LinkHappening::StreamReady && step.next == LinkState::Ready) {
        ++server.streamsMade;
    }
    Carry(step.action);
    // Start-up may be waiting for the first answer.
    pa_threaded_mainloop_signal(server.loop, 0);
}

// The state after the first attempt: Ready, or anything else once it has
// failed or the wait is over.
LinkState AwaitFirstAnswer()
{
    const auto deadline = std::chrono::steady_clock::now() + FIRST_ANSWER_WAIT;
    while (true) {
        {
            const LoopLock lock;
            if (server.state != LinkState::Connecting) {
                return server.state;
            }
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return LinkState::Connecting;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// Makes the loop and sets the link up in `first`, without starting the
// loop's thread: nothing else touches the server yet.
bool PrepareLink(StreamMixer mixer, int sampleRate, LinkState first)
{
    if (server.loop != nullptr || mixer.render == nullptr || mixer.rerenderAhead == nullptr || sampleRate <= 0) {
        return false;
    }
    server.loop = pa_threaded_mainloop_new();
    if (server.loop == nullptr) {
        return false;
    }
    server.mixer = mixer;
    server.spec.format = PA_SAMPLE_FLOAT32NE;
    server.spec.rate = static_cast<std::uint32_t>(sampleRate);
    server.spec.channels = CHANNELS;
    PrepareRerendering(server.spec);
    ForgetStreamVolume();
    server.idle = true;
    server.streamsMade = 0;
    server.framesRendered = 0;
    server.state = first;
    pa_threaded_mainloop_set_name(server.loop, "hushmere-sound");
    return true;
}

void AbandonLink()
{
    DisarmRetry();
    DropContext();
    pa_threaded_mainloop_free(server.loop);
    server = ServerLink{};
    ForgetStreamVolume();
}

} // namespace

bool StartServerStream(StreamMixer mixer, int sampleRate)
{
    if (!PrepareLink(mixer, sampleRate, LinkState::Connecting)) {
        return false;
    }
    if (!Connect() || pa_threaded_mainloop_start(server.loop) < 0) {
        AbandonLink();
        return false;
    }
    if (AwaitFirstAnswer() != LinkState::Ready) {
        StopServerStream();
        return false;
    }
    return true;
}

bool StartServerSearch(StreamMixer mixer, int sampleRate)
{
    // Called just after a server failed to answer: the first attempt waits
    // as a retry does.
    if (!PrepareLink(mixer, sampleRate, LinkState::SearchingLater)) {
        return false;
    }
    ArmRetry();
    if (server.retryTimer == nullptr || pa_threaded_mainloop_start(server.loop) < 0) {
        AbandonLink();
        return false;
    }
    return true;
}

void StreamToFoundServer()
{
    if (server.loop == nullptr) {
        return;
    }
    const LoopLock lock;
    Apply(LinkHappening::MixMoved);
}

void SetServerStreamIdle(bool idle)
{
    if (server.loop == nullptr) {
        return;
    }
    const LoopLock lock;
    server.idle = idle;
    // A stream still being set up is matched once it is ready.
    MatchCorkToIdle();
}

void StopServerStream()
{
    if (server.loop == nullptr) {
        return;
    }
    {
        const LoopLock lock;
        Apply(LinkHappening::StopAsked);
    }
    pa_threaded_mainloop_stop(server.loop);
    pa_threaded_mainloop_free(server.loop);
    server = ServerLink{};
    ForgetStreamVolume();
}

LinkState ServerLinkState()
{
    if (server.loop == nullptr) {
        return LinkState::Stopped;
    }
    const LoopLock lock;
    return server.state;
}

int ServerStreamsMade()
{
    if (server.loop == nullptr) {
        return 0;
    }
    const LoopLock lock;
    return server.streamsMade;
}

std::uint64_t ServerFramesRendered()
{
    if (server.loop == nullptr) {
        return 0;
    }
    const LoopLock lock;
    return server.framesRendered;
}
