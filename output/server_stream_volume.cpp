#include <atomic>

#include "output/server_stream_state.h"
#include "output/stream_volume.h"

static_assert(SERVER_VOLUME_NORM == PA_VOLUME_NORM && SERVER_VOLUME_MAX == PA_VOLUME_MAX,
              "the volume's mapping uses the server's own scale");

namespace server_binding {
namespace {

// The volume to show, written on the stream's thread and read on the event
// thread without the loop's lock, which the stream's thread holds while it
// renders; below zero while there is none.
std::atomic<double> shownVolume{-1.0};

constexpr bool IsStreamChange(pa_subscription_event_type_t type)
{
    return (type & PA_SUBSCRIPTION_EVENT_FACILITY_MASK) == PA_SUBSCRIPTION_EVENT_SINK_INPUT &&
           (type & PA_SUBSCRIPTION_EVENT_TYPE_MASK) == PA_SUBSCRIPTION_EVENT_CHANGE;
}

// The server's answer about the stream: its volume and mute. A stream with
// no volume of its own (a passthrough stream) shows none.
void OnStreamInfo(pa_context* context, const pa_sink_input_info* info, int eol, void*)
{
    if (eol != 0 || info == nullptr || context != server.context || info->index != server.streamIndex ||
        info->has_volume == 0 || !pa_cvolume_valid(&info->volume)) {
        return;
    }
    server.volume = info->volume;
    server.muted = info->mute != 0;
    shownVolume.store(ShownStreamVolume(pa_cvolume_max(&server.volume), server.muted));
}

void AskStreamInfo()
{
    Forget(pa_context_get_sink_input_info(server.context, server.streamIndex, OnStreamInfo, nullptr));
}

// Any stream of the server's changed (a mixer moved a volume, a stream was
// corked or moved): only ours is asked about.
void OnServerChange(pa_context* context, pa_subscription_event_type_t type, std::uint32_t index, void*)
{
    if (context == server.context && server.streamIndex != PA_INVALID_INDEX && index == server.streamIndex &&
        IsStreamChange(type)) {
        AskStreamInfo();
    }
}

}  // namespace

void FollowStreamVolume()
{
    pa_context_set_subscribe_callback(server.context, OnServerChange, nullptr);
    Forget(pa_context_subscribe(server.context, PA_SUBSCRIPTION_MASK_SINK_INPUT, nullptr, nullptr));
}

void LearnStreamVolume()
{
    if (server.stream == nullptr) {
        return;
    }
    server.streamIndex = pa_stream_get_index(server.stream);
    pa_cvolume_init(&server.volume);
    server.muted = false;
    if (server.streamIndex != PA_INVALID_INDEX) {
        AskStreamInfo();
    }
}

void DropStreamVolume()
{
    server.streamIndex = PA_INVALID_INDEX;
    pa_cvolume_init(&server.volume);
    server.muted = false;
}

void ForgetStreamVolume()
{
    DropStreamVolume();
    shownVolume.store(-1.0);
}

}  // namespace server_binding

using namespace server_binding;

std::optional<double> ServerStreamVolume()
{
    const double volume = shownVolume.load();
    if (volume < 0.0) {
        return std::nullopt;
    }
    return volume;
}

void SetServerStreamVolume(double volume)
{
    if (server.loop == nullptr) {
        return;
    }
    const LoopLock lock;
    if (server.context == nullptr || server.streamIndex == PA_INVALID_INDEX) {
        return;
    }
    const bool known = pa_cvolume_valid(&server.volume) != 0;
    const std::optional<std::uint32_t> level =
        ServerLevelFor(volume, known ? pa_cvolume_max(&server.volume) : PA_VOLUME_NORM);
    if (!level) {
        return;
    }
    // The channels keep their balance, as a mixer's main slider keeps it.
    pa_cvolume wanted = server.volume;
    if (!known || pa_cvolume_max(&wanted) == PA_VOLUME_MUTED) {
        pa_cvolume_set(&wanted, known ? wanted.channels : CHANNELS, *level);
    } else {
        pa_cvolume_scale(&wanted, *level);
    }
    Forget(pa_context_set_sink_input_volume(server.context, server.streamIndex, &wanted, nullptr, nullptr));
    // Muted by a mixer: a volume asked for is to be heard.
    if (server.muted && *level != PA_VOLUME_MUTED) {
        Forget(pa_context_set_sink_input_mute(server.context, server.streamIndex, 0, nullptr, nullptr));
    }
}
