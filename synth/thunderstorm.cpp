#include "synth/generate_into_slot.h"
#include "synth/generators.h"
#include "synth/loop_level.h"
#include "synth/nature_sounds.h"
#include "synth/rainfall.h"
#include "synth/random_draws.h"
#include "synth/thunder.h"

namespace {

// A storm's rain falls harder than a steady rain.
constexpr double STORM_RAIN = 1.3;

}  // namespace

std::int32_t WriteThunderstorm(WavImage image, RandomSource& random)
{
    LoopBuffer loop(THUNDERSTORM_SAMPLES);
    if (!loop)
        return 0;
    AddRainfall(loop, random, STORM_RAIN);
    // The first strike is near enough to crack; the others may lie anywhere
    // within hearing.
    const std::vector<std::int32_t> times = ThunderTimes(random, loop.size());
    for (std::size_t i = 0; i < times.size(); ++i)
        AddThunderRoll(loop, random, times[i], i == 0 ? LogUniform(random, 1.0, 3.0) : LogUniform(random, 1.2, 6.0));
    return WriteLevelledLoop(image, loop, THUNDERSTORM_RMS_DB);
}

void GenerateThunderstorm(SlotNumber slot)
{
    GenerateIntoSlot(slot, [](WavImage image) { return WriteThunderstorm(image, SharedRandomSource()); });
}
