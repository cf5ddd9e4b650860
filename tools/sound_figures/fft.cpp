#include "fft.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace {

void Transform(std::vector<std::complex<double>>& data, double sign)
{
    const std::size_t n = data.size();
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(data[i], data[j]);
    }
    // One table of turns for the last stage serves every stage, read with a
    // stride; each computed directly rather than by repeated multiplication,
    // which loses accuracy over millions of points.
    std::vector<std::complex<double>> turns(n / 2);
    for (std::size_t k = 0; k < n / 2; ++k)
        turns[k] = std::polar(1.0, sign * 2 * std::numbers::pi * static_cast<double>(k) / static_cast<double>(n));
    // Plain arithmetic on the parts: std::complex's product guards against
    // infinities at every step, which costs more than the transform.
    auto* z = reinterpret_cast<double*>(data.data());
    for (std::size_t length = 2; length <= n; length <<= 1) {
        const std::size_t half = length / 2;
        const std::size_t stride = n / length;
        for (std::size_t start = 0; start < n; start += length) {
            double* a = z + 2 * start;
            double* b = a + 2 * half;
            for (std::size_t k = 0; k < half; ++k, a += 2, b += 2) {
                const double wr = turns[k * stride].real(), wi = turns[k * stride].imag();
                const double br = b[0] * wr - b[1] * wi, bi = b[0] * wi + b[1] * wr;
                b[0] = a[0] - br;
                b[1] = a[1] - bi;
                a[0] += br;
                a[1] += bi;
            }
        }
    }
}

}  // namespace

void Fft(std::vector<std::complex<double>>& data) { Transform(data, -1.0); }

void InverseFft(std::vector<std::complex<double>>& data)
{
    Transform(data, 1.0);
    const double scale = 1.0 / static_cast<double>(data.size());
    for (auto& v : data)
        v *= scale;
}

std::size_t PowerOfTwoAtLeast(std::size_t n)
{
    std::size_t p = 1;
    while (p < n)
        p <<= 1;
    return p;
}
