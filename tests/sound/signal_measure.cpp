/*
 * Renders the loopback layer into interleaved frames and measures one channel of them: peak,
 * zero-crossing frequency, windowed amplitude at one frequency, and what remains once a fitted
 * tone and offset are removed. Channel extracts a plain vector, so every measurement works on any
 * signal and keeps no state.
 */
#include "signal_measure.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "sound/loopback_sound_output.h"

// Copies frames `from` to the end; a `from` at or past Frames() gives an empty vector.
std::vector<float> Rendered::Channel(int channel, std::size_t from) const
{
    std::vector<float> out;
    for (std::size_t i = from; i < Frames(); ++i) {
        out.push_back(At(i, channel));
    }
    return out;
}

Rendered RenderFrames(int channels, int sampleRate, std::size_t frames)
{
    Rendered rendered;
    rendered.channels = channels;
    rendered.sampleRate = sampleRate;
    // Zero-filled to frames times channels; sampleRate is only recorded, since RenderLoopback
    // receives just the buffer and the frame count.
    rendered.samples.assign(frames * static_cast<std::size_t>(channels), 0.0f);
    RenderLoopback(rendered.samples.data(), frames);
    return rendered;
}

float Peak(const std::vector<float>& signal)
{
    float peak = 0.0f;
    for (const float value : signal) {
        peak = std::max(peak, std::fabs(value));
    }
    return peak;
}

double ZeroCrossingFrequency(const std::vector<float>& signal, int sampleRate)
{
    double first = -1.0;
    double last = -1.0;
    int crossings = 0;
    for (std::size_t i = 1; i < signal.size(); ++i) {
        if (signal[i - 1] < 0.0f && signal[i] >= 0.0f) {
            // Interpolates linearly between the negative sample and the next: with -0.2 then 0.6
            // the crossing lies a quarter of the way along, at i - 1 + 0.25.
            const double at = static_cast<double>(i - 1) + signal[i - 1] / (signal[i - 1] - signal[i]);
            if (first < 0.0) {
                first = at;
            }
            last = at;
            ++crossings;
        }
    }
    if (crossings < 2) {
        return 0.0;
    }
    // The crossings span crossings - 1 whole periods over last - first samples: three crossings
    // from 10.0 to 110.0 at 48000 Hz give 2 * 48000 / 100 = 960 Hz.
    return (crossings - 1) * static_cast<double>(sampleRate) / (last - first);
}

double ToneAmplitude(const std::vector<float>& signal, int sampleRate, double frequency)
{
    const std::size_t n = signal.size();
    // With fewer than two samples the window's n - 1 divisor would be zero.
    if (n < 2) {
        return 0.0;
    }
    double re = 0.0;
    double im = 0.0;
    double windowSum = 0.0;
    const double step = 2.0 * std::numbers::pi * frequency / sampleRate;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = 2.0 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(n - 1);
        const double window = 0.35875 - 0.48829 * std::cos(t) + 0.14128 * std::cos(2 * t) - 0.01168 * std::cos(3 * t);
        const double value = signal[i] * window;
        re += value * std::cos(step * static_cast<double>(i));
        im -= value * std::sin(step * static_cast<double>(i));
        windowSum += window;
    }
    // A sine of amplitude A at this frequency sums to about A / 2 times the window's sum, so
    // doubling and dividing by windowSum gives back A.
    return 2.0 * std::sqrt(re * re + im * im) / windowSum;
}

double PeakBesideTone(const std::vector<float>& signal, int sampleRate, double frequency)
{
    // Least squares over cosine, sine and offset: the normal equations,
    // solved by elimination.
    const double step = 2.0 * std::numbers::pi * frequency / sampleRate;
    const auto basis = [step](std::size_t i) {
        const double angle = step * static_cast<double>(i);
        return std::array<double, 3>{std::cos(angle), std::sin(angle), 1.0};
    };
    // Augmented 3 by 4 matrix: sums of products of the basis values on the left, basis values
    // times the signal in the last column.
    std::array<std::array<double, 4>, 3> system{};
    for (std::size_t i = 0; i < signal.size(); ++i) {
        const auto v = basis(i);
        for (std::size_t row = 0; row < 3; ++row) {
            for (std::size_t column = 0; column < 3; ++column) {
                system[row][column] += v[row] * v[column];
            }
            system[row][3] += v[row] * signal[i];
        }
    }
    for (std::size_t pivot = 0; pivot < 3; ++pivot) {
        for (std::size_t row = pivot + 1; row < 3; ++row) {
            const double factor = system[row][pivot] / system[pivot][pivot];
            for (std::size_t column = pivot; column < 4; ++column) {
                system[row][column] -= factor * system[pivot][column];
            }
        }
    }
    std::array<double, 3> fit{};
    // Counts down from 2 to 0; the test-then-decrement form stops the unsigned index before it
    // wraps.
    for (std::size_t row = 3; row-- > 0;) {
        double value = system[row][3];
        for (std::size_t column = row + 1; column < 3; ++column) {
            value -= system[row][column] * fit[column];
        }
        fit[row] = value / system[row][row];
    }
    double peak = 0.0;
    for (std::size_t i = 0; i < signal.size(); ++i) {
        const auto v = basis(i);
        const double left = signal[i] - (fit[0] * v[0] + fit[1] * v[1] + fit[2] * v[2]);
        peak = std::max(peak, std::abs(left));
    }
    return peak;
}

double ToDecibels(double amplitude)
{
    // The floor of 1e-12 turns a zero amplitude into -240 dB rather than minus infinity; 0.5 gives
    // about -6.02 dB.
    return 20.0 * std::log10(std::max(amplitude, 1e-12));
}
