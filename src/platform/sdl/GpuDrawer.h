#pragma once
// Draws display lists with an accelerated SDL renderer: every entry is one textured quad with its
// full 2D transform and opacity, clipped by its scroll rectangles. The frame is drawn into a
// texture of the window's size, which keeps its pixels from one frame to the next, so that a frame
// redraws only its damage (each rectangle clipped to itself, as in software: a GPU rasterizes a
// pixel the same however it is clipped) and is then copied to the window and shown. Where that
// texture cannot be made, every frame with damage is drawn whole into the window's back buffer.
// A rectangle's drawing starts at the topmost opaque upright quad that covers it, without clearing.
#include <cstdint>
#include <vector>

#include "platform/Drawer.h"
#include "platform/sdl/TextureCache.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

class GpuDrawer : public Drawer {
public:
    // Draws with the SDL renderer, which must outlive the drawer.
    explicit GpuDrawer(SDL_Renderer* renderer);
    ~GpuDrawer() override;

    const char* name() const override { return "gpu"; }
    bool targetSize(int& width, int& height) override;
    // True while frames go to its frame texture.
    bool keepsPixels() const override { return !mNoFrameTexture; }
    Result draw(const DisplayList& list, const Damage& damage) override;
    bool present(const Damage& damage) override;
    bool readPixels(PixelBuffer& out) override;
    void dropTextures() override;
    size_t textureCount() const override { return mCache.size() + (mFrame != nullptr); }

private:
    // The texture an entry is drawn from (made or brought up to date); null when it cannot be.
    SDL_Texture* texture(const DisplayItem& item);
    // The frame texture at the target's size, made when there is none of that size (made: a new
    // one, which holds no frame yet); false when SDL cannot make it or draw into it.
    bool frameTexture(int width, int height, bool& made);
    void drawRegion(const DisplayList& list, const IntRect& region);
    void drawQuad(const DisplayItem& item, SDL_Texture* texture, const IntRect& region);
    void setClip(const IntRect* clip);

    SDL_Renderer* mRenderer;
    TextureCache mCache;
    uint64_t mFrameNumber = 0;
    FrameFailures mFailures;
    int mDraws = 0;
    SdlClip mClip;
    // The frame texture, and whether one could not be made (then frames go to the back buffer).
    SDL_Texture* mFrame = nullptr;
    int mFrameW = 0;
    int mFrameH = 0;
    bool mNoFrameTexture = false;
    // The texture of each entry of the frame being drawn.
    std::vector<SDL_Texture*> mTextures;
};

} // namespace platform
