// The game's effects: the soft puff of a bird that hit the ground, a cart or a plank, and the fire,
// spark and cloud of an explosion (a cart's, and the base's hotter and wider one).
#include <cmath>

#include "art/GamePainters.h"

namespace art {

namespace {

constexpr double PI = 3.14159265358979323846;

// A round burst of n rounded spikes between radii inner and outer, around (cx, cy).
void burstPath(cairo_t* cr, double cx, double cy, double inner, double outer, int n, Dice& dice)
{
    cairo_new_path(cr);
    for (int i = 0; i < n; ++i) {
        // Spike i spans from a0 to a1 + PI / n, with its tip at a1. For n = 8, spike 0 runs from
        // -22.5 to 22.5 degrees, exactly where spike 1 begins. Each spike draws its own valley
        // radius, so the line to the next start is a small step along the same ray.
        const double a0 = (i - 0.5) * 2 * PI / n;
        const double a1 = i * 2 * PI / n;
        const double out = outer * dice.range(0.82, 1.0);
        const double in = inner * dice.range(0.9, 1.05);
        const double x0 = cx + in * std::cos(a0), y0 = cy + in * std::sin(a0);
        if (i == 0) {
            cairo_move_to(cr, x0, y0);
        } else {
            cairo_line_to(cr, x0, y0);
        }
        // The control points sit 0.18 radians either side of the tip at radius out. The curve is
        // pulled towards them without touching them, which rounds the tip and keeps it inside
        // outer.
        const double c = 0.18;
        cairo_curve_to(cr, cx + out * std::cos(a1 - c), cy + out * std::sin(a1 - c), cx + out * std::cos(a1 + c),
                       cy + out * std::sin(a1 + c), cx + in * std::cos(a1 + PI / n), cy + in * std::sin(a1 + PI / n));
    }
    cairo_close_path(cr);
}

// Only sets the source; the caller still has to fill. Beyond r the gradient holds the outer
// colour, so shapes may reach past it.
void radialFill(cairo_t* cr, double cx, double cy, double r, Rgb inner, Rgb middle, Rgb outer)
{
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgb(p, 0, inner.r, inner.g, inner.b);
    cairo_pattern_add_color_stop_rgb(p, 0.45, middle.r, middle.g, middle.b);
    cairo_pattern_add_color_stop_rgb(p, 1, outer.r, outer.g, outer.b);
    cairo_set_source(cr, p);
    // The context keeps its own reference to the pattern, so ours is released here.
    cairo_pattern_destroy(p);
}

// A cluster of round puffs, filled as one shape.
void puffCluster(cairo_t* cr, double cx, double cy, double r, int n, double spread, Dice& dice)
{
    cairo_new_path(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r * 0.55, 0, 2 * PI);
    for (int i = 0; i < n; ++i) {
        const double a = i * 2 * PI / n + dice.range(-0.2, 0.2);
        const double d = r * spread * dice.range(0.85, 1.0);
        // Without a new sub-path, cairo_arc would draw a line from the previous circle to this
        // one.
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx + d * std::cos(a), cy + d * std::sin(a), r * dice.range(0.3, 0.4), 0, 2 * PI);
    }
}

} // namespace

void paintPuff(cairo_t* cr, int w, int h)
{
    // The margin of 3 leaves room for outlines: at 80 by 80, r is 37, and the tufts end at 0.99 r
    // plus half their line, about 37.4 of the 40 available.
    const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0 - 3;
    Dice dice(5);
    puffCluster(cr, cx, cy, r * 0.7, 7, 0.75, dice);
    cairo_set_line_width(cr, 3);
    setColor(cr, rgb(0xAEB8C8));
    // Stroked before the fill on purpose: the fill then covers the outlines where circles overlap,
    // and only the outer half of the line stays visible around the cluster.
    cairo_stroke_preserve(cr);
    radialFill(cr, cx - r * 0.2, cy - r * 0.2, r, palette::white, rgb(0xF4F6FA), rgb(0xD6DDE8));
    cairo_fill(cr);
    // Little flying tufts around it.
    for (int i = 0; i < 6; ++i) {
        const double a = i * PI / 3 + 0.5;
        cairo_arc(cr, cx + r * 0.9 * std::cos(a), cy + r * 0.9 * std::sin(a), r * 0.09, 0, 2 * PI);
        setColor(cr, palette::white);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 1.5);
        setColor(cr, rgb(0xAEB8C8));
        cairo_stroke(cr);
    }
}

void paintBlastFire(cairo_t* cr, int w, int h, bool big)
{
    const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0 - 3;
    Dice dice(big ? 61 : 59);
    const Rgb rim = big ? rgb(0xE0413A) : palette::plus;
    burstPath(cr, cx, cy, r * 0.62, r, big ? 14 : 11, dice);
    radialFill(cr, cx, cy, r, rgb(0xFFF6C2), palette::sun, rim);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3);
    setColor(cr, darker(rim, 0.3));
    cairo_stroke(cr);
    // The core continues the same dice sequence, so changing the rim's spike count also changes
    // the core's shape. Its tips reach about 0.53 r at most, inside the rim's valleys at 0.56 r or
    // more.
    burstPath(cr, cx, cy, r * 0.35, r * 0.6, big ? 10 : 8, dice);
    radialFill(cr, cx, cy, r * 0.6, palette::white, rgb(0xFFF1A0), palette::sun);
    cairo_fill(cr);
}

void paintBlastSpark(cairo_t* cr, int w, int h, bool big)
{
    const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0 - 3;
    Dice dice(big ? 67 : 71);
    const int rays = big ? 14 : 10;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < rays; ++i) {
        // The jitter of 0.1 is well below half the ray spacing (about 0.63 radians for 10 rays,
        // 0.45 for 14), so neighbouring rays cannot cross.
        const double a = i * 2 * PI / rays + dice.range(-0.1, 0.1);
        const double r0 = r * dice.range(0.25, 0.35), r1 = r * dice.range(0.75, 0.98);
        cairo_move_to(cr, cx + r0 * std::cos(a), cy + r0 * std::sin(a));
        cairo_line_to(cr, cx + r1 * std::cos(a), cy + r1 * std::sin(a));
        cairo_set_line_width(cr, r * 0.1);
        setColor(cr, palette::divide);
        // The path is kept so that the thinner, lighter line runs over the same ray, leaving the
        // wide one as its edge.
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, r * 0.045);
        setColor(cr, rgb(0xFFF6C2));
        cairo_stroke(cr);
    }
    // Small stars between the rays.
    for (int i = 0; i < rays / 2; ++i) {
        const double a = (i + 0.5) * 4 * PI / rays;
        const double d = r * dice.range(0.45, 0.7);
        const double s = r * dice.range(0.14, 0.2);
        // The box has side 2 * s and is shifted back by s, which centres it at distance d.
        starPath(cr, {cx + d * std::cos(a) - s, cy + d * std::sin(a) - s, 2 * s, 2 * s}, 0.45);
        setColor(cr, palette::sun);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 1.5);
        setColor(cr, darker(palette::divide, 0.2));
        cairo_stroke(cr);
    }
    cairo_arc(cr, cx, cy, r * 0.22, 0, 2 * PI);
    radialFill(cr, cx, cy, r * 0.22, palette::white, rgb(0xFFF6C2), palette::sun);
    cairo_fill(cr);
}

void paintBlastCloud(cairo_t* cr, int w, int h, bool big)
{
    const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0 - 3;
    Dice dice(big ? 73 : 79);
    // Puffs reach at most 0.62 * (0.78 + 0.4), about 0.73 r, from the cluster's centre, so the
    // slight downward shift stays well inside the picture.
    puffCluster(cr, cx, cy + r * 0.05, r * 0.62, big ? 10 : 8, 0.78, dice);
    cairo_set_line_width(cr, 4);
    setColor(cr, rgb(0x8E98AB));
    cairo_stroke_preserve(cr);
    radialFill(cr, cx - r * 0.25, cy - r * 0.3, r, palette::white, rgb(0xE3E8F0), rgb(0xB8BFC9));
    cairo_fill(cr);
}

} // namespace art
