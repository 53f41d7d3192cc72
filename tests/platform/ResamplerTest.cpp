// The resampler alone: nearest copies source pixels, a quarter turn lands on whole pixels,
// bilinear means are taken in premultiplied alpha, a part resampled later gives exactly the pixels
// of the whole resampling, and what it reports (ink, opacity) and the areas it is given.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "platform/Resampler.h"

using namespace platform;

namespace {

// The whole area resampled into a buffer of its size.
PixelBuffer resampleAll(const PixelBuffer& src, const Matrix& m, bool smooth, const IntRect& area, Resampled* report = nullptr)
{
    PixelBuffer out(area.w, area.h);
    const Resampled r = resample(src, m, smooth, area, area, out.data(), area.w * 4);
    if (report)
        *report = r;
    return out;
}

// A 4 x 3 source whose every pixel is different and opaque.
PixelBuffer numbered()
{
    PixelBuffer p(4, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            p.setPixel(x, y, 0xFF000000u | static_cast<uint32_t>(x * 40) << 16 | static_cast<uint32_t>(y * 40) << 8);
    return p;
}

} // namespace

TEST(Resampler, NearestScalesAndQuarterTurnsCopySourcePixels)
{
    const PixelBuffer src = numbered();
    const Matrix doubled{2, 0, 0, 2, 10, 20};
    const IntRect area = resampledArea(doubled, 4, 3, {0, 0, 100, 100});
    EXPECT_EQ(area, (IntRect{10, 20, 8, 6}));
    Resampled report;
    const PixelBuffer out = resampleAll(src, doubled, false, area, &report);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(out.getPixel(x, y), src.getPixel(x / 2, y / 2)) << x << ", " << y;
    EXPECT_TRUE(report.opaque);
    EXPECT_EQ(report.ink, (IntRect{10, 20, 8, 6}));

    // A quarter turn clockwise about (50, 50): source x runs down the target, source y to the left.
    const Matrix turned = Matrix::fromTransform(50, 50, 1, 1, 90);
    const IntRect quarter = resampledArea(turned, 4, 3, {0, 0, 100, 100});
    EXPECT_EQ(quarter, (IntRect{47, 50, 3, 4}));
    const PixelBuffer q = resampleAll(src, turned, false, quarter);
    for (int sy = 0; sy < 3; ++sy)
        for (int sx = 0; sx < 4; ++sx)
            ASSERT_EQ(q.getPixel(2 - sy, sx), src.getPixel(sx, sy)) << sx << ", " << sy;
}

TEST(Resampler, BilinearMeansArePremultipliedSoInvisiblePixelsGiveNoColour)
{
    // An opaque white pixel beside a transparent black one, stretched: the way between them fades
    // white, never grey.
    PixelBuffer src(2, 1);
    src.setPixel(0, 0, 0xFFFFFFFF);
    const Matrix stretched{20, 0, 0, 1, 0, 0};
    const IntRect area = resampledArea(stretched, 2, 1, {0, 0, 40, 1});
    Resampled report;
    const PixelBuffer out = resampleAll(src, stretched, true, area, &report);
    int fading = 0;
    for (int x = 0; x < 40; ++x) {
        const uint32_t p = out.getPixel(x, 0);
        if (p >> 24) {
            EXPECT_EQ(p & 0xFFFFFF, 0xFFFFFFu) << x;
        }
        fading += (p >> 24) > 0 && (p >> 24) < 255;
    }
    EXPECT_GT(fading, 10);
    EXPECT_EQ(out.getPixel(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(out.getPixel(39, 0), 0u);
    EXPECT_FALSE(report.opaque);
    EXPECT_LT(report.ink.right(), 40);
}

TEST(Resampler, APartResampledLaterGivesThePixelsOfTheWhole)
{
    // What redrawing a buffer's change in a turned picture relies on: any part, alone, is exact.
    PixelBuffer src(37, 23);
    for (int y = 0; y < 23; ++y)
        for (int x = 0; x < 37; ++x)
            src.setPixel(x, y, static_cast<uint32_t>((x * 7 + y * 13) % 256) << 24 | static_cast<uint32_t>(x * 6) << 16 |
                                   static_cast<uint32_t>(y * 11));
    for (const bool smooth : {false, true}) {
        for (const Matrix& m : {Matrix::fromTransform(30.3, 7.6, 1.7, 1.3, 23), Matrix::fromTransform(60, 40, 0.6, 0.9, 200),
                                Matrix{1.25, 0, 0, 0.75, 3.5, 2.25}}) {
            const IntRect area = resampledArea(m, 37, 23, {0, 0, 200, 200});
            ASSERT_FALSE(area.isEmpty());
            const PixelBuffer whole = resampleAll(src, m, smooth, area);
            const IntRect sub{area.x + area.w / 3, area.y + area.h / 4, area.w / 2, area.h / 3};
            std::vector<uint32_t> part(static_cast<size_t>(sub.w) * sub.h);
            resample(src, m, smooth, area, sub, part.data(), sub.w * 4);
            for (int y = 0; y < sub.h; ++y)
                for (int x = 0; x < sub.w; ++x)
                    ASSERT_EQ(part[static_cast<size_t>(y) * sub.w + x], whole.getPixel(sub.x - area.x + x, sub.y - area.y + y))
                        << "smooth " << smooth << " at " << x << ", " << y;
        }
    }
}

TEST(Resampler, TurnedPicturesAreNeverOpaqueAndItsAreasHoldWhatItReads)
{
    const PixelBuffer src = numbered();
    const Matrix turned = Matrix::fromTransform(20, 20, 3, 3, 30);
    const IntRect area = resampledArea(turned, 4, 3, {0, 0, 100, 100});
    Resampled report;
    resampleAll(src, turned, true, area, &report);
    EXPECT_FALSE(report.opaque);  // its corners are transparent
    EXPECT_TRUE(area.holds(report.ink));
    // Turned: every pixel touched; upright: the pixels whose centres lie inside.
    EXPECT_EQ(resampledArea(Matrix{1.5, 0, 0, 1.5, 0.4, 0.4}, 4, 4, {0, 0, 100, 100}), (IntRect{0, 0, 6, 6}));
    EXPECT_EQ(resampledArea(Matrix{1.5, 0, 0, 1.5, 90, 90}, 4, 4, {0, 0, 100, 100}), (IntRect{90, 90, 6, 6}).intersected({0, 0, 100, 100}));
    // The pixels that sample a source pixel hold where it lands, and stay within the area.
    const IntRect reads = samplingPixels({1, 1, 1, 1}, turned, true, area);
    const Rect lands = turned.mapRect({1, 1, 1, 1});
    EXPECT_TRUE(reads.holds(outerPixels(lands).intersected(area)));
    EXPECT_TRUE(area.holds(reads));
    EXPECT_TRUE(samplingPixels({}, turned, true, area).isEmpty());
}

TEST(Resampler, EachRowsRunOfSamplesInsideTheSourceIsFoundExactly)
{
    // A row's samples inside the source are found from its bounds and settled on the exact test;
    // held against that test at every pixel, on turns, scales and mirrors drawn at random.
    std::mt19937 random(20260104);
    std::uniform_real_distribution<double> unit(0, 1);
    constexpr double ONE = 4294967296.0;
    for (int round = 0; round < 2000; ++round) {
        const int w = 1 + static_cast<int>(unit(random) * 30), h = 1 + static_cast<int>(unit(random) * 30);
        PixelBuffer src(w, h);
        for (int i = 0; i < w * h; ++i)
            src.data()[i] = 0xFF000000u | static_cast<uint32_t>(i + 1);
        const double sx = (unit(random) < 0.2 ? -1 : 1) * (0.3 + 2.7 * unit(random));
        const double sy = 0.3 + 2.7 * unit(random);
        const double turn = unit(random) < 0.3 ? 90.0 * static_cast<int>(unit(random) * 4) : 360 * unit(random);
        const Matrix m = Matrix::fromTransform(20 + 60 * unit(random), 20 + 60 * unit(random), sx, sy, turn);
        const IntRect area = resampledArea(m, w, h, {0, 0, 120, 120});
        if (area.isEmpty())
            continue;
        const PixelBuffer out = resampleAll(src, m, false, area);
        const Matrix inv = m.inverted();
        const int64_t du = std::llround(inv.a * ONE), dv = std::llround(inv.b * ONE);
        for (int y = 0; y < area.h; ++y) {
            const double cx = area.x + 0.5, cy = area.y + y + 0.5;
            const int64_t u0 = std::llround((inv.a * cx + inv.c * cy + inv.tx) * ONE);
            const int64_t v0 = std::llround((inv.b * cx + inv.d * cy + inv.ty) * ONE);
            for (int x = 0; x < area.w; ++x) {
                const int64_t u = u0 + x * du, v = v0 + x * dv;
                const bool inside = u >= 0 && v >= 0 && u < (int64_t{w} << 32) && v < (int64_t{h} << 32);
                const uint32_t expected = inside ? src.getPixel(static_cast<int>(u >> 32), static_cast<int>(v >> 32)) : 0;
                ASSERT_EQ(out.getPixel(x, y), expected) << "round " << round << " at " << x << ", " << y;
            }
        }
    }
}

TEST(Resampler, TheVectorKernelGivesThePlainCodesPixels)
{
    // Random sources (runs of one colour, opaque stretches, transparent ones, any alpha), turned,
    // scaled and mirrored at random, whole and in parts: the vector kernel's pixels and report are
    // the plain code's, bit for bit.
    std::mt19937 random(33);
    std::uniform_real_distribution<double> unit(0, 1);
    const auto pixel = [&](int kind) -> uint32_t {
        const uint32_t rgb = static_cast<uint32_t>(random()) & 0xFFFFFFu;
        switch (kind) {
        case 0: return 0xFF000000u | rgb;                                   // opaque
        case 1: return unit(random) < 0.5 ? 0 : rgb;                        // transparent
        default: return static_cast<uint32_t>(random()) & 0xFFFFFFFFu;      // any
        }
    };
    int compared = 0;
    for (int round = 0; round < 600; ++round) {
        const int w = 1 + static_cast<int>(unit(random) * 70), h = 1 + static_cast<int>(unit(random) * 70);
        PixelBuffer src(w, h);
        for (int y = 0; y < h; ++y) {
            const int kind = static_cast<int>(unit(random) * 3);
            uint32_t run = pixel(kind);
            for (int x = 0; x < w; ++x) {
                if (unit(random) < 0.3)
                    run = pixel(kind);
                src.setPixel(x, y, run);
            }
        }
        const double sx = (unit(random) < 0.2 ? -1 : 1) * (0.2 + 2.8 * unit(random));
        const double sy = (unit(random) < 0.1 ? -1 : 1) * (0.2 + 2.8 * unit(random));
        const double turn = unit(random) < 0.2 ? 90.0 * static_cast<int>(unit(random) * 4) : 360 * unit(random);
        const Matrix m = Matrix::fromTransform(10 + 100 * unit(random), 10 + 100 * unit(random), sx, sy, turn)
                             .multiplied(Matrix{1, 0, 0, 1, -w * unit(random), -h * unit(random)});
        const IntRect area = resampledArea(m, w, h, {0, 0, 160, 160});
        if (area.isEmpty())
            continue;
        const IntRect sub = unit(random) < 0.5 ? area
                                               : IntRect{area.x + static_cast<int>(unit(random) * area.w / 2),
                                                         area.y + static_cast<int>(unit(random) * area.h / 2),
                                                         1 + static_cast<int>(unit(random) * area.w / 2),
                                                         1 + static_cast<int>(unit(random) * area.h / 2)}
                                                     .intersected(area);
        for (const bool smooth : {false, true}) {
            std::vector<uint32_t> vector(static_cast<size_t>(sub.area()), 1), plain(vector.size(), 2);
            const Resampled a = resample(src, m, smooth, area, sub, vector.data(), sub.w * 4, ResampleKernel::Vector);
            const Resampled b = resample(src, m, smooth, area, sub, plain.data(), sub.w * 4, ResampleKernel::Scalar);
            ASSERT_EQ(vector, plain) << "round " << round << (smooth ? " smooth" : " nearest");
            ASSERT_EQ(a.ink, b.ink) << "round " << round;
            ASSERT_EQ(a.opaque, b.opaque) << "round " << round;
            ++compared;
        }
    }
    EXPECT_GT(compared, 1000);
}
