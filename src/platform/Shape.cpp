/*
 * Records drawing calls as commands and replays them with cairo into a cached pixel buffer,
 * OVERSAMPLE times finer than the shape's units. Each command carries a copy of the styles in
 * force when it was added, so a later style change leaves it alone. Adding or clearing commands
 * sets mDirty, and the next request for the pixels, their origin or their version renders again.
 * localBounds() works from the commands alone and gives rendered() the size of its buffer.
 */
#include "platform/Shape.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "platform/CairoPixels.h"

namespace platform {

namespace {

// Splits 0xRRGGBB into cairo's 0 to 1 range: 0xFF8000 gives 1, 0.502 and 0. Alpha is clamped here
// because the style setters store it as given.
void setRgba(cairo_t* cr, uint32_t rgb, double alpha)
{
    cairo_set_source_rgba(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0,
                          std::clamp(alpha, 0.0, 1.0));
}

// A rectangle with elliptical corners of radii rx, ry.
void roundRectPath(cairo_t* cr, double x, double y, double w, double h, double rx, double ry)
{
    // A zero radius would make the scale below singular, which puts the cairo context into an
    // error state.
    if (rx <= 0 || ry <= 0) {
        cairo_rectangle(cr, x, y, w, h);
        return;
    }
    cairo_new_sub_path(cr);
    // A quarter of a unit circle, stretched to the radii. The matrix is restored before any
    // stroke, so the pen itself is not stretched; cairo_arc adds the straight sides by joining
    // each arc to the last.
    auto corner = [&](double cx, double cy, double a0) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, rx, ry);
        cairo_arc(cr, 0, 0, 1, a0, a0 + M_PI / 2);
        cairo_restore(cr);
    };
    corner(x + w - rx, y + ry, -M_PI / 2);
    corner(x + w - rx, y + h - ry, 0);
    corner(x + rx, y + h - ry, M_PI / 2);
    corner(x + rx, y + ry, M_PI);
    cairo_close_path(cr);
}

// A growing union of rectangles. The first one is taken as it is, so that the zero defaults do not
// pull the box towards the origin.
struct Box {
    bool any = false;
    double l = 0, t = 0, r = 0, b = 0;
    void add(double x0, double y0, double x1, double y1)
    {
        if (!any) {
            l = x0, t = y0, r = x1, b = y1;
            any = true;
            return;
        }
        l = std::min(l, x0), t = std::min(t, y0), r = std::max(r, x1), b = std::max(b, y1);
    }
};

} // namespace

void Shape::clear()
{
    mCommands.clear();
    mDirty = true;
}

// Affects only commands added later, so the cached picture stays valid and mDirty is not set.
void Shape::lineStyle(double thickness, uint32_t rgb, double alpha)
{
    mThickness = std::max(0.0, thickness);
    mLineRgb = rgb & 0xFFFFFF;
    mLineAlpha = alpha;
    mHasLine = true;
}

void Shape::noLine()
{
    mHasLine = false;
}

void Shape::moveTo(double x, double y)
{
    mCommands.push_back({Command::MoveTo, x, y, 0, 0, 0, 0, mThickness, mLineRgb, mLineAlpha, mHasLine, false, 0, 1});
    mDirty = true;
}

void Shape::lineTo(double x, double y)
{
    mCommands.push_back({Command::LineTo, x, y, 0, 0, 0, 0, mThickness, mLineRgb, mLineAlpha, mHasLine, false, 0, 1});
    mDirty = true;
}

void Shape::beginFill(uint32_t rgb, double alpha)
{
    mHasFill = true;
    mFillRgb = rgb & 0xFFFFFF;
    mFillAlpha = alpha;
}

void Shape::endFill()
{
    mHasFill = false;
}

void Shape::drawRoundRect(double x, double y, double w, double h, double ellipseW, double ellipseH)
{
    mCommands.push_back({Command::RoundRect, x, y, w, h, ellipseW, ellipseH, mThickness, mLineRgb, mLineAlpha, mHasLine,
                         mHasFill, mFillRgb, mFillAlpha});
    mDirty = true;
}

Rect Shape::localBounds() const
{
    // What is drawn: strokes reach half their thickness beyond the path (round caps as well).
    Box box;
    // The pen starts at the origin and moves on invisible lines too, just as in rendered(); the
    // two must agree or strokes would fall outside the buffer.
    Point pen{0, 0};
    for (const Command& c : mCommands) {
        // A line from (0, 0) to (10, 0) of thickness 4 gives half = 2 and a box from (-2, -2) to
        // (12, 2).
        double half = c.hasLine ? c.thickness / 2 : 0;
        switch (c.kind) {
        case Command::MoveTo: pen = {c.x, c.y}; break;
        case Command::LineTo:
            if (c.hasLine) {
                box.add(std::min(pen.x, c.x) - half, std::min(pen.y, c.y) - half, std::max(pen.x, c.x) + half,
                        std::max(pen.y, c.y) + half);
            }
            pen = {c.x, c.y};
            break;
        case Command::RoundRect:
            if (c.hasLine || c.hasFill)
                box.add(c.x - half, c.y - half, c.x + c.w + half, c.y + c.h + half);
            break;
        }
    }
    if (!box.any)
        return {};
    return {box.l, box.t, box.r - box.l, box.b - box.t};
}

// The place of the buffer's top-left pixel in shape units. It is set by rendering, so a stale
// shape is rendered first.
Point Shape::renderedOrigin() const
{
    if (mDirty)
        rendered();
    return mOrigin;
}

// Renders on demand. A new render replaces the buffer, so a returned reference must not be kept
// across a change to the shape.
const PixelBuffer& Shape::rendered() const
{
    if (!mDirty && mRendered)
        return *mRendered;
    mDirty = false;
    Rect b = localBounds();
    // One spare pixel on each side for antialiasing.
    double l = std::floor(b.x * OVERSAMPLE) - 1;
    double t = std::floor(b.y * OVERSAMPLE) - 1;
    // With edges at 0 and 10 buffer pixels, l is -1 and pw is 10 + 1 + 1 = 12. Empty bounds still
    // get one transparent pixel, so there is a buffer to return.
    int pw = b.isEmpty() ? 1 : static_cast<int>(std::ceil(b.right() * OVERSAMPLE) - l) + 1;
    int ph = b.isEmpty() ? 1 : static_cast<int>(std::ceil(b.bottom() * OVERSAMPLE) - t) + 1;
    mOrigin = b.isEmpty() ? Point{0, 0} : Point{l / OVERSAMPLE, t / OVERSAMPLE};
    mRendered = std::make_unique<PixelBuffer>(pw, ph, 0);
    if (b.isEmpty())
        return *mRendered;

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph);
    cairo_t* cr = cairo_create(surface);
    // Cairo applies the later call to the points first: they are scaled to buffer pixels, then
    // shifted by l and t, which are already in those pixels.
    cairo_translate(cr, -l, -t);
    cairo_scale(cr, OVERSAMPLE, OVERSAMPLE);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);

    // Consecutive lines of one style are stroked as one path, so that a translucent line does not
    // darken where its segments meet.
    Point pen{0, 0};
    bool open = false;
    const Command* style = nullptr;
    // Strokes the pending run, if there is one, and starts afresh. Thin lines are widened to one
    // buffer pixel.
    auto strokeOpen = [&] {
        if (open && style) {
            setRgba(cr, style->lineRgb, style->lineAlpha);
            cairo_set_line_width(cr, std::max(style->thickness, 1.0 / OVERSAMPLE));
            cairo_stroke(cr);
        }
        cairo_new_path(cr);
        open = false;
        style = nullptr;
    };
    // hasLine is not compared, since only visible lines get this far.
    auto sameStyle = [](const Command& a, const Command& b) {
        return a.thickness == b.thickness && a.lineRgb == b.lineRgb && a.lineAlpha == b.lineAlpha;
    };
    for (const Command& c : mCommands) {
        switch (c.kind) {
        case Command::MoveTo:
            strokeOpen();
            pen = {c.x, c.y};
            break;
        case Command::LineTo:
            if (!c.hasLine) {
                strokeOpen();
            } else {
                if (open && style && !sameStyle(*style, c))
                    strokeOpen();
                if (!open) {
                    // A run broken by a style change resumes at the pen, so the new stroke starts
                    // where the old one ended.
                    cairo_move_to(cr, pen.x, pen.y);
                    open = true;
                    style = &c;
                }
                cairo_line_to(cr, c.x, c.y);
            }
            pen = {c.x, c.y};
            break;
        case Command::RoundRect: {
            strokeOpen();
            // The stored ellipse sizes are diameters. They are halved and held to half the side: a
            // width of 30 on a 20 wide rectangle gives min(15, 10) = 10.
            double rx = std::min(std::max(0.0, c.ew) / 2, c.w / 2);
            double ry = std::min(std::max(0.0, c.eh) / 2, c.h / 2);
            roundRectPath(cr, c.x, c.y, c.w, c.h, rx, ry);
            if (c.hasFill) {
                setRgba(cr, c.fillRgb, c.fillAlpha);
                // Keeps the path for the outline, which is stroked afterwards and so lies over the
                // fill.
                cairo_fill_preserve(cr);
            }
            if (c.hasLine) {
                setRgba(cr, c.lineRgb, c.lineAlpha);
                cairo_set_line_width(cr, std::max(c.thickness, 1.0 / OVERSAMPLE));
                cairo_stroke(cr);
            }
            cairo_new_path(cr);
            break;
        }
        }
    }
    // The last run has no later command to end it.
    strokeOpen();
    cairo_destroy(cr);
    copyCairoSurface(surface, *mRendered);
    cairo_surface_destroy(surface);
    mRendered->rescan();
    return *mRendered;
}

// The version is the id of the current buffer, so asking for it may render the shape.
uint64_t Shape::contentVersion() const
{
    return rendered().id();
}

} // namespace platform
