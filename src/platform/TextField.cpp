#include "platform/TextField.h"

#include <cairo-ft.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "platform/CairoPixels.h"

namespace platform {

namespace {

// Distance between the box and the glyphs on every side, in design units.
constexpr double kMargin = 2;

// One DejaVu Sans face per weight and width for the whole process (UI thread only), from the font
// file so that the text looks the same on every machine; the system's font matching is the fallback.
cairo_font_face_t* dejaVu(bool bold, bool condensed)
{
    static cairo_font_face_t* faces[2][2] = {{nullptr, nullptr}, {nullptr, nullptr}};
    static FT_Library library = nullptr;
    cairo_font_face_t*& face = faces[condensed ? 1 : 0][bold ? 1 : 0];
    if (face)
        return face;
    static const char* const files[2][2] = {
        {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"},
        {"/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf",
         "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf"},
    };
    if (!library && FT_Init_FreeType(&library) != 0)
        library = nullptr;
    FT_Face ft = nullptr;
    if (library && FT_New_Face(library, files[condensed ? 1 : 0][bold ? 1 : 0], 0, &ft) == 0) {
        face = cairo_ft_font_face_create_for_ft_face(ft, 0);
    } else {
        face = cairo_toy_font_face_create(condensed ? "DejaVu Sans Condensed" : "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                                          bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    }
    return face;
}

void setFont(cairo_t* cr, bool bold, bool condensed, double size)
{
    cairo_set_font_face(cr, dejaVu(bold, condensed));
    cairo_set_font_size(cr, size);
}

} // namespace

void TextField::setText(const std::string& text)
{
    if (text != mText) {
        mText = text;
        mDirty = true;
    }
}

void TextField::setSize(double size)
{
    if (size != mSize) {
        mSize = size;
        mDirty = true;
    }
}

void TextField::setColor(uint32_t rgb)
{
    rgb &= 0xFFFFFF;
    if (rgb != mColor) {
        mColor = rgb;
        mDirty = true;
    }
}

void TextField::setBold(bool bold)
{
    if (bold != mBold) {
        mBold = bold;
        mDirty = true;
    }
}

void TextField::setCondensed(bool condensed)
{
    if (condensed != mCondensed) {
        mCondensed = condensed;
        mDirty = true;
    }
}

Rect TextField::localBounds() const
{
    if (mDirty)
        relayout();
    return mBounds;
}

const PixelBuffer& TextField::rendered() const
{
    if (mDirty)
        relayout();
    return *mRendered;
}

void TextField::relayout() const
{
    mDirty = false;
    double size = std::max(0.0, mSize);

    // Measure at the oversampled size, so that the box matches the pixels exactly.
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(scratch);
    setFont(cr, mBold, mCondensed, size * OVERSAMPLE);
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    cairo_text_extents_t te;
    cairo_text_extents(cr, mText.c_str(), &te);
    cairo_destroy(cr);
    cairo_surface_destroy(scratch);

    // The advance covers the glyphs' spacing; a glyph that reaches past it (italic overhang) widens it.
    double inkRight = te.x_bearing + te.width;
    double textW = std::max(te.x_advance, inkRight) / OVERSAMPLE;
    double textH = (fe.ascent + fe.descent) / OVERSAMPLE;
    mBounds = {0, 0, textW + 2 * kMargin, textH + 2 * kMargin};

    int pw = std::max(1, static_cast<int>(std::ceil(mBounds.w * OVERSAMPLE)));
    int ph = std::max(1, static_cast<int>(std::ceil(mBounds.h * OVERSAMPLE)));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph);
    cr = cairo_create(surface);
    setFont(cr, mBold, mCondensed, size * OVERSAMPLE);
    cairo_set_source_rgb(cr, ((mColor >> 16) & 0xFF) / 255.0, ((mColor >> 8) & 0xFF) / 255.0, (mColor & 0xFF) / 255.0);
    cairo_move_to(cr, kMargin * OVERSAMPLE, kMargin * OVERSAMPLE + fe.ascent);
    cairo_show_text(cr, mText.c_str());
    cairo_destroy(cr);
    mRendered = std::make_unique<PixelBuffer>(pw, ph, 0);
    copyCairoSurface(surface, *mRendered);
    cairo_surface_destroy(surface);
    mRendered->rescan();
}

uint64_t TextField::contentVersion() const
{
    return rendered().id();
}

} // namespace platform
