#pragma once

#include <array>
#include <string_view>

#include "sound/sound_slots.h"

// The sounds a channel row can play, in menu order. The display names are
// the keys by which a selector's text is turned into a sound; a computed
// sound's name begins with "Generate ". Every count of the sounds follows
// from this list.
inline constexpr auto SoundCatalogue = std::to_array<std::u16string_view>({
    u"Generate Brown Noise",
    u"Generate Brown Noise (Bassy)",
    u"Generate Brownish/White Noise",
    u"Generate Absolute Random White Noise",
    u"Generate 440Hz Sine Wave",
    u"Generate 432Hz Sine Wave",
    u"Generate 46Hz Sine Wave",
    u"Clock Ticking",
    u"Clock Ticking Fast",
    u"CRT TV Static",
    u"Low Static",
    u"Static",
    u"Gentle Static",
    u"Industrial Fan",
    u"Fast Steel Fan",
    u"Waterfallish Static",
    u"Space Noise",
    u"Everyone Shut Up",
    u"Space Breeze",
    u"NEAT Reminder (30 seconds)",
    u"NEAT Reminder (1 minute)",
    u"NEAT Reminder (2 minutes)",
    u"NEAT Reminder (5 minutes)",
    u"Generate Rain",
    u"Generate Thunderstorm",
    u"Generate Fountain",
    u"Generate Wind",
    u"Generate Fireplace",
});
inline constexpr int CATALOGUE_SIZE = static_cast<int>(SoundCatalogue.size());

// Loads the sound whose display name equals `text` (the whole text, case and
// blanks included) into `slot`: a recording is decoded, a computed sound is
// generated afresh. A text that names no sound loads nothing and leaves the
// slot as it was.
void LoadCatalogueSound(SlotNumber slot, std::u16string_view text);
