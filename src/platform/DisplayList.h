#pragma once
// A frame as a value: the display tree flattened into the list of what is drawn, bottom first, each
// entry with its pixels, transform, opacity, clip and the version of its pixels. Comparing it with
// the last frame's list gives the damage (Damage.h); a drawer only executes it.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Geometry.h"

namespace platform {

class Picture;
class PixelBuffer;
class Stage;

// One picture, pixel buffer or drawing (text field, shape) of a frame.
struct DisplayItem {
    // The object drawn, which matches the entry with the last frame's (a push button for its look).
    const void* key = nullptr;
    // The pixels drawn: a picture's, a buffer's or a drawing's number (no two pixels share one),
    // and the version of a buffer's pixels, which change under the same number.
    uint64_t source = 0;
    uint64_t version = 0;
    // Where the pixels are, for the frame being drawn: a picture (painted when read), or a pixel
    // buffer's or a drawing's pixels. The last frame's list keeps the numbers, never reads these.
    const Picture* picture = nullptr;
    std::weak_ptr<const Picture> pictureOwner;  // what a texture of the picture lives as long as
    const PixelBuffer* pixels = nullptr;
    // A pixel buffer that the program writes (a board): its changes are damage of their own.
    bool changing = false;
    // Size of the source in pixels, the part of it that may be visible, and whether every pixel is
    // opaque.
    int width = 0;
    int height = 0;
    IntRect ink;
    bool opaque = false;
    // Filtered where it is turned or scaled.
    bool smooth = false;
    // Source pixels to target pixels. A move alone is taken to the whole pixels a copy lands on,
    // so that a move within a pixel is no change.
    Matrix m;
    // Opacity multiplied down the tree (1 to 255).
    uint8_t alpha = 255;
    // The scroll rectangles' clip, in target pixels.
    bool clipped = false;
    IntRect clip;
    // Target pixels it may paint, within the clip and the target (never empty in a list).
    IntRect bounds;

    // Drawn at full opacity over pixels that are all opaque: what lies beneath is not seen.
    bool plain() const { return opaque && alpha == 255; }
};

// The frame: a target size, a background colour and the items over it.
struct DisplayList {
    int width = 0;
    int height = 0;
    uint32_t background = 0xFF000000;  // ARGB
    std::vector<DisplayItem> items;

    IntRect target() const { return {0, 0, width, height}; }
    // Flattens the visible tree of the stage for a target of width x height pixels (reusing the
    // list's memory); a hidden or fully transparent object and its subtree draw nothing.
    void build(const Stage& stage, int targetWidth, int targetHeight, uint32_t backgroundColour);
};

} // namespace platform
