#include "platform/Resampler.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

IntRect resampledArea(const Matrix& m, int w, int h, const IntRect& target)
{
    const Rect mapped = m.mapRect({0, 0, static_cast<double>(w), static_cast<double>(h)});
    return (m.isUpright() ? centresInside(mapped) : outerPixels(mapped)).intersected(target);
}

IntRect samplingPixels(const IntRect& r, const Matrix& m, bool smooth, const IntRect& area)
{
    const IntRect read = r.grown(smooth ? 1 : 0);
    if (read.isEmpty())
        return {};
    const Rect mapped = m.mapRect({static_cast<double>(read.x), static_cast<double>(read.y),
                                   static_cast<double>(read.w), static_cast<double>(read.h)});
    return outerPixels(mapped).grown(1).intersected(area);
}

namespace {

// Source positions in 32.32 fixed point.
constexpr double ONE = 4294967296.0;
constexpr int64_t HALF = int64_t{1} << 31;

// The four source pixels around a sample and its place between them (edges clamped).
struct Neighbours {
    uint32_t q0, q1, q2, q3;  // top left, top right, bottom left, bottom right
    uint32_t tx, ty;          // 0 to 255: the way from the left column, and from the top row
};

inline __attribute__((always_inline)) Neighbours neighbours(const uint32_t* px, int w, int h, int64_t u, int64_t v)
{
    const int64_t fu = u - HALF, fv = v - HALF;
    const int x0 = static_cast<int>(fu >> 32), y0 = static_cast<int>(fv >> 32);
    const int xa = std::clamp(x0, 0, w - 1), xb = std::clamp(x0 + 1, 0, w - 1);
    const size_t ra = static_cast<size_t>(std::clamp(y0, 0, h - 1)) * w;
    const size_t rb = static_cast<size_t>(std::clamp(y0 + 1, 0, h - 1)) * w;
    return {px[ra + xa], px[ra + xb], px[rb + xa], px[rb + xb], static_cast<uint32_t>(fu >> 24) & 0xFF,
            static_cast<uint32_t>(fv >> 24) & 0xFF};
}

// The bilinear mean of four source pixels, in premultiplied alpha.
uint32_t bilinear(const Neighbours& n)
{
    const uint32_t q0 = n.q0, q1 = n.q1, q2 = n.q2, q3 = n.q3, tx = n.tx, ty = n.ty;
    if (q0 == q1 && q0 == q2 && q0 == q3)
        return q0;
    const uint32_t k[4] = {(256 - tx) * (256 - ty), tx * (256 - ty), (256 - tx) * ty, tx * ty};
    const uint32_t q[4] = {q0, q1, q2, q3};
    uint32_t sa = 0, sr = 0, sg = 0, sb = 0;
    for (int i = 0; i < 4; ++i) {
        const uint32_t a = q[i] >> 24;
        const uint32_t wa = k[i] * a;  // at most 65536 x 255
        sa += wa;
        sr += (wa >> 8) * ((q[i] >> 16) & 0xFF) >> 8;
        sg += (wa >> 8) * ((q[i] >> 8) & 0xFF) >> 8;
        sb += (wa >> 8) * (q[i] & 0xFF) >> 8;
    }
    // sa is the mean alpha x 65536; sr, sg, sb the mean premultiplied colours.
    const uint32_t a = (sa + 32768) >> 16;
    if (a == 0)
        return 0;
    const auto channel = [sa](uint32_t c) {
        return static_cast<uint32_t>(std::min<uint64_t>(255, ((static_cast<uint64_t>(c) << 16) + sa / 2) / sa));
    };
    return (a << 24) | (channel(sr) << 16) | (channel(sg) << 8) | channel(sb);
}

#if defined(__SSE2__)
// bilinear() for four samples at once, with the same arithmetic: every product of the weights is
// below 2^24, so single floats hold it exactly (and truncating them is the integer shift), and a
// quotient taken in doubles and truncated is the integer quotient (numerator below 2^35, divisor
// below 2^24, quotient below 2^9: the division's error stays far below the quotient's distance
// to the next whole number).
__m128i bilinear4(const uint32_t* q0p, const uint32_t* q1p, const uint32_t* q2p, const uint32_t* q3p,
                  const uint32_t* txp, const uint32_t* typ)
{
    const __m128i q0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q0p));
    const __m128i q1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q1p));
    const __m128i q2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q2p));
    const __m128i q3 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q3p));
    const __m128i same = _mm_and_si128(_mm_and_si128(_mm_cmpeq_epi32(q0, q1), _mm_cmpeq_epi32(q0, q2)),
                                       _mm_cmpeq_epi32(q0, q3));
    if (_mm_movemask_epi8(same) == 0xFFFF)
        return q0;
    const __m128i tx = _mm_loadu_si128(reinterpret_cast<const __m128i*>(txp));
    const __m128i ty = _mm_loadu_si128(reinterpret_cast<const __m128i*>(typ));
    const __m128i full = _mm_set1_epi32(256);
    const __m128i itx = _mm_sub_epi32(full, tx), ity = _mm_sub_epi32(full, ty);
    // Products of values up to 256 in 32-bit lanes whose upper halves are 0.
    const __m128i k[4] = {_mm_madd_epi16(itx, ity), _mm_madd_epi16(tx, ity), _mm_madd_epi16(itx, ty),
                          _mm_madd_epi16(tx, ty)};
    const __m128i q[4] = {q0, q1, q2, q3};
    const __m128i byte = _mm_set1_epi32(0xFF);
    const auto term = [](__m128 w8, __m128i c) {
        return _mm_srli_epi32(_mm_cvttps_epi32(_mm_mul_ps(w8, _mm_cvtepi32_ps(c))), 8);
    };
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i alphas = _mm_and_si128(_mm_and_si128(q0, q1), _mm_and_si128(q2, q3));
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(alphas, opaque), opaque)) == 0xFFFF) {
        // All sixteen opaque: sa is 255 x 65536, so wa >> 8 is k - ceil(k / 256), and a quotient is
        // (2 c + 255) / 510, below 2^10 with a numerator below 2^20: a single float quotient,
        // truncated, is exact.
        __m128i cr = _mm_setzero_si128(), cg = cr, cb = cr;
        for (int i = 0; i < 4; ++i) {
            const __m128 w8 = _mm_cvtepi32_ps(_mm_sub_epi32(k[i], _mm_srli_epi32(_mm_add_epi32(k[i], byte), 8)));
            cr = _mm_add_epi32(cr, term(w8, _mm_and_si128(_mm_srli_epi32(q[i], 16), byte)));
            cg = _mm_add_epi32(cg, term(w8, _mm_and_si128(_mm_srli_epi32(q[i], 8), byte)));
            cb = _mm_add_epi32(cb, term(w8, _mm_and_si128(q[i], byte)));
        }
        const __m128 d = _mm_set1_ps(510.0f);
        const auto quotient = [&](__m128i c) {
            const __m128i n = _mm_add_epi32(_mm_add_epi32(c, c), byte);
            const __m128i v = _mm_cvttps_epi32(_mm_div_ps(_mm_cvtepi32_ps(n), d));
            const __m128i over = _mm_cmpgt_epi32(v, byte);
            return _mm_or_si128(_mm_andnot_si128(over, v), _mm_and_si128(over, byte));
        };
        const __m128i out = _mm_or_si128(_mm_or_si128(opaque, _mm_slli_epi32(quotient(cr), 16)),
                                         _mm_or_si128(_mm_slli_epi32(quotient(cg), 8), quotient(cb)));
        return _mm_or_si128(_mm_and_si128(same, q0), _mm_andnot_si128(same, out));
    }
    __m128i sa = _mm_setzero_si128(), sr = sa, sg = sa, sb = sa;
    for (int i = 0; i < 4; ++i) {
        const __m128i a = _mm_srli_epi32(q[i], 24);
        const __m128i wa = _mm_cvttps_epi32(_mm_mul_ps(_mm_cvtepi32_ps(k[i]), _mm_cvtepi32_ps(a)));
        sa = _mm_add_epi32(sa, wa);
        const __m128 w8 = _mm_cvtepi32_ps(_mm_srli_epi32(wa, 8));
        sr = _mm_add_epi32(sr, term(w8, _mm_and_si128(_mm_srli_epi32(q[i], 16), byte)));
        sg = _mm_add_epi32(sg, term(w8, _mm_and_si128(_mm_srli_epi32(q[i], 8), byte)));
        sb = _mm_add_epi32(sb, term(w8, _mm_and_si128(q[i], byte)));
    }
    const __m128i a = _mm_srli_epi32(_mm_add_epi32(sa, _mm_set1_epi32(32768)), 16);
    const __m128i none = _mm_cmpeq_epi32(a, _mm_setzero_si128());
    // No division by 0: those samples are transparent anyway.
    const __m128i divisor = _mm_or_si128(sa, _mm_and_si128(_mm_cmpeq_epi32(sa, _mm_setzero_si128()), _mm_set1_epi32(1)));
    const __m128i half = _mm_srli_epi32(sa, 1);
    const __m128d shift = _mm_set1_pd(65536.0);
    const auto quotients = [&](__m128i c) {
        const __m128d lo = _mm_div_pd(_mm_add_pd(_mm_mul_pd(_mm_cvtepi32_pd(c), shift), _mm_cvtepi32_pd(half)),
                                      _mm_cvtepi32_pd(divisor));
        const __m128i c2 = _mm_shuffle_epi32(c, _MM_SHUFFLE(3, 2, 3, 2));
        const __m128d hi = _mm_div_pd(_mm_add_pd(_mm_mul_pd(_mm_cvtepi32_pd(c2), shift),
                                                 _mm_cvtepi32_pd(_mm_shuffle_epi32(half, _MM_SHUFFLE(3, 2, 3, 2)))),
                                      _mm_cvtepi32_pd(_mm_shuffle_epi32(divisor, _MM_SHUFFLE(3, 2, 3, 2))));
        const __m128i v = _mm_unpacklo_epi64(_mm_cvttpd_epi32(lo), _mm_cvttpd_epi32(hi));
        const __m128i over = _mm_cmpgt_epi32(v, byte);
        return _mm_or_si128(_mm_andnot_si128(over, v), _mm_and_si128(over, byte));
    };
    __m128i out = _mm_or_si128(_mm_or_si128(_mm_slli_epi32(a, 24), _mm_slli_epi32(quotients(sr), 16)),
                               _mm_or_si128(_mm_slli_epi32(quotients(sg), 8), quotients(sb)));
    out = _mm_andnot_si128(none, out);
    return _mm_or_si128(_mm_and_si128(same, q0), _mm_andnot_si128(same, out));
}
#endif

// std::llround of a value below 2^52 in size, inline: the part after the point is exact.
inline int64_t roundHalfAway(double x)
{
    const int64_t t = static_cast<int64_t>(x);
    const double f = x - static_cast<double>(t);
    return t + (f >= 0.5) - (f <= -0.5);
}

// std::ceil of a value in [0, 2^31), inline.
inline int ceilUp(double x)
{
    const int t = static_cast<int>(x);
    return t + (static_cast<double>(t) < x);
}

// What a resampling steps through: the source, and its sample positions along a target row.
struct Walk {
    const uint32_t* px;
    int w, h;
    int64_t limitU, limitV;  // the source's size in 32.32
    int64_t du, dv;          // one target pixel to the right
};

// The pixels [first, last) of a row of n pixels from (u0, v0) whose samples lie inside the source:
// one run, since each bound is a half line along the row. Estimated from the bounds, then settled
// on the same test each pixel would take. Fast: inline rounding (the same values as the standard
// library's in this range).
template <bool Fast>
void rowRun(const Walk& k, int64_t u0, int64_t v0, int n, int& first, int& last)
{
    const auto inside = [&](int x) {
        const int64_t u = u0 + x * k.du, v = v0 + x * k.dv;
        return u >= 0 && v >= 0 && u < k.limitU && v < k.limitV;
    };
    double lo = 0, hi = n;
    const auto bound = [&](double start, double step, double limit) {
        // start + x * step in [0, limit)
        if (step == 0) {
            if (start < 0 || start >= limit)
                hi = lo;
            return;
        }
        double a = (0 - start) / step, b = (limit - start) / step;
        if (a > b)
            std::swap(a, b);
        lo = std::max(lo, a);
        hi = std::min(hi, b);
    };
    bound(static_cast<double>(u0), static_cast<double>(k.du), static_cast<double>(k.limitU));
    bound(static_cast<double>(v0), static_cast<double>(k.dv), static_cast<double>(k.limitV));
    if (hi <= lo) {
        first = last = 0;
        return;
    }
    // 0 <= lo < hi <= n here.
    if constexpr (Fast) {
        first = std::min(ceilUp(lo), n);
        last = std::clamp(ceilUp(hi), first, n);
    } else {
        first = std::clamp(static_cast<int>(std::ceil(lo)), 0, n);
        last = std::clamp(static_cast<int>(std::ceil(hi)), first, n);
    }
    // Settle the ends on the exact test.
    while (first > 0 && inside(first - 1))
        --first;
    while (first < last && !inside(first))
        ++first;
    while (last < n && inside(last))
        ++last;
    while (last > first && !inside(last - 1))
        --last;
}

// Bilinear samples of a run of n pixels from (u, v): the neighbours of a stretch of samples first
// (clamped only near the source's edges), then their means four at a time.
void bilinearRun(const Walk& k, int64_t u, int64_t v, uint32_t* out, int n)
{
#if defined(__SSE2__)
    constexpr int STRETCH = 64;
    alignas(16) uint32_t q[4][STRETCH], t[2][STRETCH];
    // Samples whose four neighbours all lie inside need no clamping.
    const uint64_t innerU = static_cast<uint64_t>(k.limitU - (int64_t{1} << 32));
    const uint64_t innerV = static_cast<uint64_t>(k.limitV - (int64_t{1} << 32));
    const size_t w = static_cast<size_t>(k.w);
    for (int done = 0; done < n;) {
        const int m = std::min(STRETCH, n - done);
        for (int i = 0; i < m; ++i, u += k.du, v += k.dv) {
            const int64_t fu = u - HALF, fv = v - HALF;
            if (static_cast<uint64_t>(fu) < innerU && static_cast<uint64_t>(fv) < innerV) {
                const uint32_t* p = k.px + static_cast<size_t>(fv >> 32) * w + static_cast<size_t>(fu >> 32);
                q[0][i] = p[0];
                q[1][i] = p[1];
                q[2][i] = p[w];
                q[3][i] = p[w + 1];
                t[0][i] = static_cast<uint32_t>(fu >> 24) & 0xFF;
                t[1][i] = static_cast<uint32_t>(fv >> 24) & 0xFF;
            } else {
                const Neighbours nb = neighbours(k.px, k.w, k.h, u, v);
                q[0][i] = nb.q0;
                q[1][i] = nb.q1;
                q[2][i] = nb.q2;
                q[3][i] = nb.q3;
                t[0][i] = nb.tx;
                t[1][i] = nb.ty;
            }
        }
        int i = 0;
        for (; i + 4 <= m; i += 4)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + done + i),
                             bilinear4(q[0] + i, q[1] + i, q[2] + i, q[3] + i, t[0] + i, t[1] + i));
        for (; i < m; ++i)
            out[done + i] = bilinear({q[0][i], q[1][i], q[2][i], q[3][i], t[0][i], t[1][i]});
        done += m;
    }
#else
    for (int x = 0; x < n; ++x, u += k.du, v += k.dv)
        out[x] = bilinear(neighbours(k.px, k.w, k.h, u, v));
#endif
}

// Reads the source rows a part of the target samples from, one word of each cache line, in order:
// a turned walk reads them in an order the processor cannot foresee, so a source that is not in the
// caches (a turning picture is read once a tick) would otherwise come from memory a line at a time.
void warmSource(const Walk& k, const Matrix& inv, const IntRect& sub)
{
    double u0 = 1e300, u1 = -1e300, v0 = 1e300, v1 = -1e300;
    for (const double x : {double(sub.x), double(sub.x + sub.w)}) {
        for (const double y : {double(sub.y), double(sub.y + sub.h)}) {
            const double u = inv.a * x + inv.c * y + inv.tx, v = inv.b * x + inv.d * y + inv.ty;
            u0 = std::min(u0, u);
            u1 = std::max(u1, u);
            v0 = std::min(v0, v);
            v1 = std::max(v1, v);
        }
    }
    if (!std::isfinite(u0 + u1 + v0 + v1))
        return;
    const int left = static_cast<int>(std::clamp(std::floor(u0) - 1, 0.0, double(k.w)));
    const int right = static_cast<int>(std::clamp(std::ceil(u1) + 1, 0.0, double(k.w)));
    const int top = static_cast<int>(std::clamp(std::floor(v0) - 1, 0.0, double(k.h)));
    const int bottom = static_cast<int>(std::clamp(std::ceil(v1) + 1, 0.0, double(k.h)));
    if (left >= right)
        return;
    uint32_t sum = 0;
    for (int y = top; y < bottom; ++y) {
        const uint32_t* row = k.px + static_cast<size_t>(y) * k.w;
        for (int x = left; x < right; x += 16)
            sum += row[x];
        sum += row[right - 1];
    }
    asm volatile("" : : "r"(sum));
}

template <bool Fast>
Resampled resampleWith(const PixelBuffer& source, const Matrix& m, bool smooth, const IntRect& area, const IntRect& sub,
                       uint32_t* out, int pitch)
{
    Resampled result;
    const Matrix inv = m.inverted();
    Walk k;
    k.px = source.data();
    k.w = source.width();
    k.h = source.height();
    k.limitU = static_cast<int64_t>(k.w) << 32;
    k.limitV = static_cast<int64_t>(k.h) << 32;
    const auto round = [](double x) {
        if constexpr (Fast)
            return roundHalfAway(x);
        else
            return static_cast<int64_t>(std::llround(x));
    };
    k.du = round(inv.a * ONE);
    k.dv = round(inv.b * ONE);
    const double cx0 = area.x + 0.5;
    // Only an upright entry can be opaque throughout: a turned one has transparent corners.
    const bool upright = m.isUpright();
    uint32_t all = upright ? 0xFF000000u : 0u;
    const size_t w = static_cast<size_t>(k.w);
    if constexpr (Fast)
        warmSource(k, inv, sub);
    for (int y = 0; y < sub.h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(out) + static_cast<size_t>(y) * pitch);
        const double cy = sub.y + y + 0.5;
        const int64_t skip = sub.x - area.x;
        const int64_t u0 = round((inv.a * cx0 + inv.c * cy + inv.tx) * ONE) + skip * k.du;
        const int64_t v0 = round((inv.b * cx0 + inv.d * cy + inv.ty) * ONE) + skip * k.dv;
        int first = 0, last = 0;
        rowRun<Fast>(k, u0, v0, sub.w, first, last);
        if (first > 0 || last < sub.w)
            all = 0;
        std::fill(row, row + first, 0u);
        std::fill(row + last, row + sub.w, 0u);
        int64_t u = u0 + first * k.du;
        int64_t v = v0 + first * k.dv;
        if (!smooth) {
            for (int x = first; x < last; ++x, u += k.du, v += k.dv)
                row[x] = k.px[static_cast<size_t>(v >> 32) * w + static_cast<size_t>(u >> 32)];
        } else if (Fast) {
            bilinearRun(k, u, v, row + first, last - first);
        } else {
            for (int x = first; x < last; ++x, u += k.du, v += k.dv)
                row[x] = bilinear(neighbours(k.px, k.w, k.h, u, v));
        }
        if (upright) {
            for (int x = first; x < last; ++x)
                all &= row[x];
        }
        // The row's ink, from both ends.
        int a = first, b = last;
        while (a < b && !(row[a] >> 24))
            ++a;
        while (b > a && !(row[b - 1] >> 24))
            --b;
        if (a < b)
            result.ink = result.ink.united({sub.x + a, sub.y + y, b - a, 1});
    }
    result.opaque = (all & 0xFF000000u) == 0xFF000000u;
    return result;
}

} // namespace

bool vectorResampling()
{
#if defined(__SSE2__)
    return true;
#else
    return false;
#endif
}

Resampled resample(const PixelBuffer& source, const Matrix& m, bool smooth, const IntRect& area, const IntRect& sub,
                   uint32_t* out, int pitch, ResampleKernel kernel)
{
    if (kernel == ResampleKernel::Scalar)
        return resampleWith<false>(source, m, smooth, area, sub, out, pitch);
    return resampleWith<true>(source, m, smooth, area, sub, out, pitch);
}

} // namespace platform
