/*
 * Passes the desktop volume calls straight through to the output's own.
 */
#include "sound/desktop_volume.h"

#include "output/desktop_output.h"

std::optional<double> DesktopVolume() { return DesktopOutputVolume(); }

void SetDesktopVolume(double volume) { SetDesktopOutputVolume(volume); }
