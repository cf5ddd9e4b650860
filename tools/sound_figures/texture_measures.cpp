/*
 * Measures a mono sound's texture from its samples and returns the figures as a TextureFigures.
 * MeasureTexture first computes the whole-sound RMS and peak levels. It then takes one zero-padded
 * transform and shares it between the third-octave spectrum and the band-envelope kurtosis. Two
 * time-domain measures follow: the spread of half-second levels and the strongest self-repeat of
 * the 10 ms level grain. Ends only changes how LargestRepeat treats the sound's ends.
 * SpectrumDistance compares the spectra of two measured sounds.
 */
#include "texture_measures.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>

#include "fft.h"

namespace {

// Indexed by band number, the same numbering that ThirdOctaveCentre uses.
constexpr const char* BAND_NAMES[THIRD_OCTAVE_BANDS] = {
    "25",  "31.5", "40",   "50",   "63",   "80",   "100", "125", "160", "200",
    "250", "315",  "400",  "500",  "630",  "800",  "1k",  "1.25k", "1.6k", "2k",
    "2.5k", "3.15k", "4k", "5k",   "6.3k", "8k",   "10k", "12.5k", "16k", "20k",
};
// 25 Hz is 16 third octaves below 1 kHz.
constexpr int LOWEST_BAND_STEP = -16;

// Silence maps to minus infinity rather than to a log10 error.
double Decibels(double power)
{
    return power > 0 ? 10.0 * std::log10(power) : -std::numeric_limits<double>::infinity();
}

using Spectrum = std::vector<std::complex<double>>;

Spectrum Transform(std::span<const float> samples)
{
    // The transform has PowerOfTwoAtLeast(samples.size()) points, and every point past the last
    // sample stays zero.
    Spectrum x(PowerOfTwoAtLeast(samples.size()));
    for (std::size_t i = 0; i < samples.size(); ++i)
        x[i] = samples[i];
    Fft(x);
    return x;
}

// Gives the nearest bin, for example 1000 Hz at 48000 Hz over 65536 points gives 1365.33, which
// rounds to 1365. Clamping to length/2 keeps indices at or below the Nyquist bin.
std::size_t Bin(double hz, int rate, std::size_t length)
{
    const double bin = hz * static_cast<double>(length) / rate;
    return std::min(length / 2, static_cast<std::size_t>(std::llround(bin)));
}

std::array<double, THIRD_OCTAVE_BANDS> ThirdOctaves(const Spectrum& x, int rate)
{
    std::array<double, THIRD_OCTAVE_BANDS> power{};
    const std::size_t m = x.size();
    double total = 0;
    for (int b = 0; b < THIRD_OCTAVE_BANDS; ++b) {
        const double centre = ThirdOctaveCentre(b);
        // Each edge lies a sixth of an octave from the centre, so one band's upper edge equals the
        // next band's lower edge and no bin is counted twice. Bands above Nyquist collapse to an
        // empty range.
        const std::size_t from = Bin(centre * std::pow(2.0, -1.0 / 6), rate, m);
        const std::size_t to = Bin(centre * std::pow(2.0, 1.0 / 6), rate, m);
        for (std::size_t k = from; k < to; ++k)
            power[b] += std::norm(x[k]);
        total += power[b];
    }
    // Each band becomes its share of the summed power, so every value is at most 0 dB.
    for (double& p : power)
        p = Decibels(p / total);
    return power;
}

// Population kurtosis m4/m2². For {0, 2}: mean 1, m2 = 1, m4 = 1, giving 1. Constant values give
// 0.
double Kurtosis(std::span<const double> values)
{
    double mean = 0;
    for (double v : values)
        mean += v;
    mean /= static_cast<double>(values.size());
    double m2 = 0, m4 = 0;
    for (double v : values) {
        const double d = (v - mean) * (v - mean);
        m2 += d;
        m4 += d * d;
    }
    m2 /= static_cast<double>(values.size());
    m4 /= static_cast<double>(values.size());
    return m2 > 0 ? m4 / (m2 * m2) : 0.0;
}

// The kurtosis of the Hilbert envelope of the band [low, high) of the sound
// whose transform is `x` and which is `length` samples long: the magnitude
// of the band's analytic signal. The magnitude does not change when the
// band is moved down to 0 Hz, so the analytic signal is formed there, at a
// rate of twice the band's width rather than the sound's: far fewer points
// to transform back, and the same spread of values.
double EnvelopeKurtosis(const Spectrum& x, std::size_t length, int rate, double low, double high)
{
    const std::size_t m = x.size();
    // Bin 0 is left out, so DC never enters the envelope.
    const std::size_t from = std::max<std::size_t>(1, Bin(low, rate, m));
    const std::size_t to = Bin(high, rate, m);
    // For 300 band bins, 600 rounds up to 1024. The upper half stays zero, so only positive
    // frequencies go back, which forms the analytic signal; the factor 2 restores the one-sided
    // amplitude.
    const std::size_t size = PowerOfTwoAtLeast(2 * (to - from));
    Spectrum band(size);
    for (std::size_t k = from; k < to; ++k)
        band[k - from] = 2.0 * x[k];
    InverseFft(band);
    // Keeps only the points that cover the real samples and drops the stretch that came from zero
    // padding.
    const std::size_t count = length * size / m;
    std::vector<double> envelope(count);
    // Kurtosis is unchanged by a constant factor, so this scale affects only the envelope's units,
    // not the result.
    const double scale = static_cast<double>(size) / static_cast<double>(m);
    for (std::size_t i = 0; i < count; ++i)
        envelope[i] = std::abs(band[i]) * scale;
    return Kurtosis(envelope);
}

std::vector<double> FrameLevels(std::span<const float> samples, std::size_t frame)
{
    std::vector<double> levels;
    // Only whole frames are measured, so a trailing partial frame is dropped.
    for (std::size_t start = 0; start + frame <= samples.size(); start += frame) {
        double sum = 0;
        for (std::size_t i = start; i < start + frame; ++i)
            sum += static_cast<double>(samples[i]) * samples[i];
        levels.push_back(std::sqrt(sum / static_cast<double>(frame)));
    }
    return levels;
}

// Standard deviation over mean; empty input or a zero mean gives 0.
double Spread(std::span<const double> levels)
{
    if (levels.empty())
        return 0;
    double mean = 0;
    for (double v : levels)
        mean += v;
    mean /= static_cast<double>(levels.size());
    double variance = 0;
    for (double v : levels)
        variance += (v - mean) * (v - mean);
    variance /= static_cast<double>(levels.size());
    return mean > 0 ? std::sqrt(variance) / mean : 0.0;
}

double LargestRepeat(std::span<const float> samples, int rate, Ends ends)
{
    // The fine grain of the level: each 10 ms level in dB less the mean of
    // those within half a second either side. A stretch heard again brings
    // its grain back exactly; two like events (two rolls of thunder) do not.
    std::vector<double> levels = FrameLevels(samples, static_cast<std::size_t>(rate / 100));
    const std::size_t n = levels.size();
    for (double& v : levels)
        v = 20 * std::log10(v + 1e-9);
    constexpr std::size_t HALF = 50;
    std::vector<double> grain(n);
    for (std::size_t i = 0; i < n; ++i) {
        double sum = 0;
        std::size_t count = 0;
        // j is offset by HALF to stay unsigned and spans frames i-50 to i+50. Frames before the
        // start are always skipped. Loop wraps past the end, while Open stops there, so i = 0
        // averages 51 frames when Open.
        for (std::size_t k = 0; k <= 2 * HALF; ++k) {
            const std::size_t j = i + k;
            if (j < HALF)
                continue;
            if (ends == Ends::Open && j - HALF >= n)
                break;
            sum += levels[(j - HALF) % n];
            ++count;
        }
        grain[i] = levels[i] - sum / static_cast<double>(count);
    }
    double largest = 0;
    // 500 frames of 10 ms is 5 s, so a sound shorter than 10 s has no lag and gives 0.
    for (std::size_t lag = 500; lag <= n / 2; ++lag) {
        double cross = 0, a = 0, b = 0;
        // Loop pairs every frame circularly; Open uses only the n-lag overlapping pairs.
        const std::size_t count = ends == Ends::Loop ? n : n - lag;
        for (std::size_t i = 0; i < count; ++i) {
            const double u = grain[i];
            const double v = grain[(i + lag) % n];
            cross += u * v;
            a += u * u;
            b += v * v;
        }
        if (a > 0 && b > 0)
            largest = std::max(largest, cross / std::sqrt(a * b));
    }
    return largest;
}

}  // namespace

// Band 0 is about 24.8 Hz, band 16 is 1000 Hz, and band 29 is about 20159 Hz.
double ThirdOctaveCentre(int band) { return 1000.0 * std::pow(2.0, (band + LOWEST_BAND_STEP) / 3.0); }

const char* ThirdOctaveName(int band) { return BAND_NAMES[band]; }

TextureFigures MeasureTexture(std::span<const float> samples, int rate, Ends ends)
{
    TextureFigures f;
    // Empty input returns the default zero figures.
    if (samples.empty())
        return f;
    f.seconds = static_cast<double>(samples.size()) / rate;
    double sum = 0, peak = 0;
    for (float v : samples) {
        sum += static_cast<double>(v) * v;
        peak = std::max(peak, static_cast<double>(std::abs(v)));
    }
    f.rmsDb = Decibels(sum / static_cast<double>(samples.size()));
    f.peakDb = peak > 0 ? 20.0 * std::log10(peak) : -std::numeric_limits<double>::infinity();

    const Spectrum x = Transform(samples);
    f.thirdOctaveDb = ThirdOctaves(x, rate);
    for (int b = 0; b < ENVELOPE_BANDS; ++b)
        f.envelopeKurtosis[b] =
            EnvelopeKurtosis(x, samples.size(), rate, ENVELOPE_BAND_EDGES[b][0], ENVELOPE_BAND_EDGES[b][1]);
    // rate/2 samples make half-second frames.
    f.levelSpread = Spread(FrameLevels(samples, static_cast<std::size_t>(rate / 2)));
    f.largestRepeat = LargestRepeat(samples, rate, ends);
    return f;
}

double SpectrumDistance(const TextureFigures& a, const TextureFigures& b)
{
    double sum = 0;
    int count = 0;
    // Leaves out the 25 Hz and 20 kHz bands, averaging over the 28 between them.
    for (int band = 1; band < THIRD_OCTAVE_BANDS - 1; ++band) {
        sum += std::abs(a.thirdOctaveDb[band] - b.thirdOctaveDb[band]);
        ++count;
    }
    return sum / count;
}
