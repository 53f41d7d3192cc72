// The game's scene: the background (sky, hills, the ground at design y 780 and the birds' home at
// the left) and the sling's two halves.
#include <cmath>

#include "art/GamePainters.h"

namespace art {

namespace {

constexpr double PI = 3.14159265358979323846;
// The background lies at (-100, -100): picture = design + 100.
constexpr double OFFSET = 100;
constexpr double GROUND = 780 + OFFSET;
// Carts that pass this line reach the base.
constexpr double LOSS_LINE = 235 + OFFSET;

const Rgb WOOD = rgb(0xD9A066);
const Rgb WOOD_DARK = rgb(0x9A6332);

void softCloud(cairo_t* cr, double x, double y, double s, double alpha)
{
    const double puffs[][3] = {{0, 0, 0.5}, {0.45, -0.18, 0.42}, {0.9, 0.02, 0.36}, {-0.42, 0.08, 0.34}, {0.4, 0.18, 0.4}};
    for (const auto& p : puffs) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + p[0] * s, y + p[1] * s, p[2] * s, 0, 2 * PI);
    }
    setColor(cr, palette::white, alpha);
    cairo_fill(cr);
}

void hillLine(cairo_t* cr, int w, double y, double amp, double waves, double phase, Rgb top, Rgb bottom)
{
    cairo_new_path(cr);
    cairo_move_to(cr, 0, GROUND + 1);
    for (int x = 0; x <= w; x += 8) {
        const double t = static_cast<double>(x) / w;
        cairo_line_to(cr, x, y + amp * std::sin(t * waves * 2 * PI + phase));
    }
    cairo_line_to(cr, w, GROUND + 1);
    cairo_close_path(cr);
    verticalGradient(cr, y - amp, GROUND, top, bottom);
    cairo_fill(cr);
}

void outlinedPath(cairo_t* cr, Rgb fill, double line)
{
    setColor(cr, fill);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, line);
    setColor(cr, palette::ink);
    cairo_stroke(cr);
}

// The birds' home: a wooden bird house with a round door, a coral roof and a flag, and a low fence
// that ends at the loss line in a striped post.
void birdHome(cairo_t* cr)
{
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Fence behind the sling, from the house to the loss line.
    const double fenceTop = GROUND - 46;
    for (double x = 214; x < LOSS_LINE - 10; x += 22) {
        roundRect(cr, {x, fenceTop + 4, 12, GROUND - fenceTop - 4 + 2}, 4);
        outlinedPath(cr, rgb(0xF3D9B1), 2.5);
    }
    roundRect(cr, {200, fenceTop + 12, LOSS_LINE - 200, 9}, 3);
    outlinedPath(cr, rgb(0xF3D9B1), 2.5);
    roundRect(cr, {200, fenceTop + 30, LOSS_LINE - 200, 9}, 3);
    outlinedPath(cr, rgb(0xF3D9B1), 2.5);
    // The post on the line, with coral and white bands.
    const Box post{LOSS_LINE - 14, GROUND - 70, 14, 72};
    roundRect(cr, post, 5);
    outlinedPath(cr, palette::white, 2.5);
    cairo_save(cr);
    roundRect(cr, post, 5);
    cairo_clip(cr);
    for (int i = 0; i < 4; ++i) {
        cairo_rectangle(cr, post.x, post.y + 6 + i * 18, post.w, 9);
    }
    setColor(cr, palette::plus);
    cairo_fill(cr);
    cairo_restore(cr);
    roundRect(cr, post, 5);
    cairo_set_line_width(cr, 2.5);
    setColor(cr, palette::ink);
    cairo_stroke(cr);

    // House on a short stand, at four fifths of its drawn size about its bottom middle and with
    // that middle at design x 56: roof and flag stay clear of the split button over the sling.
    const Box house{104, GROUND - 160, 140, 160};
    cairo_save(cr);
    cairo_translate(cr, 56 + OFFSET, GROUND);
    cairo_scale(cr, 0.8, 0.8);
    cairo_translate(cr, -house.cx(), -GROUND);
    roundRect(cr, house, 12);
    verticalGradient(cr, house.y, house.y + house.h, lighter(WOOD, 0.15), darker(WOOD, 0.08));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 4);
    setColor(cr, palette::ink);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 2);
    setColor(cr, darker(WOOD, 0.25), 0.6);
    for (double y = house.y + 30; y < house.y + house.h - 10; y += 30) {
        cairo_move_to(cr, house.x + 6, y);
        cairo_line_to(cr, house.x + house.w - 6, y);
    }
    cairo_stroke(cr);
    // Round door with a perch.
    cairo_arc(cr, house.cx(), house.y + 74, 27, 0, 2 * PI);
    outlinedPath(cr, rgb(0x4A3A5E), 4);
    cairo_arc(cr, house.cx() - 7, house.y + 66, 8, 0, 2 * PI);
    setColor(cr, palette::white, 0.12);
    cairo_fill(cr);
    roundRect(cr, {house.cx() - 24, house.y + 114, 48, 10}, 5);
    outlinedPath(cr, WOOD_DARK, 2.5);
    // A heart window on each side of the door.
    for (double side : {-1.0, 1.0}) {
        const double hx = house.cx() + side * house.w * 0.36;
        const double hy = house.y + 50;
        cairo_new_path(cr);
        cairo_move_to(cr, hx, hy + 9);
        cairo_curve_to(cr, hx - 14, hy - 1, hx - 6, hy - 12, hx, hy - 4);
        cairo_curve_to(cr, hx + 6, hy - 12, hx + 14, hy - 1, hx, hy + 9);
        cairo_close_path(cr);
        outlinedPath(cr, rgb(0xFF9AAE), 2);
    }
    // Roof: a rounded gable wider than the house.
    cairo_new_path(cr);
    cairo_move_to(cr, house.x - 22, house.y + 8);
    cairo_line_to(cr, house.cx() - 12, house.y - 78);
    cairo_curve_to(cr, house.cx() - 4, house.y - 86, house.cx() + 4, house.y - 86, house.cx() + 12, house.y - 78);
    cairo_line_to(cr, house.x + house.w + 22, house.y + 8);
    cairo_curve_to(cr, house.x + house.w + 26, house.y + 18, house.x + house.w + 16, house.y + 22, house.x + house.w + 8,
                   house.y + 20);
    cairo_line_to(cr, house.x - 8, house.y + 20);
    cairo_curve_to(cr, house.x - 16, house.y + 22, house.x - 26, house.y + 18, house.x - 22, house.y + 8);
    cairo_close_path(cr);
    verticalGradient(cr, house.y - 86, house.y + 22, lighter(palette::plus, 0.15), darker(palette::plus, 0.1));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 4);
    setColor(cr, palette::ink);
    cairo_stroke(cr);
    // Flag on the roof.
    cairo_move_to(cr, house.cx(), house.y - 84);
    cairo_line_to(cr, house.cx(), house.y - 140);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, house.cx() + 2, house.y - 140);
    cairo_curve_to(cr, house.cx() + 22, house.y - 146, house.cx() + 32, house.y - 126, house.cx() + 50, house.y - 130);
    cairo_line_to(cr, house.cx() + 44, house.y - 114);
    cairo_curve_to(cr, house.cx() + 30, house.y - 110, house.cx() + 20, house.y - 124, house.cx() + 2, house.y - 116);
    cairo_close_path(cr);
    outlinedPath(cr, palette::sun, 2.5);
    cairo_restore(cr);
}

// Where the loaded bird rests across the sling's images, and how far each prong stands from it.
constexpr double SLING_BIRD_X = 28;
constexpr double SLING_PRONG = 20;

// A leather strap from a prong's band at x0 to x1, level at y.
void slingStrap(cairo_t* cr, double x0, double x1, double y)
{
    cairo_move_to(cr, x0, y);
    cairo_line_to(cr, x1, y);
    cairo_set_line_width(cr, 6);
    setColor(cr, palette::ink);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 3);
    setColor(cr, darker(WOOD_DARK, 0.35));
    cairo_stroke(cr);
}

// One arm of the sling: a rounded wooden branch from the fork to its tip, with a band wrapped round
// the tip.
void slingArm(cairo_t* cr, double x0, double y0, double x1, double y1)
{
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, x0, y0);
    cairo_curve_to(cr, x0 + (x1 - x0) * 0.2, y0 - 30, x1, y1 + 30, x1, y1);
    cairo_set_line_width(cr, 13);
    setColor(cr, palette::ink);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 8);
    setColor(cr, WOOD_DARK);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 3);
    setColor(cr, lighter(WOOD_DARK, 0.35));
    cairo_stroke(cr);
    roundRect(cr, {x1 - 7, y1 + 4, 14, 9}, 3);
    outlinedPath(cr, palette::multiply, 2);
}

} // namespace

void paintGameBackground(cairo_t* cr, int w, int h)
{
    cairo_rectangle(cr, 0, 0, w, GROUND);
    verticalGradient(cr, 0, GROUND, palette::skyTop, palette::skyLow);
    cairo_fill(cr);
    // Faint clouds that stay out of the way of the writing.
    softCloud(cr, 330, 120, 120, 0.35);
    softCloud(cr, 980, 70, 90, 0.3);
    softCloud(cr, 1300, 330, 110, 0.3);
    softCloud(cr, 640, 560, 80, 0.35);
    // Far hills down to the ground line.
    hillLine(cr, w, GROUND - 95, 22, 1.2, 0.6, rgb(0xB8E2A0), rgb(0x9ED486));
    hillLine(cr, w, GROUND - 50, 16, 1.9, 2.0, rgb(0x9BD67E), rgb(0x86C96A));
    // The ground: grass from the line down, with a clear edge where the carts roll.
    cairo_rectangle(cr, 0, GROUND, w, h - GROUND);
    verticalGradient(cr, GROUND, h, palette::grassLight, palette::grassDark);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, GROUND, w, 5);
    setColor(cr, rgb(0x5FAE43));
    cairo_fill(cr);
    Dice dice(11);
    const Rgb petals[] = {palette::white, rgb(0xFFB3C1), rgb(0xFFE27A), rgb(0xC9B6F2)};
    for (int i = 0; i < 34; ++i) {
        flower(cr, dice.range(10, w - 10), dice.range(GROUND + 22, h - 12), dice.range(4, 6.5), petals[i % 4]);
    }
    birdHome(cr);
}

void paintSlingBack(cairo_t* cr, int /*w*/, int h)
{
    // Image coordinates: the loaded bird rests at (28, 18), the ground is the bottom edge. The fork
    // stands centred under the bird, its prongs 20 to either side.
    const double cx = SLING_BIRD_X;
    const double fork = 78;
    // Post.
    roundRect(cr, {cx - 8, fork - 6, 16, h - fork + 10}, 6);
    verticalGradient(cr, fork, h, lighter(WOOD_DARK, 0.2), darker(WOOD_DARK, 0.15));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3);
    setColor(cr, palette::ink);
    cairo_stroke(cr);
    // The back strap runs behind the bird to its middle.
    slingStrap(cr, cx - SLING_PRONG, cx, 18);
    slingArm(cr, cx - 2, fork, cx - SLING_PRONG, 10);
}

void paintSlingFront(cairo_t* cr, int /*w*/, int /*h*/)
{
    // Four units lower than the back half: the fork is at y 74 here, the bird's middle at y 14. The
    // front strap ends on the bird's right side, clear of its face.
    const double cx = SLING_BIRD_X;
    slingStrap(cr, cx + SLING_PRONG, cx + 7, 14);
    slingArm(cr, cx + 2, 74, cx + SLING_PRONG, 6);
}

} // namespace art
