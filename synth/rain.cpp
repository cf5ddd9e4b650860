/*
 * Fills a RAIN_SAMPLES loop with steady rainfall at heaviness 1, levels it to RAIN_RMS_DB, and
 * writes it into a slot using the shared random source.
 */
#include "synth/generate_into_slot.h"
#include "synth/generators.h"
#include "synth/loop_level.h"
#include "synth/nature_sounds.h"
#include "synth/rainfall.h"

std::int32_t WriteRain(WavImage image, RandomSource& random)
{
    LoopBuffer loop(RAIN_SAMPLES);
    // If the buffer tests false, nothing is written and 0 is returned.
    if (!loop)
        return 0;
    AddRainfall(loop, random, 1.0);
    return WriteLevelledLoop(image, loop, RAIN_RMS_DB);
}

void GenerateRain(SlotNumber slot)
{
    GenerateIntoSlot(slot, [](WavImage image) { return WriteRain(image, SharedRandomSource()); });
}
