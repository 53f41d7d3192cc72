// Equation glyphs, progress markers, the star and its sparkle.
#include <cmath>
#include <string>

#include "art/Painters.h"

namespace art {

namespace {

constexpr double PI = 3.14159265358979323846;

// Every glyph shares one baseline and one size, so that a row of glyphs reads as one number.
constexpr double GLYPH_FONT_SIZE = 144;
constexpr double GLYPH_OUTLINE = 6;

} // namespace

void paintDigitGlyph(cairo_t* cr, int w, int h, char digit)
{
    // Digits are about 105 high at this size; the baseline puts them in the middle of the height.
    const double baseline = h / 2.0 + GLYPH_FONT_SIZE * 0.729 / 2;
    const std::string text(1, digit);
    // A soft shadow on the chalkboard, then the light digit with a dark outline.
    cairo_push_group(cr);
    cairo_translate(cr, 3, 4);
    drawText(cr, text, w / 2.0, baseline, GLYPH_FONT_SIZE, palette::ink, palette::ink, GLYPH_OUTLINE);
    cairo_translate(cr, -3, -4);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.3);
    drawText(cr, text, w / 2.0, baseline, GLYPH_FONT_SIZE, digit == '?' ? palette::sun : rgb(0xFFFBEA),
             palette::ink, GLYPH_OUTLINE);
}

void paintSignGlyph(cairo_t* cr, int w, int h, int sign)
{
    // As heavy as the digits' strokes.
    const double s = 76;
    const double weight = 0.25;
    const double cx = w / 2.0;
    const double cy = h / 2.0;
    cairo_push_group(cr);
    drawSign(cr, sign, cx + 3, cy + 4, s, palette::ink, palette::ink, GLYPH_OUTLINE, weight);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.3);
    // The equals sign is written like the digits; the operators keep their colours.
    if (sign == 6) {
        drawSign(cr, sign, cx, cy, s, rgb(0xFFFBEA), palette::ink, GLYPH_OUTLINE, weight);
    } else {
        drawSign(cr, sign, cx, cy, s, signColor(sign), palette::white, GLYPH_OUTLINE, weight);
    }
    // A thin dark rim around the coloured signs keeps them crisp on the board.
    if (sign != 6) {
        cairo_new_path(cr);
        signPath(cr, sign, cx, cy, s, weight);
        cairo_set_line_width(cr, 2);
        setColor(cr, darker(signColor(sign), 0.3));
        cairo_stroke(cr);
    }
}

void paintProgressMarker(cairo_t* cr, int w, int h, int kind)
{
    const double cx = w / 2.0;
    const double cy = h / 2.0;
    const double r = std::min(w, h) / 2.0 - 2.5;
    const Rgb c = kind == 1 ? palette::right : kind == 2 ? palette::wrong : palette::disabled;
    cairo_arc(cr, cx, cy, r, 0, 2 * PI);
    cairo_pattern_t* p = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.35, r * 0.1, cx, cy, r);
    const Rgb hi = lighter(c, 0.35);
    cairo_pattern_add_color_stop_rgb(p, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(p, 1, c.r, c.g, c.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    cairo_set_line_width(cr, 3);
    setColor(cr, darker(c, 0.35));
    cairo_stroke(cr);
    if (kind == 1) {
        iconCheck(cr, cx, cy + 1, r * 1.5, palette::white);
    } else if (kind == 2) {
        iconCross(cr, cx, cy, r * 1.4, palette::white);
    }
}

void paintStar(cairo_t* cr, int w, int h)
{
    const Box box{4, 4, w - 8.0, h - 8.0};
    starPath(cr, box, 0.48);
    cairo_set_line_width(cr, 7);
    setColor(cr, rgb(0xD98A00));
    cairo_stroke_preserve(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, box.y, 0, box.y + box.h);
    cairo_pattern_add_color_stop_rgb(p, 0, 1, 0.93, 0.45);
    cairo_pattern_add_color_stop_rgb(p, 0.55, 1, 0.82, 0.25);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.96, 0.65, 0.14);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // A shine on the upper left arm.
    cairo_save(cr);
    cairo_translate(cr, w * 0.38, h * 0.36);
    cairo_rotate(cr, -0.6);
    cairo_scale(cr, 1, 0.45);
    cairo_arc(cr, 0, 0, w * 0.1, 0, 2 * PI);
    cairo_restore(cr);
    setColor(cr, palette::white, 0.75);
    cairo_fill(cr);
}

void paintSparkle(cairo_t* cr, int w, int h)
{
    const double cx = w / 2.0;
    const double cy = h / 2.0;
    // Glow.
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, std::min(w, h) * 0.42);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 0.85, 0.9);
    cairo_pattern_add_color_stop_rgba(g, 0.35, 1, 0.95, 0.6, 0.35);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.9, 0.5, 0);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // A four-pointed twinkle: long across, a little shorter up and down, and small diagonals.
    auto twinkle = [&](double rx, double ry, double waist) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx - rx, cy);
        cairo_curve_to(cr, cx - waist, cy - waist * 0.4, cx - waist * 0.4, cy - waist, cx, cy - ry);
        cairo_curve_to(cr, cx + waist * 0.4, cy - waist, cx + waist, cy - waist * 0.4, cx + rx, cy);
        cairo_curve_to(cr, cx + waist, cy + waist * 0.4, cx + waist * 0.4, cy + waist, cx, cy + ry);
        cairo_curve_to(cr, cx - waist * 0.4, cy + waist, cx - waist, cy + waist * 0.4, cx - rx, cy);
        cairo_close_path(cr);
    };
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, PI / 4);
    cairo_translate(cr, -cx, -cy);
    twinkle(w * 0.2, w * 0.2, 6);
    setColor(cr, rgb(0xFFF6C2), 0.9);
    cairo_fill(cr);
    cairo_restore(cr);
    twinkle(w / 2.0 - 3, h / 2.0 - 3, 9);
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 2, cx, cy, w * 0.45);
    cairo_pattern_add_color_stop_rgb(p, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(p, 0.4, 1, 0.96, 0.7);
    cairo_pattern_add_color_stop_rgb(p, 1, 1, 0.84, 0.25);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_arc(cr, cx, cy, 7, 0, 2 * PI);
    setColor(cr, palette::white);
    cairo_fill(cr);
}

} // namespace art
