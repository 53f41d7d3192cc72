// The game's characters and cart parts: the lilac puff-bird, its preview dot, the cart's plank and
// wheels, the smiling target box and the striped defence planks.
#include <cmath>

#include "art/GamePainters.h"

namespace art {

namespace {

constexpr double PI = 3.14159265358979323846;

const Rgb CART = rgb(0x5B7BC9);
const Rgb TARGET_BODY = rgb(0xFFB547);

} // namespace

void paintBird(cairo_t* cr, int w, int h)
{
    // drawBird reaches 1.27 body radii behind the centre, 1.34 in front and 1.35 above: centred
    // this way the whole bird, tail and beak included, lies within the body's circle.
    const double s = std::min(w, h) * 0.88;
    const double r = s * 0.4;
    drawBird(cr, w / 2.0 - r * 0.035, h / 2.0 + r * 0.17, s);
}

void paintBirdDot(cairo_t* cr, int w, int h)
{
    paintBird(cr, w, h);
}

void paintCartBody(cairo_t* cr, int w, int h)
{
    const Box b{0.75, 0.75, w - 1.5, h - 1.5};
    roundRect(cr, b, h / 2.5);
    verticalGradient(cr, b.y, b.y + b.h, lighter(CART, 0.3), darker(CART, 0.1));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.5);
    setColor(cr, palette::ink);
    cairo_stroke(cr);
    // A light stripe along the top and a bolt over each axle (40 either side of the middle).
    cairo_move_to(cr, 8, 3.5);
    cairo_line_to(cr, w - 8, 3.5);
    cairo_set_line_width(cr, 1.5);
    setColor(cr, palette::white, 0.55);
    cairo_stroke(cr);
    for (double x : {w / 2.0 - 40, w / 2.0 + 40}) {
        cairo_arc(cr, x, h / 2.0 + 1, 2.2, 0, 2 * PI);
        setColor(cr, palette::sun);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 1);
        setColor(cr, palette::ink);
        cairo_stroke(cr);
    }
}

void paintCartWheel(cairo_t* cr, int w, int h)
{
    const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0 - 0.5;
    cairo_arc(cr, cx, cy, r, 0, 2 * PI);
    setColor(cr, palette::ink);
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, r * 0.62, 0, 2 * PI);
    setColor(cr, palette::sun);
    cairo_fill(cr);
    // Spokes show the wheel turning.
    cairo_set_line_width(cr, 1.6);
    setColor(cr, darker(palette::divide, 0.25));
    for (int i = 0; i < 3; ++i) {
        const double a = i * PI / 3;
        cairo_move_to(cr, cx - r * 0.6 * std::cos(a), cy - r * 0.6 * std::sin(a));
        cairo_line_to(cr, cx + r * 0.6 * std::cos(a), cy + r * 0.6 * std::sin(a));
    }
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy, r * 0.2, 0, 2 * PI);
    setColor(cr, palette::white);
    cairo_fill(cr);
}

void paintTarget(cairo_t* cr, int w, int h)
{
    // A cheerful box with a round bull's-eye badge on its belly and a happy face.
    const Box b{2, 2, w - 4.0, h - 4.0};
    roundRect(cr, b, 11);
    verticalGradient(cr, b.y, b.y + b.h, lighter(TARGET_BODY, 0.25), darker(TARGET_BODY, 0.08));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2.5);
    setColor(cr, palette::ink);
    cairo_stroke(cr);
    // Lid line and corner rivets.
    cairo_move_to(cr, b.x + 4, b.y + 10);
    cairo_line_to(cr, b.x + b.w - 4, b.y + 10);
    cairo_set_line_width(cr, 1.5);
    setColor(cr, darker(TARGET_BODY, 0.3));
    cairo_stroke(cr);
    for (double x : {b.x + 6, b.x + b.w - 6}) {
        cairo_arc(cr, x, b.y + 5.5, 1.6, 0, 2 * PI);
        cairo_fill(cr);
    }
    const double cx = w / 2.0;
    // Eyes with a shine, rosy cheeks and a wide smile.
    for (double side : {-1.0, 1.0}) {
        cairo_save(cr);
        cairo_translate(cr, cx + side * 9, 21);
        cairo_scale(cr, 1, 1.25);
        cairo_arc(cr, 0, 0, 3.4, 0, 2 * PI);
        cairo_restore(cr);
        setColor(cr, palette::ink);
        cairo_fill(cr);
        cairo_arc(cr, cx + side * 9 - 1, 19.5, 1.2, 0, 2 * PI);
        setColor(cr, palette::white);
        cairo_fill(cr);
        cairo_arc(cr, cx + side * 16, 27, 3, 0, 2 * PI);
        setColor(cr, rgb(0xFF8FA3), 0.75);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    cairo_arc(cr, cx, 25, 7, PI * 0.15, PI * 0.85);
    cairo_set_line_width(cr, 2.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, palette::ink);
    cairo_stroke(cr);
    // The bull's-eye: where a bird should land.
    const double by = 41;
    const Rgb rings[] = {palette::white, palette::plus, palette::white, palette::plus};
    for (int i = 0; i < 4; ++i) {
        cairo_arc(cr, cx, by, 7.5 - i * 2, 0, 2 * PI);
        setColor(cr, rings[i]);
        cairo_fill(cr);
    }
    cairo_arc(cr, cx, by, 7.5, 0, 2 * PI);
    cairo_set_line_width(cr, 1.2);
    setColor(cr, palette::ink);
    cairo_stroke(cr);
}

void paintDefencePlank(cairo_t* cr, int w, int h)
{
    // A striped barrier post: bands of coral and white, 10 units each, one per defence level.
    const Box b{0.75, 0.75, w - 1.5, h - 1.5};
    cairo_save(cr);
    roundRect(cr, b, 3);
    cairo_clip(cr);
    for (int i = 0; i * 10 < h; ++i) {
        cairo_rectangle(cr, 0, i * 10, w, 10);
        setColor(cr, i % 2 ? palette::white : palette::plus);
        cairo_fill(cr);
    }
    cairo_rectangle(cr, 0, 0, w * 0.35, h);
    setColor(cr, palette::white, 0.25);
    cairo_fill(cr);
    cairo_restore(cr);
    roundRect(cr, b, 3);
    cairo_set_line_width(cr, 1.5);
    setColor(cr, palette::ink);
    cairo_stroke(cr);
}

} // namespace art
