/*
 * Turns vector drawing into pixels and supplies the shared shapes the painters are built from.
 * paintInto runs a painter on a Cairo context over the target buffer, then converts the result to
 * the buffer's own pixel format. The helpers below it all work on that context: some only add to
 * the current path or set the source colour, and the caller must then fill or stroke, while the
 * icons, text and button faces paint at once. The context's path, colour, line width and font
 * carry over from one call to the next, so the order of calls matters. Sizes are mostly fractions
 * of one size argument, and y grows downwards.
 */
#include "art/Canvas.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstring>

namespace art {

namespace {

constexpr double PI = 3.14159265358979323846;
const char* const FONT_PATH = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// The one face, loaded on first use and kept for the life of the process.
cairo_font_face_t* systemFace()
{
    // The static initialiser runs once, on the first call. The FreeType library and face stay open
    // on purpose: Cairo's font face refers to ftFace without owning it, so releasing either would
    // break all later text.
    static cairo_font_face_t* face = [] {
        FT_Library library = nullptr;
        FT_Face ftFace = nullptr;
        if (FT_Init_FreeType(&library) == 0 && FT_New_Face(library, FONT_PATH, 0, &ftFace) == 0) {
            return cairo_ft_font_face_create_for_ft_face(ftFace, 0);
        }
        // Without the font file the toy face keeps the digits readable.
        return cairo_toy_font_face_create("sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    }();
    // The static keeps its own reference, so callers must not destroy the returned face.
    return face;
}

} // namespace

// The painter receives a context with round joins and caps already set. Shapes that don't choose
// their own, such as the head in iconResetArrow, depend on these defaults.
void paintInto(platform::PixelBuffer& out, const CairoPainter& painter)
{
    const int w = out.width();
    const int h = out.height();
    // Cairo paints straight into the buffer's rows when their layout matches (it does for 32-bit
    // pixels): no second picture-sized buffer, no copy.
    const bool direct = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, w) == w * 4;
    // Cleared before painting because in the direct case these rows are the surface itself, and
    // old pixels would show through wherever the painter leaves gaps. Widening w to size_t first
    // keeps the product from overflowing int.
    std::fill(out.data(), out.data() + static_cast<size_t>(w) * h, 0u);
    // In the direct case the surface only borrows the buffer's memory, so the buffer must stay in
    // place until the surface is destroyed.
    cairo_surface_t* surface =
        direct ? cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(out.data()), CAIRO_FORMAT_ARGB32, w, h, w * 4)
               : cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    painter(cr, w, h);
    cairo_destroy(cr);
    // Drawing that Cairo still holds back must reach memory before the pixels are read directly.
    cairo_surface_flush(surface);

    // Cairo keeps premultiplied native-endian ARGB; the buffer holds straight ARGB.
    const unsigned char* src = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // In the direct case src and dst are the same memory. That works because each pixel is read
    // into p before its own slot is written, and no pixel depends on another.
    uint32_t* dst = out.data();
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(src + static_cast<size_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            const uint32_t p = row[x];
            const uint32_t a = p >> 24;
            // Fully transparent pixels are handled apart because the general branch divides by
            // alpha. Opaque ones need no change, since dividing by 255 would give back the same
            // channels.
            if (a == 0) {
                dst[x] = 0;
            } else if (a == 255) {
                dst[x] = p;
            } else {
                // Undoes the premultiplication, adding half of alpha to round to nearest. For
                // example 0x80402010 has alpha 128, and its red 64 becomes (64 * 255 + 64) / 128 =
                // 128; green 32 becomes 64 and blue 16 becomes 32, giving 0x80804020.
                const uint32_t r = (((p >> 16) & 0xFF) * 255 + a / 2) / a;
                const uint32_t g = (((p >> 8) & 0xFF) * 255 + a / 2) / a;
                const uint32_t b = ((p & 0xFF) * 255 + a / 2) / a;
                // The clamp keeps a channel that comes out above 255 from spilling into the bits
                // of its neighbour.
                dst[x] = (a << 24) | (std::min(r, 255u) << 16) | (std::min(g, 255u) << 8) | std::min(b, 255u);
            }
        }
        dst += w;
    }
    // Must follow the loop: when the surface has its own pixels, src points into memory that is
    // released here.
    cairo_surface_destroy(surface);
    out.markChanged({0, 0, w, h});
}

// Linear blend, with t = 0 giving a and t = 1 giving b. From 0.2 to 0.6 at t = 0.25 a channel
// becomes 0.3. t is not clamped, so values outside 0 to 1 extrapolate.
Rgb mix(Rgb a, Rgb b, double t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Replaces the whole source, including a gradient set earlier, and stays in force until the next
// change.
void setColor(cairo_t* cr, Rgb c, double alpha)
{
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

// Only adds a closed outline to the path; the caller fills or strokes it. Several calls can
// therefore build one shape, as signPath does for the plus.
void roundRect(cairo_t* cr, Box b, double r)
{
    // A radius above half the shorter side would make the corner arcs overlap. A 100 by 40 box
    // asked for 30 gets 20 and becomes a pill.
    r = std::min(r, std::min(b.w, b.h) / 2);
    // Without a new subpath, Cairo would draw a line from the previous current point to the first
    // corner. The straight edges come from cairo_arc itself, which joins each arc to the end of
    // the one before.
    cairo_new_sub_path(cr);
    cairo_arc(cr, b.x + b.w - r, b.y + r, r, -PI / 2, 0);
    cairo_arc(cr, b.x + b.w - r, b.y + b.h - r, r, 0, PI / 2);
    cairo_arc(cr, b.x + r, b.y + b.h - r, r, PI / 2, PI);
    cairo_arc(cr, b.x + r, b.y + r, r, PI, 3 * PI / 2);
    cairo_close_path(cr);
}

// Leaves the gradient as the current source and does not touch the path. y0 and y1 are taken in
// the coordinates in force at the time of this call.
void verticalGradient(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double alpha)
{
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, alpha);
    cairo_set_source(cr, p);
    // Drops only the local reference; the context holds its own, so the gradient remains usable as
    // the source.
    cairo_pattern_destroy(p);
}

// Paints shadow, body, outline and gloss in that order, each over the last. The returned box is
// where the face really ended up, so pictograms must be placed by it and not by the box passed in,
// or they would not move with a pressed button.
Box buttonFace(cairo_t* cr, Box face, Rgb color, Look look, double radius)
{
    // A negative radius asks for one fifth of the shorter side: a 140 by 120 face gets 24.
    if (radius < 0) {
        radius = std::min(face.w, face.h) / 5;
    }
    Rgb base = color;
    if (look == Look::Disabled) {
        base = palette::disabled;
    } else if (look == Look::Pressed) {
        // Pressing shifts the face down by 4 units and drops the shadow, so that the button seems
        // to sink.
        base = darker(color, 0.1);
        face.y += 4;
    }
    const Rgb outline = darker(base, look == Look::Disabled ? 0.25 : 0.35);

    if (look == Look::Normal) {
        // Soft lower shadow: a few widening, fading copies.
        for (int i = 0; i < 4; ++i) {
            // Each copy is wider than the last, and at i = 3 it reaches 7.5 units below the face
            // and 2 units past each side. The caller's image needs that much room around the face.
            // Where all four overlap, the alpha of 0.07 adds up to about 0.25.
            Box s{face.x + 1 - i, face.y + 6 - i * 0.5, face.w - 2 + 2 * i, face.h + i};
            roundRect(cr, s, radius + i);
            setColor(cr, palette::ink, 0.07);
            cairo_fill(cr);
        }
    }
    roundRect(cr, face, radius);
    verticalGradient(cr, face.y, face.y + face.h, lighter(base, 0.25), base);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3.5);
    setColor(cr, outline);
    cairo_stroke(cr);

    // Gloss on the upper half.
    Box gloss{face.x + 6, face.y + 5, face.w - 12, face.h * 0.42};
    // The gloss lies inside the outline, so its corners are tighter than the face's; the floor of
    // 2 keeps the radius positive on faces with small corners.
    roundRect(cr, gloss, std::max(2.0, radius - 5));
    cairo_pattern_t* p = cairo_pattern_create_linear(0, gloss.y, 0, gloss.y + gloss.h);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, look == Look::Pressed ? 0.22 : 0.38);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0.0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    return face;
}

// Used for the pictogram on top of buttonFace, and must be given the same look so that the mark
// dims along with a disabled face.
Rgb pictogramInk(Look look)
{
    return look == Look::Disabled ? rgb(0xEEF0F3) : palette::white;
}

void useFont(cairo_t* cr, double size)
{
    cairo_set_font_face(cr, systemFace());
    cairo_set_font_size(cr, size);
}

// Centres the text horizontally on cx by its inked extent, while the vertical position is the
// baseline, not the middle.
void drawText(cairo_t* cr, const std::string& utf8, double cx, double baseline, double size, Rgb fill,
              Rgb outline, double outlineWidth)
{
    useFont(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, utf8.c_str(), &ext);
    // The bearing is the gap between the origin and the first ink. With a bearing of 3, a width of
    // 40 and cx = 100, the origin is 77 and the ink runs from 80 to 120.
    const double x = cx - (ext.x_bearing + ext.width / 2);
    cairo_new_path(cr);
    cairo_move_to(cr, x, baseline);
    cairo_text_path(cr, utf8.c_str());
    if (outlineWidth > 0) {
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // The stroke straddles the glyph's edge and the fill then covers its inner half, so it is
        // drawn at double width to leave outlineWidth visible outside.
        cairo_set_line_width(cr, outlineWidth * 2);
        setColor(cr, outline);
        cairo_stroke_preserve(cr);
    }
    setColor(cr, fill);
    cairo_fill(cr);
}

// The callback should only add to the path: filling or stroking inside it would consume the path
// before the outline is drawn. Stroking before filling also hides the inner edges where parts of a
// shape overlap, as in the crossing bars of a plus.
void fillOutlined(cairo_t* cr, const std::function<void()>& path, Rgb fill, Rgb outline, double outlineWidth)
{
    cairo_new_path(cr);
    path();
    if (outlineWidth > 0) {
        cairo_set_line_width(cr, outlineWidth * 2);
        setColor(cr, outline);
        cairo_stroke_preserve(cr);
    }
    setColor(cr, fill);
    cairo_fill(cr);
}

// --- pictograms -------------------------------------------------------------------------------

void iconArrowLeft(cairo_t* cr, double cx, double cy, double s, Rgb ink)
{
    const double t = s * 0.2;  // shaft thickness
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s * 0.45, cy);
    cairo_line_to(cr, cx - s * 0.02, cy - s * 0.38);
    cairo_line_to(cr, cx - s * 0.02, cy - t / 2);
    cairo_line_to(cr, cx + s * 0.42, cy - t / 2);
    cairo_line_to(cr, cx + s * 0.42, cy + t / 2);
    cairo_line_to(cr, cx - s * 0.02, cy + t / 2);
    cairo_line_to(cr, cx - s * 0.02, cy + s * 0.38);
    cairo_close_path(cr);
    // Stroking the arrow's own outline in the same ink rounds its corners and thickens it by 0.04
    // s on each side.
    cairo_set_line_width(cr, s * 0.08);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColor(cr, ink);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
}

void iconArrowUp(cairo_t* cr, double cx, double cy, double s, Rgb ink)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // With y pointing down, a positive angle turns clockwise on the screen, so a quarter turn
    // takes left to up. iconArrowDown uses the negative angle for the same reason.
    cairo_rotate(cr, PI / 2);
    iconArrowLeft(cr, 0, 0, s, ink);
    cairo_restore(cr);
}

void iconArrowDown(cairo_t* cr, double cx, double cy, double s, Rgb ink)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, -PI / 2);
    iconArrowLeft(cr, 0, 0, s, ink);
    cairo_restore(cr);
}

// The eraser is drawn level around the origin and tilted by the transform, with its right end
// raised by 36 degrees. The transform is undone before the crumbs, which therefore lie level.
void iconEraser(cairo_t* cr, double cx, double cy, double s, Rgb ink, Rgb sleeve)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy - s * 0.05);
    cairo_rotate(cr, -PI / 5);
    const double w = s * 0.78;
    const double h = s * 0.38;
    // The body, with a coloured sleeve at its left end.
    roundRect(cr, {-w / 2, -h / 2, w, h}, h * 0.22);
    setColor(cr, ink);
    cairo_fill(cr);
    roundRect(cr, {-w / 2, -h / 2, w * 0.42, h}, h * 0.22);
    setColor(cr, sleeve);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, s * 0.05);
    setColor(cr, ink);
    cairo_stroke(cr);
    cairo_restore(cr);
    // Crumbs and a wiped trace under it.
    setColor(cr, ink);
    cairo_set_line_width(cr, s * 0.07);
    cairo_move_to(cr, cx - s * 0.42, cy + s * 0.38);
    cairo_line_to(cr, cx + s * 0.05, cy + s * 0.38);
    cairo_stroke(cr);
    cairo_arc(cr, cx + s * 0.22, cy + s * 0.38, s * 0.04, 0, 2 * PI);
    cairo_fill(cr);
    cairo_arc(cr, cx + s * 0.36, cy + s * 0.36, s * 0.03, 0, 2 * PI);
    cairo_fill(cr);
}

// ink fills the eyeball and pupil colours the wide ring around the centre; the dark centre itself
// is palette::ink whatever the arguments.
void iconEye(cairo_t* cr, double cx, double cy, double s, Rgb ink, Rgb pupil)
{
    const double w = s * 0.92;
    const double h = s * 0.56;
    cairo_new_path(cr);
    cairo_move_to(cr, cx - w / 2, cy);
    cairo_curve_to(cr, cx - w / 4, cy - h * 0.75, cx + w / 4, cy - h * 0.75, cx + w / 2, cy);
    cairo_curve_to(cr, cx + w / 4, cy + h * 0.75, cx - w / 4, cy + h * 0.75, cx - w / 2, cy);
    cairo_close_path(cr);
    setColor(cr, ink);
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, h * 0.42, 0, 2 * PI);
    setColor(cr, pupil);
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, h * 0.2, 0, 2 * PI);
    setColor(cr, palette::ink);
    cairo_fill(cr);
    cairo_arc(cr, cx + h * 0.13, cy - h * 0.13, h * 0.08, 0, 2 * PI);
    setColor(cr, palette::white);
    cairo_fill(cr);
}

void iconCheck(cairo_t* cr, double cx, double cy, double s, Rgb ink)
{
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s * 0.36, cy + s * 0.02);
    cairo_line_to(cr, cx - s * 0.1, cy + s * 0.28);
    cairo_line_to(cr, cx + s * 0.38, cy - s * 0.28);
    cairo_set_line_width(cr, s * 0.17);
    // Cap and join are set without a save, so they stay on the context after the call.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColor(cr, ink);
    cairo_stroke(cr);
}

void iconCross(cairo_t* cr, double cx, double cy, double s, Rgb ink)
{
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s * 0.3, cy - s * 0.3);
    cairo_line_to(cr, cx + s * 0.3, cy + s * 0.3);
    cairo_move_to(cr, cx + s * 0.3, cy - s * 0.3);
    cairo_line_to(cr, cx - s * 0.3, cy + s * 0.3);
    cairo_set_line_width(cr, s * 0.16);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, ink);
    cairo_stroke(cr);
}

// Built from a dot, a stem and two serifs that overlap the stem. It starts no new path, so the
// current path must be empty on entry, as it is after buttonFace.
void iconInfo(cairo_t* cr, double cx, double cy, double s, Rgb ink)
{
    setColor(cr, ink);
    cairo_arc(cr, cx, cy - s * 0.3, s * 0.1, 0, 2 * PI);
    cairo_fill(cr);
    roundRect(cr, {cx - s * 0.085, cy - s * 0.12, s * 0.17, s * 0.48}, s * 0.05);
    cairo_fill(cr);
    roundRect(cr, {cx - s * 0.17, cy - s * 0.12, s * 0.2, s * 0.09}, s * 0.03);
    cairo_fill(cr);
    roundRect(cr, {cx - s * 0.17, cy + s * 0.29, s * 0.34, s * 0.09}, s * 0.03);
    cairo_fill(cr);
}

void iconTrash(cairo_t* cr, double cx, double cy, double s, Rgb ink)
{
    setColor(cr, ink);
    // Lid and handle.
    roundRect(cr, {cx - s * 0.36, cy - s * 0.34, s * 0.72, s * 0.1}, s * 0.04);
    cairo_fill(cr);
    roundRect(cr, {cx - s * 0.12, cy - s * 0.43, s * 0.24, s * 0.12}, s * 0.04);
    cairo_set_line_width(cr, s * 0.06);
    cairo_stroke(cr);
    // Can, narrowing downwards, with three grooves cut out.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s * 0.3, cy - s * 0.2);
    cairo_line_to(cr, cx + s * 0.3, cy - s * 0.2);
    cairo_line_to(cr, cx + s * 0.24, cy + s * 0.42);
    cairo_line_to(cr, cx - s * 0.24, cy + s * 0.42);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    cairo_set_line_width(cr, s * 0.06);
    for (int i = -1; i <= 1; ++i) {
        cairo_move_to(cr, cx + i * s * 0.14, cy - s * 0.1);
        cairo_line_to(cr, cx + i * s * 0.115, cy + s * 0.32);
    }
    // With DEST_OUT only the source's alpha counts, so white here just means full removal. The
    // surrounding save and restore bring the normal operator back.
    setColor(cr, palette::white);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void iconResetArrow(cairo_t* cr, double cx, double cy, double s, Rgb ink)
{
    const double r = s * 0.36;
    cairo_new_path(cr);
    // The arc runs from -63 to 243 degrees, leaving a gap of 54 degrees centred on the top.
    cairo_arc(cr, cx, cy, r, -PI * 0.35, PI * 1.35);
    cairo_set_line_width(cr, s * 0.13);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, ink);
    cairo_stroke(cr);
    // The head at the upper end, pointing along the circle into the gap.
    const double a = -PI * 0.35;
    const double ex = cx + r * std::cos(a);
    const double ey = cy + r * std::sin(a);
    // This is the circle's tangent, reversed because the head points against the direction in
    // which cairo_arc drew. At -63 degrees it is about (-0.89, -0.45), to the left and up, into
    // the gap.
    const double dx = std::sin(a), dy = -std::cos(a);  // travel direction (angle decreasing)
    const double nx = std::cos(a), ny = std::sin(a);   // outwards
    const double hs = s * 0.2;
    cairo_new_path(cr);
    cairo_move_to(cr, ex + dx * hs, ey + dy * hs);
    cairo_line_to(cr, ex + nx * hs * 0.9 - dx * hs * 0.25, ey + ny * hs * 0.9 - dy * hs * 0.25);
    cairo_line_to(cr, ex - nx * hs * 0.9 - dx * hs * 0.25, ey - ny * hs * 0.9 - dy * hs * 0.25);
    cairo_close_path(cr);
    cairo_set_line_width(cr, s * 0.05);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
}

// ink draws the border, fold and text lines, and paper fills the page. paintInfoAction passes its
// pictogram colour as paper, so the two are easy to swap.
void iconSheet(cairo_t* cr, double cx, double cy, double s, Rgb ink, Rgb paper)
{
    const double w = s * 0.64;
    const double h = s * 0.84;
    const double x = cx - w / 2;
    const double y = cy - h / 2;
    const double fold = s * 0.18;
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + w - fold, y);
    cairo_line_to(cr, x + w, y + fold);
    cairo_line_to(cr, x + w, y + h);
    cairo_line_to(cr, x, y + h);
    cairo_close_path(cr);
    setColor(cr, paper);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, s * 0.06);
    setColor(cr, ink);
    cairo_stroke(cr);
    cairo_move_to(cr, x + w - fold, y);
    cairo_line_to(cr, x + w - fold, y + fold);
    cairo_line_to(cr, x + w, y + fold);
    cairo_stroke(cr);
    // Lines of text, each ending in a right or wrong mark.
    cairo_set_line_width(cr, s * 0.055);
    for (int i = 0; i < 4; ++i) {
        // The four lines fall at 0.34, 0.50, 0.66 and 0.82 of the page height, which keeps them
        // below the fold.
        const double ly = y + h * 0.34 + i * h * 0.16;
        cairo_move_to(cr, x + w * 0.16, ly);
        cairo_line_to(cr, x + w * 0.62, ly);
        setColor(cr, ink);
        cairo_stroke(cr);
        cairo_arc(cr, x + w * 0.8, ly, s * 0.04, 0, 2 * PI);
        setColor(cr, i % 2 ? palette::wrong : palette::right);
        cairo_fill(cr);
    }
}

void starPath(cairo_t* cr, Box b, double innerRatio)
{
    // A regular star's width is 2 R sin 72 and its height R (1 + cos 36): fit R to the box.
    const double R = std::min(b.w / (2 * std::sin(72 * PI / 180)), b.h / (1 + std::cos(36 * PI / 180)));
    const double cx = b.cx();
    // The star reaches R above its centre but only R cos 36 below it, so centring the shape puts
    // cy below the middle of the box: at about 55 in that 100 by 100 box.
    const double cy = b.y + (b.h - R * (1 + std::cos(36 * PI / 180))) / 2 + R;
    cairo_new_path(cr);
    for (int i = 0; i < 10; ++i) {
        // Starts at the top point and goes round in steps of 36 degrees, with even steps on the
        // outer radius and odd ones on the inner.
        const double a = -PI / 2 + i * PI / 5;
        const double r = i % 2 ? R * innerRatio : R;
        const double px = cx + r * std::cos(a);
        const double py = cy + r * std::sin(a);
        if (i == 0) {
            cairo_move_to(cr, px, py);
        } else {
            cairo_line_to(cr, px, py);
        }
    }
    cairo_close_path(cr);
}

// Layers go from back to front, so the body hides the roots of the crest and tail, and the face
// parts come last. s is not a strict bound: with s = 100, r is 40 and the beak tip lies 53.6 units
// right of cx.
void drawBird(cairo_t* cr, double cx, double cy, double s)
{
    // A plump lilac puff-bird with a crest of two round feathers, big round eyes, rosy cheeks and a little
    // smile; it looks right, the way it flies.
    const double r = s * 0.4;
    const Rgb body = rgb(0xA98BEB);
    const Rgb deep = rgb(0x7659C9);
    const Rgb cream = rgb(0xFFF1DC);
    // The floor keeps the outline visible on small birds; it takes over below an s of about 18.
    const double line = std::max(0.8, s * 0.045);
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // A crest of two round feathers, behind the head.
    const double crest[2][4] = {{-0.02, -1.02, 0.3, -0.45}, {0.24, -0.98, 0.24, 0.4}};
    for (const auto& c : crest) {
        cairo_save(cr);
        cairo_translate(cr, cx + c[0] * r, cy + c[1] * r);
        cairo_rotate(cr, c[3]);
        cairo_scale(cr, 0.5, 1);
        cairo_arc(cr, 0, 0, c[2] * r, 0, 2 * PI);
        // The scale is undone before stroking, while the path keeps its squashed shape. Stroking
        // under the scale would make the outline thinner in one direction. The tail, belly and
        // wing use the same order.
        cairo_restore(cr);
        setColor(cr, deep);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, line);
        setColor(cr, palette::ink);
        cairo_stroke(cr);
    }
    // Two rounded tail feathers at the back.
    for (int i = 0; i < 2; ++i) {
        cairo_save(cr);
        cairo_translate(cr, cx - r * 0.95, cy + r * (0.05 + i * 0.3));
        cairo_rotate(cr, -0.35 + i * 0.5);
        cairo_scale(cr, 1, 0.45);
        cairo_arc(cr, -r * 0.22, 0, r * 0.32, 0, 2 * PI);
        cairo_restore(cr);
        setColor(cr, deep);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, line);
        setColor(cr, palette::ink);
        cairo_stroke(cr);
    }
    // Body: a round ball, a little fuller at the bottom.
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy - r);
    cairo_curve_to(cr, cx + r * 0.58, cy - r, cx + r * 1.02, cy - r * 0.5, cx + r * 1.02, cy + r * 0.05);
    cairo_curve_to(cr, cx + r * 1.02, cy + r * 0.62, cx + r * 0.6, cy + r, cx, cy + r);
    cairo_curve_to(cr, cx - r * 0.6, cy + r, cx - r * 1.04, cy + r * 0.62, cx - r * 1.04, cy + r * 0.05);
    cairo_curve_to(cr, cx - r * 1.04, cy - r * 0.5, cx - r * 0.58, cy - r, cx, cy - r);
    cairo_close_path(cr);
    // The small inner circle sits up and to the left of the body's centre, which puts the
    // highlight there and shades the ball towards the lower right.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.45, r * 0.1, cx, cy, r * 1.1);
    const Rgb hi = lighter(body, 0.35);
    cairo_pattern_add_color_stop_rgb(p, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(p, 1, body.r * 0.9, body.g * 0.9, body.b * 0.92);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    cairo_set_line_width(cr, line * 1.1);
    setColor(cr, palette::ink);
    cairo_stroke(cr);
    // Cream belly towards the front.
    cairo_save(cr);
    cairo_translate(cr, cx + r * 0.18, cy + r * 0.42);
    cairo_scale(cr, 1, 0.62);
    cairo_arc(cr, 0, 0, r * 0.6, 0, 2 * PI);
    cairo_restore(cr);
    setColor(cr, cream);
    cairo_fill(cr);
    // A small wing on the side.
    cairo_save(cr);
    cairo_translate(cr, cx - r * 0.35, cy + r * 0.22);
    cairo_rotate(cr, 0.5);
    cairo_scale(cr, 1, 0.58);
    cairo_arc(cr, 0, 0, r * 0.36, 0, 2 * PI);
    cairo_restore(cr);
    setColor(cr, deep);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, line * 0.8);
    setColor(cr, palette::ink);
    cairo_stroke(cr);
    // Big round eyes, both towards the front, with a shine each.
    const double eyeR = r * 0.24;
    const double eyes[2][2] = {{cx + r * 0.12, cy - r * 0.3}, {cx + r * 0.62, cy - r * 0.27}};
    for (const auto& e : eyes) {
        cairo_arc(cr, e[0], e[1], eyeR, 0, 2 * PI);
        setColor(cr, palette::white);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, line * 0.7);
        setColor(cr, palette::ink);
        cairo_stroke(cr);
        // The dark disc is shifted right by a quarter of the eye's radius so that the bird looks
        // the way it faces. Its edge reaches 0.85 of eyeR, leaving white on that side.
        cairo_arc(cr, e[0] + eyeR * 0.25, e[1] + eyeR * 0.1, eyeR * 0.6, 0, 2 * PI);
        setColor(cr, palette::ink);
        cairo_fill(cr);
        cairo_arc(cr, e[0] + eyeR * 0.05, e[1] - eyeR * 0.2, eyeR * 0.22, 0, 2 * PI);
        setColor(cr, palette::white);
        cairo_fill(cr);
    }
    // Rosy cheek.
    cairo_arc(cr, cx + r * 0.78, cy + r * 0.2, r * 0.12, 0, 2 * PI);
    setColor(cr, rgb(0xFF9AAE), 0.8);
    cairo_fill(cr);
    // A short, rounded beak pointing forwards, and a smile under it.
    cairo_new_path(cr);
    cairo_move_to(cr, cx + r * 0.88, cy - r * 0.14);
    cairo_curve_to(cr, cx + r * 1.15, cy - r * 0.1, cx + r * 1.32, cy - r * 0.02, cx + r * 1.34, cy + r * 0.02);
    cairo_curve_to(cr, cx + r * 1.2, cy + r * 0.12, cx + r * 1.0, cy + r * 0.14, cx + r * 0.86, cy + r * 0.1);
    cairo_close_path(cr);
    setColor(cr, palette::divide);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, line * 0.7);
    setColor(cr, palette::ink);
    cairo_stroke(cr);
    cairo_new_path(cr);
    // With y pointing down, angles between 0 and PI lie in the lower half, so this arc curves as a
    // smile. It is stroked in the ink still set from the beak's outline.
    cairo_arc(cr, cx + r * 0.5, cy + r * 0.02, r * 0.2, PI * 0.2, PI * 0.8);
    cairo_set_line_width(cr, line * 0.8);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Adds the sign to the path without painting it; drawSign does the painting. The codes are shared
// with signColor and with modeSign in Buttons.cpp, so a new or changed code must be carried
// through all three.
void signPath(cairo_t* cr, int sign, double cx, double cy, double s, double weight)
{
    const double t = s * weight;  // bar thickness
    const double l = s;         // bar length
    auto bar = [&](double x, double y, double len) { roundRect(cr, {x - len / 2, y - t / 2, len, t}, t / 2); };
    auto dot = [&](double x, double y, double r) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, y, r, 0, 2 * PI);
        cairo_close_path(cr);
    };
    switch (sign) {
    case 0:  // plus
        bar(cx, cy, l);
        roundRect(cr, {cx - t / 2, cy - l / 2, t, l}, t / 2);
        break;
    case 1:  // minus
        bar(cx, cy, l);
        break;
    case 2: {  // cross: the plus turned by 45 degrees, a little smaller
        // d is half the arm's length and n half its thickness, both projected onto the axes. For s
        // = 40 and weight 0.25, d is about 13.4 and n about 3.5. Neighbouring arms meet at 2n,
        // about 7.1 from the centre.
        const double d = l * 0.95 / 2 / std::sqrt(2.0);
        const double n = t / 2 / std::sqrt(2.0);
        cairo_move_to(cr, cx - d - n, cy - d + n);
        cairo_line_to(cr, cx - d + n, cy - d - n);
        cairo_line_to(cr, cx, cy - 2 * n);
        cairo_line_to(cr, cx + d - n, cy - d - n);
        cairo_line_to(cr, cx + d + n, cy - d + n);
        cairo_line_to(cr, cx + 2 * n, cy);
        cairo_line_to(cr, cx + d + n, cy + d - n);
        cairo_line_to(cr, cx + d - n, cy + d + n);
        cairo_line_to(cr, cx, cy + 2 * n);
        cairo_line_to(cr, cx - d + n, cy + d + n);
        cairo_line_to(cr, cx - d - n, cy + d - n);
        cairo_line_to(cr, cx - 2 * n, cy);
        cairo_close_path(cr);
        break;
    }
    case 3:  // obelus
        bar(cx, cy, l);
        dot(cx, cy - l * 0.34, t * 0.72);
        dot(cx, cy + l * 0.34, t * 0.72);
        break;
    case 4:  // dot: as heavy as a bar, so that it reads at a glance
        // The second term is a minimum radius for thin weights. With s = 40 and weight 0.2, t is
        // 8, and 8.8 wins over 7.6.
        dot(cx, cy, std::max(t * 0.95, s * 0.22));
        break;
    case 5:  // colon
        dot(cx, cy - l * 0.25, std::max(t * 0.8, s * 0.16));
        dot(cx, cy + l * 0.25, std::max(t * 0.8, s * 0.16));
        break;
    default:  // equals
        bar(cx, cy - l * 0.19, l);
        bar(cx, cy + l * 0.19, l);
        break;
    }
}

void drawSign(cairo_t* cr, int sign, double cx, double cy, double s, Rgb fill, Rgb outline, double outlineWidth,
              double weight)
{
    // The lambda captures by reference, which holds because fillOutlined calls it before
    // returning.
    fillOutlined(cr, [&] { signPath(cr, sign, cx, cy, s, weight); }, fill, outline, outlineWidth);
}

// Both notations of an operation share a colour: 2 and 4 for multiplication, 3 and 5 for division.
// Any other code, the equals sign included, gets ink.
Rgb signColor(int sign)
{
    switch (sign) {
    case 0: return palette::plus;
    case 1: return palette::minus;
    case 2:
    case 4: return palette::multiply;
    case 3:
    case 5: return palette::divide;
    default: return palette::ink;
    }
}

// The petals are circles of 0.75 r centred at distance r, so the flower reaches 1.75 r from its
// centre: 17.5 for r = 10. The middle is painted last to cover their inner ends.
void flower(cairo_t* cr, double x, double y, double r, Rgb petals)
{
    for (int i = 0; i < 5; ++i) {
        const double a = i * 2 * PI / 5;
        cairo_arc(cr, x + r * std::cos(a), y + r * std::sin(a), r * 0.75, 0, 2 * PI);
        setColor(cr, petals);
        cairo_fill(cr);
    }
    cairo_arc(cr, x, y, r * 0.6, 0, 2 * PI);
    setColor(cr, palette::sun);
    cairo_fill(cr);
}

// A linear congruential step: the sequence depends only on the starting state, so the same state
// repeats the same drawing choices.
double Dice::next()
{
    mState = mState * 1664525u + 1013904223u;
    // The low bits of such a generator are its least random, so eight are dropped. From a 32-bit
    // state 24 bits remain, and dividing by 2^24 gives a value from 0 up to but not including 1. A
    // state of 0 steps to 1013904223 and yields about 0.236.
    return (mState >> 8) / 16777216.0;
}

} // namespace art
