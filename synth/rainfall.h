#pragma once

#include "synth/loop_buffer.h"
#include "synth/random_source.h"

// Rain, as many drops falling at a random rate and of random sizes over a
// bed of distant ones: the hiss of countless far drops and their thud on
// the ground, the patter of small drops near by, and the drops close enough
// to be heard each as a thing, a splat and now and then a ring, some
// trapping a bubble in a puddle. How hard it rains drifts slowly.
// `heaviness` (1 for steady rain) scales the bed and the number of close
// drops; heavier rain drowns the patter in the bed, so fewer small drops
// are heard one by one. Adds into `loop`, wrapping at its end, with every filter settled over
// the loop's end first, so the rain loops without a seam. On the thread that
// owns the source and the loop.
void AddRainfall(LoopBuffer& loop, RandomSource& random, double heaviness);
