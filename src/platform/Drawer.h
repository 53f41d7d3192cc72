#pragma once
// What executes a frame's display list on a target (the SDL backend has a software drawer and a
// GPU drawer). The renderer decides what to draw; a drawer only draws it.
#include <cstddef>

#include "platform/Damage.h"
#include "platform/DisplayList.h"

namespace platform {

class PixelBuffer;

class Drawer {
public:
    virtual ~Drawer() = default;

    // What one frame sent to the target.
    struct Result {
        // Every call succeeded; else the frame may be wrong, and the next one is drawn whole.
        bool ok = true;
        // Copies and quads of pictures, buffers and drawings sent.
        int draws = 0;
    };

    // A short name for traces and benchmarks ("software", "gpu").
    virtual const char* name() const = 0;
    // The target's size in pixels now; false when it cannot be read (the frame then draws nothing).
    virtual bool targetSize(int& width, int& height) = 0;
    // True when the target keeps its pixels from one frame to the next, so that a frame redraws only
    // its damage; otherwise a frame with damage is drawn whole.
    virtual bool keepsPixels() const = 0;
    // Draws the list over the damage's regions, each clipped to its rectangle.
    virtual Result draw(const DisplayList& list, const Damage& damage) = 0;
    // Shows the frame just drawn (a window); false when it could not (the next frame is whole).
    virtual bool present(const Damage& damage) = 0;
    // Reads the frame as drawn (before it is shown) into out, of the target's size; false when it
    // cannot be read.
    virtual bool readPixels(PixelBuffer& out) = 0;
    // What the drawer tells of the pixels of entries that only turned or scaled (none: their whole
    // bounds are damage). Asked while the frame's damage is found, before it is drawn.
    virtual TransformChanges* transformChanges() { return nullptr; }
    // Drops every texture (the device lost them); they are made again when next drawn.
    virtual void dropTextures() = 0;
    // Number of textures held (tests and benchmarks).
    virtual size_t textureCount() const = 0;
};

} // namespace platform
