#pragma once
// Draws frames of the stage through a drawer. Each frame the tree is flattened into a display list;
// with redraw regions on, the damage against the last frame's list is all that is drawn (a drawer
// whose target keeps its pixels redraws just those rectangles, another the whole frame, and a frame
// with no damage draws and presents nothing). The first frame, a new target size or background,
// invalidate() and a frame after a failed one are drawn whole.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Damage.h"
#include "platform/DisplayList.h"
#include "platform/Drawer.h"

namespace platform {

class Stage;

class Renderer {
public:
    explicit Renderer(std::unique_ptr<Drawer> drawer);
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws a frame of the stage over a background colour (ARGB); present() shows it.
    void draw(const Stage& stage, uint32_t background = 0xFF000000);
    // Shows what the last draw drew; nothing when it drew nothing.
    void present();
    // Redraw regions: draw only what changed (off: every frame is drawn whole).
    void setRedrawRegions(bool on);
    bool redrawRegions() const { return mRegionsOn; }
    // The next frame draws the whole target (the window was exposed, the target was lost).
    void invalidate() { mWholeNext = true; }

    // What the last frame drew.
    struct Frame {
        // The rectangles drawn, in target pixels: what is to be presented (empty: nothing changed).
        std::vector<IntRect> regions;
        // The whole target was drawn.
        bool whole = false;
        // Copies and quads of pictures, buffers and drawings sent to the target.
        int draws = 0;
        // Pixels covered by the regions.
        int64_t area = 0;
        // Whether it was presented.
        bool presented = false;
    };
    const Frame& lastFrame() const { return mFrame; }
    // The last frame's display list.
    const DisplayList& lastList() const { return mLast; }
    // Frames in a row whose drawing or presenting failed (0 after a good one).
    int failedFrames() const { return mFailedFrames; }

    Drawer& drawer() { return *mDrawer; }
    const Drawer& drawer() const { return *mDrawer; }

    // Drops every texture (they are made again when next drawn); the next frame is whole.
    void clearCache();
    // Number of textures the drawer holds (tests and benchmarks).
    size_t cachedTextureCount() const { return mDrawer->textureCount(); }

private:
    std::unique_ptr<Drawer> mDrawer;
    bool mRegionsOn = false;
    bool mWholeNext = true;
    int mFailedFrames = 0;
    // This frame's and the last frame's lists; kept, so that a frame allocates nothing new.
    DisplayList mList;
    DisplayList mLast;
    Damage mDamage;
    Frame mFrame;
};

} // namespace platform
