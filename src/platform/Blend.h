#pragma once
// The software drawer's row operations on 32-bit ARGB pixels (straight alpha), with the arithmetic
// of SDL's software renderer, byte for byte, so that pictures drawn before and after agree:
// - over: a pixel at full opacity. Alpha 0 leaves the target, 255 replaces it; between them each
//   channel is (s x a >> 8) + (t x (255 - a) >> 8), the alpha channel taking s = 255.
// - faded: a pixel at opacity m (1 to 254): a = alpha x m / 255, then each channel is
//   s x a / 255 + t x (255 - a) / 255 and the alpha channel a + t x (255 - a) / 255 (each quotient
//   truncated).
// Each has a vector form (SSE2 on x86-64) and a plain one; both give the same pixels.
#include <cstdint>

namespace platform::blend {

// Whether the vector forms are used (tests hold them against the plain ones).
enum class Kernel { Vector, Scalar };

// Copies n pixels.
void copy(uint32_t* target, const uint32_t* source, int n);
// Sets n pixels to one value.
void fill(uint32_t* target, int n, uint32_t argb);
// Draws n pixels over the target at full opacity.
void over(uint32_t* target, const uint32_t* source, int n, Kernel kernel = Kernel::Vector);
// Draws n pixels over the target at opacity m (1 to 254).
void faded(uint32_t* target, const uint32_t* source, int n, uint8_t m, Kernel kernel = Kernel::Vector);

} // namespace platform::blend
