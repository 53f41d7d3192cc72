#pragma once
// A single line of text in DejaVu Sans (regular or bold, normal or condensed width), sized to its
// text and growing from its left edge.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/DisplayObject.h"
#include "platform/PixelBuffer.h"

namespace platform {

class TextField : public DisplayObject {
public:
    TextField() = default;

    void setText(const std::string& text);
    const std::string& text() const { return mText; }
    // Font size in design units (the em size).
    void setSize(double size);
    double size() const { return mSize; }
    // Colour as 0xRRGGBB.
    void setColor(uint32_t rgb);
    uint32_t color() const { return mColor; }
    void setBold(bool bold);
    bool bold() const { return mBold; }
    // The condensed face: narrower glyphs of the same height, for text in narrow columns.
    void setCondensed(bool condensed);
    bool condensed() const { return mCondensed; }

    // The box of the text as laid out (left edge at 0, a small margin around the glyphs).
    Rect localBounds() const override;
    // The rendered text (straight ARGB), rebuilt when text, size, colour or weight change; the
    // renderer draws it at (0, 0) scaled back by its oversampling factor.
    const PixelBuffer& rendered() const;
    // Rendering resolution: pixels per design unit of rendered().
    static constexpr double OVERSAMPLE = 2.0;
    // A number of the text's pixels as rendered now: a new one whenever text, size, colour or
    // face change, never one of other pixels (what a drawer compares instead of the text itself).
    uint64_t contentVersion() const;

private:
    void relayout() const;

    std::string mText;
    double mSize = 12;
    uint32_t mColor = 0x000000;
    bool mBold = false;
    bool mCondensed = false;
    mutable bool mDirty = true;
    mutable Rect mBounds;
    mutable std::unique_ptr<PixelBuffer> mRendered;
};

using TextFieldPtr = std::shared_ptr<TextField>;

} // namespace platform
