#include "platform/Resampler.h"

#include <algorithm>
#include <cmath>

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

// The bilinear mean of the four source pixels around (u, v), edges clamped, in premultiplied alpha.
uint32_t bilinear(const uint32_t* px, int w, int h, int64_t u, int64_t v)
{
    const int64_t fu = u - HALF, fv = v - HALF;
    const int x0 = static_cast<int>(fu >> 32), y0 = static_cast<int>(fv >> 32);
    const uint32_t tx = static_cast<uint32_t>(fu >> 24) & 0xFF;
    const uint32_t ty = static_cast<uint32_t>(fv >> 24) & 0xFF;
    const int xa = std::clamp(x0, 0, w - 1), xb = std::clamp(x0 + 1, 0, w - 1);
    const size_t ra = static_cast<size_t>(std::clamp(y0, 0, h - 1)) * w;
    const size_t rb = static_cast<size_t>(std::clamp(y0 + 1, 0, h - 1)) * w;
    const uint32_t q0 = px[ra + xa], q1 = px[ra + xb], q2 = px[rb + xa], q3 = px[rb + xb];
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

} // namespace

Resampled resample(const PixelBuffer& source, const Matrix& m, bool smooth, const IntRect& area, const IntRect& sub,
                   uint32_t* out, int pitch)
{
    Resampled result;
    const Matrix inv = m.inverted();
    const int w = source.width();
    const int h = source.height();
    const int64_t limitU = static_cast<int64_t>(w) << 32;
    const int64_t limitV = static_cast<int64_t>(h) << 32;
    const int64_t du = std::llround(inv.a * ONE);
    const int64_t dv = std::llround(inv.b * ONE);
    const uint32_t* px = source.data();
    const double cx0 = area.x + 0.5;
    // Only an upright entry can be opaque throughout: a turned one has transparent corners.
    const bool upright = m.isUpright();
    uint32_t all = upright ? 0xFF000000u : 0u;
    for (int y = 0; y < sub.h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(out) + static_cast<size_t>(y) * pitch);
        const double cy = sub.y + y + 0.5;
        const int64_t skip = sub.x - area.x;
        const int64_t u0 = std::llround((inv.a * cx0 + inv.c * cy + inv.tx) * ONE) + skip * du;
        const int64_t v0 = std::llround((inv.b * cx0 + inv.d * cy + inv.ty) * ONE) + skip * dv;
        // The pixels of the row whose centres fall inside the source: one run, since each bound is
        // a half line along the row. Found by the same test each pixel would take.
        const auto inside = [&](int x) {
            const int64_t u = u0 + x * du, v = v0 + x * dv;
            return u >= 0 && v >= 0 && u < limitU && v < limitV;
        };
        int first = 0, last = sub.w;  // [first, last)
        {
            double lo = 0, hi = sub.w;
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
            bound(static_cast<double>(u0), static_cast<double>(du), static_cast<double>(limitU));
            bound(static_cast<double>(v0), static_cast<double>(dv), static_cast<double>(limitV));
            if (hi <= lo) {
                first = last = 0;
            } else {
                first = std::clamp(static_cast<int>(std::ceil(lo)), 0, sub.w);
                last = std::clamp(static_cast<int>(std::ceil(hi)), first, sub.w);
                // Settle the ends on the exact test.
                while (first > 0 && inside(first - 1))
                    --first;
                while (first < last && !inside(first))
                    ++first;
                while (last < sub.w && inside(last))
                    ++last;
                while (last > first && !inside(last - 1))
                    --last;
            }
        }
        if (first > 0 || last < sub.w)
            all = 0;
        std::fill(row, row + first, 0u);
        std::fill(row + last, row + sub.w, 0u);
        int64_t u = u0 + first * du;
        int64_t v = v0 + first * dv;
        if (!smooth) {
            for (int x = first; x < last; ++x, u += du, v += dv)
                row[x] = px[static_cast<size_t>(v >> 32) * w + static_cast<size_t>(u >> 32)];
        } else {
            for (int x = first; x < last; ++x, u += du, v += dv)
                row[x] = bilinear(px, w, h, u, v);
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

} // namespace platform
