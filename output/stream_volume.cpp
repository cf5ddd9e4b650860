/*
 * Maps between the server's integer volume scale and the linear volume shown, where
 * SERVER_VOLUME_NORM reads as 1.0.
 */
#include "output/stream_volume.h"

#include <algorithm>
#include <cmath>

double ShownStreamVolume(std::uint32_t loudest, bool muted)
{
    if (muted) {
        return 0.0;
    }
    return static_cast<double>(std::min(loudest, SERVER_VOLUME_MAX)) / SERVER_VOLUME_NORM;
}

std::optional<std::uint32_t> ServerLevelFor(double requested, std::uint32_t loudest)
{
    if (!std::isfinite(requested)) {
        return std::nullopt;
    }
    // At loudest 0x18000 the ceiling is 1.5, so a request of 2.0 gives 0x18000 rather than
    // 0x10000.
    const double ceiling = std::max(1.0, ShownStreamVolume(loudest, false));
    const double volume = std::clamp(requested, 0.0, ceiling);
    return static_cast<std::uint32_t>(std::lround(volume * SERVER_VOLUME_NORM));
}
