#pragma once

#include "synth/loop_buffer.h"
#include "synth/random_source.h"

// Rain, as many drops falling at a random rate and of random sizes over a
// bed of distant ones: the hiss of countless far drops and their low roar on
// the ground, then the nearer drops, each heard alone: a strike on a leaf,
// a stone or a roof, some with a splash, some trapping a bubble that rings.
// How hard it rains drifts slowly. `heaviness` scales the number of drops
// and the roar (1 for steady rain). Adds into `loop`, wrapping at its end,
// with every filter settled over the loop's end first, so the rain loops
// without a seam.
void AddRainfall(LoopBuffer& loop, RandomSource& random, double heaviness);
