/*
 * Blends rows of 32-bit ARGB pixels over a target row with two roundings: the full-opacity path
 * divides by 256 with a shift, the faded path by 255. The blending row functions take groups of
 * four pixels through the SSE2 helpers when the build has them and the caller picks Vector, then a
 * scalar loop finishes from the same index. One row can pass through both, so a scalar helper and
 * its four-pixel twin must round alike and change together. No state is kept between calls.
 */
#include "platform/Blend.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform::blend {

namespace {

// x / 255 truncated, for x below 65280 (exact there).
inline uint32_t div255(uint32_t x)
{
    // 254 gives 255 >> 8 = 0, 255 gives 256 >> 8 = 1, and the largest product, 65025, gives 65280
    // >> 8 = 255.
    return (x + 1 + (x >> 8)) >> 8;
}

inline uint32_t overPlain(uint32_t s, uint32_t t)
{
    const uint32_t a = s >> 24;
    if (a == 0)
        return t;
    // The shortcuts for 0 and 255 are part of the result: the shift would turn 255 x 255 into 254,
    // darkening opaque pixels and wearing down the target under transparent ones.
    if (a == 255)
        return s;
    const uint32_t ia = 255 - a;
    const auto mix = [&](int shift, uint32_t sc) { return ((sc * a) >> 8) + ((((t >> shift) & 0xFF) * ia) >> 8); };
    // The two weights add up to 255, so a channel's sum stays within its byte and cannot spill
    // into the next one.
    return mix(24, 255) << 24 | mix(16, (s >> 16) & 0xFF) << 16 | mix(8, (s >> 8) & 0xFF) << 8 | mix(0, s & 0xFF);
}

// Needs no shortcut for a = 0, as t x 255 / 255 returns t exactly. Source alpha 128 at m = 128
// gives a = 16384 / 255 = 64.
inline uint32_t fadedPlain(uint32_t s, uint32_t t, uint32_t m)
{
    const uint32_t a = div255((s >> 24) * m);
    const uint32_t ia = 255 - a;
    const auto mix = [&](int shift, uint32_t sc) { return div255(sc * a) + div255(((t >> shift) & 0xFF) * ia); };
    return mix(24, 255) << 24 | mix(16, (s >> 16) & 0xFF) << 16 | mix(8, (s >> 8) & 0xFF) << 8 | mix(0, s & 0xFF);
}

#if defined(__SSE2__)
// Each pixel's alpha in the four 16-bit lanes of its channels (two pixels a register).
inline __m128i alphas(__m128i wide)
{
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(wide, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}

inline __m128i div255(__m128i x)
{
    // The sum peaks at 65280, which still fits an unsigned 16-bit lane; the shift must be the
    // logical one, because lanes above 32767 would count as negative in an arithmetic shift.
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}

inline __m128i select(__m128i mask, __m128i yes, __m128i no)
{
    return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no));
}

// Four pixels over four: products of two bytes fit 16-bit lanes.
inline __m128i over4(__m128i s, __m128i t, __m128i a32)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i c255 = _mm_set1_epi16(255);
    // Only the colour operand gets alpha 255; the weights below come from the untouched s.
    const __m128i s255 = _mm_or_si128(s, _mm_set1_epi32(static_cast<int>(0xFF000000u)));
    const __m128i al = alphas(_mm_unpacklo_epi8(s, zero)), ah = alphas(_mm_unpackhi_epi8(s, zero));
    const __m128i lo = _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(s255, zero), al), 8),
                                     _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(t, zero), _mm_sub_epi16(c255, al)), 8));
    const __m128i hi = _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(s255, zero), ah), 8),
                                     _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(t, zero), _mm_sub_epi16(c255, ah)), 8));
    const __m128i mixed = _mm_packus_epi16(lo, hi);
    const __m128i full = _mm_cmpeq_epi32(a32, _mm_set1_epi32(255));
    const __m128i none = _mm_cmpeq_epi32(a32, zero);
    // Puts back the exact source or target where alpha is 255 or 0, as the scalar early returns
    // do.
    return select(none, t, select(full, s, mixed));
}

inline __m128i faded4(__m128i s, __m128i t, __m128i m16)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i c255 = _mm_set1_epi16(255);
    const __m128i s255 = _mm_or_si128(s, _mm_set1_epi32(static_cast<int>(0xFF000000u)));
    const __m128i al = div255(_mm_mullo_epi16(alphas(_mm_unpacklo_epi8(s, zero)), m16));
    const __m128i ah = div255(_mm_mullo_epi16(alphas(_mm_unpackhi_epi8(s, zero)), m16));
    const __m128i lo = _mm_add_epi16(div255(_mm_mullo_epi16(_mm_unpacklo_epi8(s255, zero), al)),
                                     div255(_mm_mullo_epi16(_mm_unpacklo_epi8(t, zero), _mm_sub_epi16(c255, al))));
    const __m128i hi = _mm_add_epi16(div255(_mm_mullo_epi16(_mm_unpackhi_epi8(s255, zero), ah)),
                                     div255(_mm_mullo_epi16(_mm_unpackhi_epi8(t, zero), _mm_sub_epi16(c255, ah))));
    return _mm_packus_epi16(lo, hi);
}
#endif

} // namespace

void copy(uint32_t* target, const uint32_t* source, int n)
{
    // A negative n would become a huge size_t in the cast.
    if (n > 0)
        std::memcpy(target, source, static_cast<size_t>(n) * 4);
}

void fill(uint32_t* target, int n, uint32_t argb)
{
    for (int i = 0; i < n; ++i)
        target[i] = argb;
}

void over(uint32_t* target, const uint32_t* source, int n, Kernel kernel)
{
    int i = 0;
#if defined(__SSE2__)
    if (kernel == Kernel::Vector) {
        const __m128i zero = _mm_setzero_si128();
        const __m128i opaque = _mm_set1_epi32(255);
        // With n = 10 this covers pixels 0 to 7 and leaves 8 and 9 to the scalar loop. Loads and
        // stores are unaligned because a row may start at any pixel.
        for (; i + 4 <= n; i += 4) {
            const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
            const __m128i a = _mm_srli_epi32(s, 24);
            // Runs of transparent or opaque pixels, the most of a picture, take no arithmetic.
            const int none = _mm_movemask_epi8(_mm_cmpeq_epi32(a, zero));
            if (none == 0xFFFF)
                continue;
            __m128i* t = reinterpret_cast<__m128i*>(target + i);
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, opaque)) == 0xFFFF) {
                _mm_storeu_si128(t, s);
                continue;
            }
            _mm_storeu_si128(t, over4(s, _mm_loadu_si128(t), a));
        }
    }
#endif
    (void)kernel;
    // Takes the last one to three pixels after the vector loop, or the whole row when that loop
    // did not run.
    for (; i < n; ++i)
        target[i] = overPlain(source[i], target[i]);
}

void faded(uint32_t* target, const uint32_t* source, int n, uint8_t m, Kernel kernel)
{
    int i = 0;
#if defined(__SSE2__)
    if (kernel == Kernel::Vector) {
        const __m128i m16 = _mm_set1_epi16(m);
        for (; i + 4 <= n; i += 4) {
            __m128i* t = reinterpret_cast<__m128i*>(target + i);
            _mm_storeu_si128(t, faded4(_mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i)), _mm_loadu_si128(t), m16));
        }
    }
#endif
    (void)kernel;
    for (; i < n; ++i)
        target[i] = fadedPlain(source[i], target[i], m);
}

} // namespace platform::blend
