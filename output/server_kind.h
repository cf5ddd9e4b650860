#pragma once

#include <string_view>

// Whether the sound server that names itself `serverName` takes a stream's
// sound a whole graph cycle at a time: PipeWire's PulseAudio service, which
// names itself "PulseAudio (on PipeWire ...)", does; PulseAudio takes what
// its output asks for. Only the name tells them apart.
bool ServerTakesWholeCycles(std::string_view serverName);
