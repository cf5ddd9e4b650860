#pragma once

#include <cstdint>
#include <optional>

// The volume the desktop's sound server gives the program's stream, as the
// media controls show it: 1.0 is the server's 100 % (its "normal" volume,
// what pactl and the sound settings call 100 %), 0.0 silence, linear on
// the server's own scale so that 0.5 reads 50 % there. The server also
// lets a mixer raise a stream above 100 %; that is shown as it is. Nothing
// here touches the server, and any thread may call it.

// The server's 100 % (PA_VOLUME_NORM) and the most it takes
// (PA_VOLUME_MAX), checked against the client library where it is used.
constexpr std::uint32_t SERVER_VOLUME_NORM = 0x10000U;
constexpr std::uint32_t SERVER_VOLUME_MAX = 0x7fffffffU;

// The volume shown for a stream whose loudest channel is at `loudest` on
// the server's scale; a muted stream is silent, 0.0, whatever its level.
double ShownStreamVolume(std::uint32_t loudest, bool muted);

// The level on the server's scale for a volume `requested` by the desktop,
// the stream's loudest channel being at `loudest` now. Below zero is
// silence. Above 100 % a request is held to 100 %, or to the stream's own
// level when a mixer has already put it higher, so that asking for more
// never makes it quieter. Nothing (std::nullopt) for a value that is not a
// number or infinite.
std::optional<std::uint32_t> ServerLevelFor(double requested, std::uint32_t loudest);
