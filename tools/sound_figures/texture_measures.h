#pragma once

#include <array>
#include <span>
#include <vector>

// Figures that say what kind of texture a sound is, after McDermott and
// Simoncelli's account of what the ear takes a texture to be: its long-term
// spectrum, how eventful each band's envelope is, and how deeply its level
// moves over seconds. Samples are mono, nominally within [-1, 1].

// The third-octave bands, 25 Hz to 20 kHz by their nominal centres.
inline constexpr int THIRD_OCTAVE_BANDS = 30;
double ThirdOctaveCentre(int band);           // exact centre, 1000 * 2^(k/3)
const char* ThirdOctaveName(int band);        // nominal centre, "25" .. "20k"

// The bands whose envelopes are compared: 100-400, 400-1,600 and
// 1,600-6,400 Hz.
inline constexpr int ENVELOPE_BANDS = 3;
inline constexpr std::array<std::array<double, 2>, ENVELOPE_BANDS> ENVELOPE_BAND_EDGES = {{
    {100.0, 400.0},
    {400.0, 1600.0},
    {1600.0, 6400.0},
}};

struct TextureFigures {
    double seconds = 0;
    double rmsDb = 0;    // dBFS over every sample
    double peakDb = 0;   // dBFS of the largest |sample|
    // Each band's share of the power in 25 Hz - 20 kHz, in dB.
    std::array<double, THIRD_OCTAVE_BANDS> thirdOctaveDb{};
    // Kurtosis of each band's Hilbert envelope: about 3.2 for Gaussian
    // noise (a Rayleigh envelope), well above for a sound made of events.
    std::array<double, ENVELOPE_BANDS> envelopeKurtosis{};
    // The spread (standard deviation over mean) of the RMS levels of
    // successive half seconds: near 0 for a steady sound.
    double levelSpread = 0;
    // The largest correlation between the fine grain of the level (10 ms
    // levels in dB less their mean over a second) and itself shifted by 5 s
    // up to half the length, taken circularly when the sound is a loop:
    // near 1 when a stretch repeats inside the sound, small for like events
    // that are not the same.
    double largestRepeat = 0;
};

enum class Ends { Loop, Open };

// `rate` in hertz.
TextureFigures MeasureTexture(std::span<const float> samples, int rate, Ends ends);

// The mean absolute difference in dB between two third-octave spectra over
// 31.5 Hz - 16 kHz.
double SpectrumDistance(const TextureFigures& a, const TextureFigures& b);
