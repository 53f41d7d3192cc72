#pragma once
// Draws display lists into pixels that are kept from frame to frame (a window's own surface, or the
// canvas of a screenshot), redrawing only the damage, each rectangle in one pass over its rows:
// every entry that covers a row is drawn into it in turn, from the topmost opaque entry that covers
// the whole rectangle (nothing under it is drawn or cleared) or the background up. The pixels are
// blended as SDL's software renderer blends them (Blend.h), straight from the entries' own pixels:
// a picture's, a buffer's, a drawing's. Every entry is an upright copy of whole pixels: a picture
// drawn turned or scaled is resampled (Resampler.h) into pixels of its own first, and stays so
// until its transform or pixels change. Upright copies give the same pixels however the target is
// clipped, so every frame redrawn by regions is pixel-equal to a whole redraw.
//
// A window surface that is not 32-bit RGB gets a frame of 32-bit ARGB of the drawer's own, whose
// drawn rectangles SDL converts into the window's surface as they are shown.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/Drawer.h"

struct SDL_Rect;
struct SDL_Surface;
struct SDL_Window;

namespace platform {

class SoftwareDrawer : public Drawer, private TransformChanges {
public:
    // Draws into the window's surface and presents the rectangles drawn to the window.
    explicit SoftwareDrawer(SDL_Window* window);
    // Draws into a surface of 32-bit ARGB (a screenshot's canvas), which must outlive the drawer.
    explicit SoftwareDrawer(SDL_Surface* canvas);
    ~SoftwareDrawer() override;
    SoftwareDrawer(const SoftwareDrawer&) = delete;
    SoftwareDrawer& operator=(const SoftwareDrawer&) = delete;

    const char* name() const override { return "software"; }
    bool targetSize(int& width, int& height) override;
    bool keepsPixels() const override { return true; }
    Result draw(const DisplayList& list, const Damage& damage) override;
    bool present(const Damage& damage) override;
    // Reads the frame as drawn, in ARGB (a window's surface without alpha reads with any alpha).
    bool readPixels(PixelBuffer& out) override;
    TransformChanges* transformChanges() override { return this; }
    void dropTextures() override { mTurned.clear(); }
    // Turned and scaled entries' pixels held (the drawer's only copies: others draw from their own).
    size_t textureCount() const override { return mTurned.size(); }

private:
    // One entry of the frame as it is drawn: the pixels of the part dst of the target, from the
    // source pixel at first, rows pitch pixels apart.
    struct Copy {
        const uint32_t* first = nullptr;
        size_t pitch = 0;
        IntRect dst;
        uint8_t alpha = 255;
        bool plain = false;  // opaque at full opacity: copied without blending
        bool clipped = false;
        IntRect clip;
        IntRect bounds;      // target pixels it may touch
        IntRect covers;      // target pixels it surely paints opaque
    };
    // The pixels of a turned or scaled entry, resampled, and what they hold.
    struct Turned {
        std::vector<uint32_t> pixels;
        int capacityW = 0;      // row length of pixels
        int capacityH = 0;
        uint64_t frame = 0;     // the last frame that drew it
        uint64_t source = 0;
        uint64_t version = 0;   // of a buffer's pixels
        bool smooth = false;
        Matrix m;
        IntRect area;           // target pixels held, at (0, 0) of pixels
        IntRect ink;            // the part of the area that is not transparent
        bool opaque = false;    // every pixel of the area is opaque
        // The next frame's pixels, resampled while its damage was found (same capacity): what
        // they hold, and the frame they are for (0: none).
        std::vector<uint32_t> ahead;
        uint64_t aheadFrame = 0;
        uint64_t aheadSource = 0;
        bool aheadSmooth = false;
        Matrix aheadM;
        IntRect aheadArea;
        IntRect aheadInk;
        bool aheadOpaque = false;
        // Frames to come whose damage it is not compared for (its pixels changed all over).
        int unaskedFrames = 0;
    };
    struct Key {
        uintptr_t object = 0;
        uint32_t variant = 0;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const { return std::hash<uintptr_t>()(k.object * 31 + k.variant); }
    };
    // A copy clipped to the rectangle being drawn.
    struct Part {
        const Copy* copy;
        IntRect r;
    };

    // The pixels of this frame: the window's surface (or the drawer's own frame), or the canvas;
    // false when there are none (the frame fails).
    bool openTarget();
    void closeTarget();
    void addCopy(const DisplayItem& item);
    void addResampled(const DisplayItem& item, const IntRect& target);
    void resampleInto(Turned& t, const PixelBuffer& pixels, const IntRect& sub);
    // Makes the pixels resampled ahead the entry's own when they were made for that frame with
    // that drawing of it; false when they were not.
    static bool takeAhead(Turned& t, uint64_t frame, const DisplayItem& item, const IntRect& area);
    // A picture drawn turned or scaled, in the last frame as last and now as now: where its pixels
    // differ, compared with the next frame's resampled ahead of it.
    bool changedPixels(const DisplayItem& last, const DisplayItem& now, const IntRect& target,
                       IntRect& changed) override;
    // Draws the copies over the rectangle, from the topmost opaque cover of it or the background.
    void drawRegion(const IntRect& region, uint32_t background);
    // SDL's failure, traced once a frame.
    bool failed(const char* call);

    SDL_Window* mWindow = nullptr;
    SDL_Surface* mCanvas = nullptr;
    // The drawer's own frame, for a window surface of another format.
    SDL_Surface* mFrame = nullptr;
    // This frame's surface, and its pixels once open.
    SDL_Surface* mSurface = nullptr;
    bool mLocked = false;
    uint32_t* mPixels = nullptr;
    size_t mPitch = 0;  // in pixels

    uint64_t mFrameNumber = 0;
    bool mFailed = false;
    int mDraws = 0;
    std::unordered_map<Key, Turned, KeyHash> mTurned;
    std::vector<Copy> mCopies;
    std::vector<Part> mParts;
    std::vector<SDL_Rect> mPresentRects;
};

} // namespace platform
