#pragma once
// Draws display lists with SDL's software renderer into a surface that keeps its pixels (a window's
// own surface, or the canvas of a screenshot), redrawing only the damage. Every entry is an upright
// copy of whole pixels: a picture drawn turned or scaled is resampled (Resampler.h) into a texture
// of its own and copied from there, and stays so until its transform or pixels change. Upright
// copies give the same pixels however the target is clipped, so every frame redrawn by regions is
// pixel-equal to a whole redraw.
//
// A texture whose pixels are all opaque is copied without blending when it is drawn at full
// opacity, and a rectangle's drawing starts at the topmost such copy that covers it, without
// clearing under it.
#include <cstdint>
#include <vector>

#include "platform/Drawer.h"
#include "platform/sdl/TextureCache.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace platform {

class SoftwareDrawer : public Drawer {
public:
    // Draws with a software SDL renderer, which must outlive the drawer; a window's renderer
    // presents the rectangles drawn to the window.
    explicit SoftwareDrawer(SDL_Renderer* renderer, SDL_Window* window = nullptr);
    ~SoftwareDrawer() override;

    const char* name() const override { return "software"; }
    bool targetSize(int& width, int& height) override;
    bool keepsPixels() const override { return true; }
    Result draw(const DisplayList& list, const Damage& damage) override;
    bool present(const Damage& damage) override;
    void dropTextures() override { mCache.clear(); }
    size_t textureCount() const override { return mCache.size(); }

private:
    // One entry of the frame as SDL copies it: the part src of a texture to dst (target pixels).
    struct Copy {
        SDL_Texture* texture = nullptr;
        IntRect src;
        IntRect dst;
        uint8_t alpha = 255;
        bool plain = false;  // opaque at full opacity: copied without blending
        bool clipped = false;
        IntRect clip;
        IntRect bounds;      // target pixels it may touch
        IntRect covers;      // target pixels it surely paints opaque
    };

    // The copy of an upright entry, or of a turned or scaled one resampled; false when it cannot be
    // drawn (the frame fails).
    bool addCopy(const DisplayItem& item);
    bool addResampled(const DisplayItem& item, const IntRect& target);
    // The texture an entry is copied from.
    SDL_Texture* texture(const DisplayItem& item);
    // Resamples the part sub of the entry's area into its texture.
    bool resampleInto(TextureCache::Entry& r, const PixelBuffer& pixels, const IntRect& sub);
    // Draws the copies over the rectangle, from the topmost opaque cover of it or the background.
    void drawRegion(const IntRect& region, uint32_t background);
    void drawCopy(const Copy& copy, const IntRect& region);
    void setClip(const IntRect* clip);

    SDL_Renderer* mRenderer;
    SDL_Window* mWindow;
    // The format of opaque pictures' textures: the window's when it holds the same bytes without alpha.
    uint32_t mOpaqueFormat;
    TextureCache mCache;
    uint64_t mFrameNumber = 0;
    FrameFailures mFailures;
    int mDraws = 0;
    std::vector<Copy> mCopies;
    SdlClip mClip;
    std::vector<SDL_Rect> mPresentRects;
};

} // namespace platform
