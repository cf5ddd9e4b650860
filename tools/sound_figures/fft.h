#pragma once

#include <complex>
#include <vector>

// In-place radix-2 fast Fourier transform. The length must be a power of
// two. The inverse is scaled by 1 / length, so that a forward transform
// followed by an inverse one gives back the input.
void Fft(std::vector<std::complex<double>>& data);
void InverseFft(std::vector<std::complex<double>>& data);

// The smallest power of two at least `n` (1 for 0).
std::size_t PowerOfTwoAtLeast(std::size_t n);
