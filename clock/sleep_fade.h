#pragma once

// How the rows' sound fades out before the sleep timer ends, and how it
// comes back when the fade is cut short. Pure functions of time; any
// thread.

// The level (a linear gain, 1 full, 0 silent) at `along`, the share of the
// fade gone by, 0 at its start and 1 at its end; 1 before, 0 after. Even to
// the ear: the level falls by the same number of decibels every second
// (an amplitude that falls in a straight line sounds loud for most of the
// fade and then drops), 60 dB over nine tenths of the fade, and reaches
// silence exactly at the end. It is 10^(-3 along), the straight fall in
// decibels, less the 10^-3 it would still have at the end, scaled back to
// 1 at the start; the shift bends the last tenth, already 60 dB down, to
// nothing without a corner. Over a fade of five minutes the level moves by
// at most 0.04 dB in 100 ms down to -60 dB, 0.6 dB down to -90 dB.
double SleepFadeGain(double along);

// The level while it comes back to full after a fade was cut short, from
// the level `from` it stood at: evenly in decibels at `along` (0 to 1) of
// the way, starting no lower than 60 dB down, since anything below is
// inaudible and would only delay the sound coming back.
double SleepReturnGain(double from, double along);
