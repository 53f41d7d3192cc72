// The software drawer's row operations against SDL's software renderer, which drew the pictures
// before: the same bytes for every source alpha, target alpha and opacity, in both kernels.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <random>
#include <vector>

#include "platform/Blend.h"

using namespace platform;

namespace {

// SDL's software renderer copying a texture over a surface that holds the target, blended at an
// opacity (255: full), as the drawer did before.
std::vector<uint32_t> sdlBlend(const std::vector<uint32_t>& source, const std::vector<uint32_t>& target, int w, int h,
                               uint8_t alpha)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    EXPECT_TRUE(surface && renderer && texture) << SDL_GetError();
    for (int y = 0; y < h; ++y)
        std::memcpy(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch, &target[static_cast<size_t>(y) * w], w * 4);
    SDL_UpdateTexture(texture, nullptr, source.data(), w * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(texture, alpha);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderFlush(renderer);
    std::vector<uint32_t> out(target.size());
    for (int y = 0; y < h; ++y)
        std::memcpy(&out[static_cast<size_t>(y) * w], static_cast<uint8_t*>(surface->pixels) + y * surface->pitch, w * 4);
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return out;
}

} // namespace

TEST(Blend, OverAndFadedGiveSdlsPixelsInBothKernels)
{
    // Every source alpha against every target alpha, with random colours, in rows of 257 (which
    // leaves a tail past the vector's four); sources in runs of transparent and opaque pixels too,
    // which the vector kernel takes without arithmetic.
    constexpr int W = 257, H = 256;
    std::mt19937 random(7);
    std::vector<uint32_t> source(W * H), target(W * H);
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            const uint32_t rgb = random() & 0xFFFFFFu;
            uint32_t a = static_cast<uint32_t>(x % 256);
            if (y % 8 == 1)
                a = (x / 4) % 2 ? 255 : 0;  // runs
            source[y * W + x] = a << 24 | rgb;
            target[y * W + x] = static_cast<uint32_t>(y) << 24 | (random() & 0xFFFFFFu);
        }
    }
    for (const int alpha : {255, 254, 200, 128, 77, 1}) {
        const std::vector<uint32_t> expected = sdlBlend(source, target, W, H, static_cast<uint8_t>(alpha));
        for (const blend::Kernel kernel : {blend::Kernel::Vector, blend::Kernel::Scalar}) {
            std::vector<uint32_t> out = target;
            for (int y = 0; y < H; ++y) {
                if (alpha == 255)
                    blend::over(&out[y * W], &source[y * W], W, kernel);
                else
                    blend::faded(&out[y * W], &source[y * W], W, static_cast<uint8_t>(alpha), kernel);
            }
            for (size_t i = 0; i < out.size(); ++i)
                ASSERT_EQ(out[i], expected[i]) << "opacity " << alpha << (kernel == blend::Kernel::Vector ? " vector" : " plain")
                                               << " at " << i % W << ", " << i / W << ": source " << std::hex << source[i]
                                               << " target " << target[i];
        }
    }
}
