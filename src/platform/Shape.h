#pragma once
// Vector drawing: lines with thickness and round caps, filled and stroked rounded rectangles.
// Redrawn with Cairo when changed.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/DisplayObject.h"
#include "platform/PixelBuffer.h"

namespace platform {

class Shape : public DisplayObject {
public:
    Shape() = default;

    // Removes everything drawn.
    void clear();
    // Stroke for the following lines and outlines: thickness in units, colour 0xRRGGBB, opacity.
    void lineStyle(double thickness, uint32_t rgb, double alpha = 1);
    // No stroke for the following figures.
    void noLine();
    void moveTo(double x, double y);
    void lineTo(double x, double y);
    // Fill for the following rounded rectangles (until endFill).
    void beginFill(uint32_t rgb, double alpha = 1);
    void endFill();
    // A rectangle with corners rounded by an ellipse of ellipseW x ellipseH (0 = square corners).
    void drawRoundRect(double x, double y, double w, double h, double ellipseW, double ellipseH);

    Rect localBounds() const override;
    // The rendered drawing (straight ARGB) and where its top-left pixel lies in local coordinates.
    const PixelBuffer& rendered() const;
    Point renderedOrigin() const;
    static constexpr double OVERSAMPLE = 2.0;
    // A number of the drawing's pixels as rendered now: a new one whenever the drawing changes,
    // never one of other pixels (what a drawer compares instead of the drawing itself).
    uint64_t contentVersion() const;

    struct Command {
        enum Kind { MoveTo, LineTo, RoundRect } kind;
        double x, y, w, h, ew, eh;
        double thickness;
        uint32_t lineRgb;
        double lineAlpha;
        bool hasLine;
        bool hasFill;
        uint32_t fillRgb;
        double fillAlpha;
    };
    const std::vector<Command>& commands() const { return mCommands; }

private:
    std::vector<Command> mCommands;
    double mThickness = 0;
    uint32_t mLineRgb = 0;
    double mLineAlpha = 1;
    bool mHasLine = false;
    bool mHasFill = false;
    uint32_t mFillRgb = 0;
    double mFillAlpha = 1;
    mutable bool mDirty = true;
    mutable std::unique_ptr<PixelBuffer> mRendered;
    mutable Point mOrigin;
};

using ShapePtr = std::shared_ptr<Shape>;

} // namespace platform
