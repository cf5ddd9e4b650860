/*
 * Turns a selector's text into a sound loaded into a slot. LOOKUP_ORDER pairs each menu name with
 * either an embedded recording or a generator function. A compile-time check ties that table to
 * SoundCatalogue. LoadCatalogueSound walks the table for an exact name match: a recording is
 * fetched as an embedded block and loaded from memory, while a generator fills the slot itself.
 */
#include "channels/catalogue.h"

#include "assets/assets.h"
#include "synth/generators.h"

namespace {

using Generator = void (*)(SlotNumber);

// A catalogue sound is either an embedded recording or a generator.
struct CatalogueSound {
    // Compared whole with the selector's text, and it must equal one SoundCatalogue entry.
    std::u16string_view name;
    // Read only when generate is null.
    Recording recording;
    Generator generate;  // nullptr for a recording
};

// A null generator is what LoadCatalogueSound tests to choose loading from memory.
constexpr CatalogueSound Recorded(std::u16string_view name, Recording recording)
{
    return {name, recording, nullptr};
}

// With generate set, LoadCatalogueSound never reads the recording field. The table's captureless
// lambdas convert to this plain function pointer.
constexpr CatalogueSound Generated(std::u16string_view name, Generator generate)
{
    return {name, Recording::Alarm, generate};
}

// The order in which a text is compared with the names; the first equal name
// wins. Whole-text equality makes the order matter only for speed.
constexpr CatalogueSound LOOKUP_ORDER[] = {
    Recorded(u"Clock Ticking", Recording::ClockTicking),
    Recorded(u"Clock Ticking Fast", Recording::ClockTickingFast),
    Recorded(u"Low Static", Recording::LowStatic),
    Recorded(u"Industrial Fan", Recording::IndustrialFan),
    Recorded(u"CRT TV Static", Recording::CrtTvStatic),
    Recorded(u"Waterfallish Static", Recording::WaterfallishStatic),
    Recorded(u"Space Noise", Recording::SpaceNoise),
    Recorded(u"Everyone Shut Up", Recording::EveryoneShutUp),
    Recorded(u"Fast Steel Fan", Recording::FastSteelFan),
    Recorded(u"Space Breeze", Recording::SpaceBreeze),
    Recorded(u"Static", Recording::Static),
    Recorded(u"Gentle Static", Recording::GentleStatic),
    Recorded(u"NEAT Reminder (30 seconds)", Recording::NeatReminder30Seconds),
    Recorded(u"NEAT Reminder (1 minute)", Recording::NeatReminder1Minute),
    Recorded(u"NEAT Reminder (2 minutes)", Recording::NeatReminder2Minutes),
    Recorded(u"NEAT Reminder (5 minutes)", Recording::NeatReminder5Minutes),
    Generated(u"Generate 46Hz Sine Wave", [](SlotNumber slot) { GenerateSineTone(46, slot); }),
    Generated(u"Generate 440Hz Sine Wave", [](SlotNumber slot) { GenerateSineTone(440, slot); }),
    Generated(u"Generate 432Hz Sine Wave", [](SlotNumber slot) { GenerateSineTone(432, slot); }),
    Generated(u"Generate Absolute Random White Noise", GenerateWhiteNoise),
    Generated(u"Generate Brownish/White Noise", GenerateBrownishNoise),
    Generated(u"Generate Brown Noise (Bassy)", [](SlotNumber slot) { GenerateBrownNoise(BROWN_NOISE_BASSY, slot); }),
    Generated(u"Generate Brown Noise", [](SlotNumber slot) { GenerateBrownNoise(BROWN_NOISE_PLAIN, slot); }),
    Generated(u"Generate Rain", GenerateRain),
    Generated(u"Generate Thunderstorm", GenerateThunderstorm),
    Generated(u"Generate Fountain", GenerateFountain),
    Generated(u"Generate Wind", GenerateWind),
    Generated(u"Generate Fireplace", GenerateFireplace),
};

// Every name of the menu is looked up, once: the two lists hold the same
// names.
consteval bool EveryNameLookedUpOnce()
{
    // Sizes are compared first, so an extra entry with a name of its own fails even though every
    // menu name is found; both lists hold 28 names.
    if (std::size(LOOKUP_ORDER) != SoundCatalogue.size())
        return false;
    for (const std::u16string_view name : SoundCatalogue) {
        // Counts instead of stopping at the first hit, so a name listed twice in LOOKUP_ORDER
        // gives 2 and fails.
        int found = 0;
        for (const CatalogueSound& sound : LOOKUP_ORDER)
            found += sound.name == name;
        if (found != 1)
            return false;
    }
    return true;
}
// A menu name added without a table entry stops the build.
static_assert(EveryNameLookedUpOnce());

}  // namespace

void LoadCatalogueSound(SlotNumber slot, std::u16string_view text)
{
    for (const CatalogueSound& sound : LOOKUP_ORDER) {
        // An exact comparison: a text differing in case or blanks matches nothing, and the loop
        // ends without touching the slot.
        if (text != sound.name)
            continue;
        if (sound.generate) {
            sound.generate(slot);
        } else {
            // The embedded block is passed by pointer and size to LoadSlotFromMemory, which fills
            // the slot.
            const EmbeddedBlock block = EmbeddedRecording(sound.recording);
            LoadSlotFromMemory(slot, block.data(), block.size());
        }
        // Stops at the first match, which the compile-time check makes the only one.
        return;
    }
}
