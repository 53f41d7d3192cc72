#pragma once
// Draws display lists with an accelerated SDL renderer: every entry is one textured quad with its
// full 2D transform and opacity, clipped by its scroll rectangles. A GPU's back buffer does not keep
// its pixels once shown, so each frame with damage is drawn whole (and one without is not drawn).
// Drawing starts at the topmost opaque upright quad that covers the whole target, without clearing.
#include <cstdint>

#include "platform/Drawer.h"
#include "platform/sdl/TextureCache.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

class GpuDrawer : public Drawer {
public:
    // Draws with the SDL renderer, which must outlive the drawer.
    explicit GpuDrawer(SDL_Renderer* renderer);
    ~GpuDrawer() override = default;

    const char* name() const override { return "gpu"; }
    bool targetSize(int& width, int& height) override;
    bool keepsPixels() const override { return false; }
    Result draw(const DisplayList& list, const Damage& damage) override;
    bool present(const Damage& damage) override;
    bool readPixels(PixelBuffer& out) override;
    void dropTextures() override { mCache.clear(); }
    size_t textureCount() const override { return mCache.size(); }

private:
    // The texture an entry is drawn from (made or brought up to date); null when it cannot be.
    SDL_Texture* texture(const DisplayItem& item);
    void drawQuad(const DisplayItem& item, SDL_Texture* texture);
    void setClip(const IntRect* clip);

    SDL_Renderer* mRenderer;
    TextureCache mCache;
    uint64_t mFrameNumber = 0;
    FrameFailures mFailures;
    int mDraws = 0;
    SdlClip mClip;
};

} // namespace platform
