// Backgrounds and the main screen's scenery: sky, hills, clouds, sun and the tree.
#include <cmath>

#include "art/Painters.h"

namespace art {

namespace {

constexpr double PI = 3.14159265358979323846;

// A rolling hill line across the picture, from y at the left, filled down to the bottom.
void hill(cairo_t* cr, int w, int h, double y, double amp, double waves, double phase, Rgb top, Rgb bottom)
{
    cairo_new_path(cr);
    cairo_move_to(cr, 0, h);
    for (int x = 0; x <= w; x += 8) {
        const double t = static_cast<double>(x) / w;
        cairo_line_to(cr, x, y + amp * std::sin(t * waves * 2 * PI + phase) + amp * 0.4 * std::sin(t * waves * 5.3 + phase * 2));
    }
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    verticalGradient(cr, y - amp, h, top, bottom);
    cairo_fill(cr);
}

void sky(cairo_t* cr, int w, int h, Rgb top, Rgb low)
{
    cairo_rectangle(cr, 0, 0, w, h);
    verticalGradient(cr, 0, h * 0.8, top, low);
    cairo_fill(cr);
}

void grassTuft(cairo_t* cr, double x, double y, double s, Rgb c)
{
    cairo_new_path(cr);
    cairo_move_to(cr, x - s, y);
    cairo_curve_to(cr, x - s * 0.6, y - s * 0.8, x - s * 0.7, y - s * 1.4, x - s * 1.0, y - s * 1.8);
    cairo_curve_to(cr, x - s * 0.2, y - s * 1.3, x - s * 0.1, y - s * 0.9, x, y - s * 0.2);
    cairo_curve_to(cr, x + s * 0.2, y - s * 1.2, x + s * 0.5, y - s * 1.6, x + s * 0.9, y - s * 1.9);
    cairo_curve_to(cr, x + s * 0.7, y - s * 1.2, x + s * 0.8, y - s * 0.6, x + s, y);
    cairo_close_path(cr);
    setColor(cr, c);
    cairo_fill(cr);
}

} // namespace

void paintMainBackground(cairo_t* cr, int w, int h)
{
    // The picture lies at (-100, -100): design y = picture y - 100.
    sky(cr, w, h, palette::skyTop, palette::skyLow);
    // A soft glow where the sun stands (top right): stacked faint discs, much cheaper to fill than
    // a radial gradient of this size.
    for (int i = 0; i < 18; ++i) {
        cairo_arc(cr, w - 220, 150, 360 - i * 19, 0, 2 * PI);
        setColor(cr, rgb(0xFFF7CC), 0.032);
        cairo_fill(cr);
    }

    hill(cr, w, h, 700, 26, 1.3, 0.8, rgb(0xA8DC8C), rgb(0x8CCB6E));
    hill(cr, w, h, 780, 22, 0.9, 2.4, palette::grassLight, rgb(0x68B54B));
    hill(cr, w, h, 880, 10, 1.6, 4.0, rgb(0x6BBD4C), palette::grassDark);

    Dice dice(7);
    const Rgb petals[] = {palette::white, rgb(0xFFB3C1), rgb(0xFFE27A), rgb(0xC9B6F2)};
    for (int i = 0; i < 60; ++i) {
        const double x = dice.range(0, w);
        const double y = dice.range(860, h - 10);
        grassTuft(cr, x, y, dice.range(5, 9), rgb(0x3F8A2E));
    }
    for (int i = 0; i < 26; ++i) {
        const double x = dice.range(10, w - 10);
        const double y = dice.range(880, h - 12);
        flower(cr, x, y, dice.range(4, 6.5), petals[i % 4]);
    }
}

void paintTaskBackground(cairo_t* cr, int w, int h)
{
    // A green chalkboard: the board's ink is white chalk, so the surface has to be dark enough for it.
    // One square of the faint grid is 50 design units and the design space starts at 100.
    cairo_rectangle(cr, 0, 0, w, h);
    verticalGradient(cr, 0, h, rgb(0x3A7A5C), rgb(0x2C6249));
    cairo_fill(cr);
    cairo_set_line_width(cr, 1.5);
    for (int x = 0; x <= w; x += 50) {
        cairo_move_to(cr, x + 0.75, 0);
        cairo_line_to(cr, x + 0.75, h);
    }
    for (int y = 0; y <= h; y += 50) {
        cairo_move_to(cr, 0, y + 0.75);
        cairo_line_to(cr, w, y + 0.75);
    }
    setColor(cr, palette::white, 0.07);
    cairo_stroke(cr);
    // Old chalk wiped across the board, in soft diagonal smears.
    Dice dice(23);
    for (int i = 0; i < 14; ++i) {
        const double x = dice.range(0, w);
        const double y = dice.range(0, h);
        const double len = dice.range(160, 420);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + len * 0.3, y - 30, x + len * 0.7, y + 30, x + len, y - 10);
        cairo_set_line_width(cr, dice.range(30, 70));
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        setColor(cr, palette::white, 0.025);
        cairo_stroke(cr);
    }
    // A darker rim towards the edges, from four linear bands (cheaper than a radial fill).
    const double band = 220;
    struct Edge {
        double x0, y0, x1, y1;
        double rx, ry, rw, rh;
    };
    const Edge edges[] = {{0, 0, band, 0, 0, 0, band, static_cast<double>(h)},
                          {static_cast<double>(w), 0, w - band, 0, w - band, 0, band, static_cast<double>(h)},
                          {0, 0, 0, band, 0, 0, static_cast<double>(w), band},
                          {0, static_cast<double>(h), 0, h - band, 0, h - band, static_cast<double>(w), band}};
    for (const Edge& e : edges) {
        cairo_pattern_t* v = cairo_pattern_create_linear(e.x0, e.y0, e.x1, e.y1);
        cairo_pattern_add_color_stop_rgba(v, 0, 0.08, 0.2, 0.14, 0.35);
        cairo_pattern_add_color_stop_rgba(v, 1, 0.08, 0.2, 0.14, 0);
        cairo_rectangle(cr, e.rx, e.ry, e.rw, e.rh);
        cairo_set_source(cr, v);
        cairo_fill(cr);
        cairo_pattern_destroy(v);
    }
}

void paintInfoBackground(cairo_t* cr, int w, int h)
{
    sky(cr, w, h, rgb(0x8AD3F7), rgb(0xDDF3FF));
    // Floating bubbles in the signs' colours.
    Dice dice(11);
    const Rgb colors[] = {palette::plus, palette::minus, palette::multiply, palette::divide, palette::sun};
    for (int i = 0; i < 26; ++i) {
        const double r = dice.range(14, 46);
        const double x = dice.range(0, w);
        const double y = dice.range(0, h * 0.8);
        cairo_arc(cr, x, y, r, 0, 2 * PI);
        setColor(cr, colors[i % 5], 0.16);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 3);
        setColor(cr, palette::white, 0.35);
        cairo_stroke(cr);
    }
    hill(cr, w, h, 905, 12, 1.1, 1.0, palette::grassLight, palette::grassDark);
}

void paintReportBackground(cairo_t* cr, int w, int h)
{
    // Light enough for dark text anywhere: the rows lie on it through the frame's window.
    cairo_rectangle(cr, 0, 0, w, h);
    verticalGradient(cr, 0, h, rgb(0xE4F4FF), rgb(0xFFFFFF));
    cairo_fill(cr);
    Dice dice(5);
    for (int i = 0; i < 18; ++i) {
        const double r = dice.range(10, 30);
        const double x = dice.next() < 0.5 ? dice.range(0, 280) : dice.range(w - 180, w);
        const double y = dice.range(0, h * 0.9);
        cairo_arc(cr, x, y, r, 0, 2 * PI);
        setColor(cr, palette::minus, 0.12);
        cairo_fill(cr);
    }
    hill(cr, w, h, 930, 8, 1.2, 0.3, palette::grassLight, palette::grassDark);
}

void paintBoardBlank(cairo_t* cr, int w, int h)
{
    // The writing board with no ink: clear everywhere.
    (void)cr;
    (void)w;
    (void)h;
}

void paintCloud(cairo_t* cr, int w, int h, unsigned seed)
{
    const double m = 5;  // room for the outline
    const double iw = w - 2 * m;
    const double ih = h - 2 * m;
    // A flat, round-ended bottom and puffs along the top, the largest in the middle.
    const double barH = ih * 0.46;
    const Box bar{m, h - m - barH, iw, barH};
    auto shape = [&] {
        Dice dice(seed);
        roundRect(cr, bar, barH / 2);
        const int n = 4;
        for (int i = 0; i < n; ++i) {
            const double t = (i + 0.5) / n;
            const double r = std::min((0.25 + 0.25 * std::sin(t * PI)) * ih * dice.range(0.92, 1.0), ih / 2);
            const double cx = m + iw * (0.14 + 0.72 * t);
            // Every puff reaches down into the bar and stays inside the picture.
            const double cy = std::max(m + r, bar.y + barH * 0.6 - r * 0.6);
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx, std::min(cy, h - m - r), r, 0, 2 * PI);
        }
    };
    // Outline first (a wide stroke of the whole shape), then the body over it.
    cairo_set_line_width(cr, 7);
    setColor(cr, rgb(0x9FCDEB));
    shape();
    cairo_stroke(cr);
    shape();
    verticalGradient(cr, 0, h, palette::white, rgb(0xDCEFFB));
    cairo_fill(cr);
}

void paintSun(cairo_t* cr, int w, int h)
{
    const double cx = w / 2.0;
    const double cy = h / 2.0;
    const double R = std::min(w, h) / 2.0 - 4;  // everything stays in the circle: it turns
    // Rays: twelve rounded points, long and short in turn.
    for (int i = 0; i < 12; ++i) {
        const double a = i * PI / 6;
        const double len = i % 2 ? R * 0.82 : R;
        const double half = PI / 24;
        cairo_new_path(cr);
        cairo_move_to(cr, cx + R * 0.5 * std::cos(a - half * 1.6), cy + R * 0.5 * std::sin(a - half * 1.6));
        cairo_line_to(cr, cx + len * std::cos(a), cy + len * std::sin(a));
        cairo_line_to(cr, cx + R * 0.5 * std::cos(a + half * 1.6), cy + R * 0.5 * std::sin(a + half * 1.6));
        cairo_close_path(cr);
        cairo_set_line_width(cr, 7);
        setColor(cr, rgb(0xF5A623));
        cairo_stroke_preserve(cr);
        setColor(cr, i % 2 ? rgb(0xFFC531) : palette::sun);
        cairo_fill(cr);
    }
    // The disc with a warm glow and an outline.
    cairo_arc(cr, cx, cy, R * 0.58, 0, 2 * PI);
    cairo_pattern_t* p = cairo_pattern_create_radial(cx - R * 0.15, cy - R * 0.18, R * 0.05, cx, cy, R * 0.58);
    cairo_pattern_add_color_stop_rgb(p, 0, 1, 0.98, 0.75);
    cairo_pattern_add_color_stop_rgb(p, 0.7, 1, 0.84, 0.27);
    cairo_pattern_add_color_stop_rgb(p, 1, 1, 0.75, 0.2);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    cairo_set_line_width(cr, 4);
    setColor(cr, rgb(0xE8961E));
    cairo_stroke(cr);
    // An inner ring so that the turning shows on the disc too.
    for (int i = 0; i < 8; ++i) {
        const double a = i * PI / 4 + PI / 8;
        cairo_arc(cr, cx + R * 0.38 * std::cos(a), cy + R * 0.38 * std::sin(a), R * 0.045, 0, 2 * PI);
        setColor(cr, rgb(0xFFF3B0), 0.9);
        cairo_fill(cr);
    }
}

void paintLeaves(cairo_t* cr, int w, int h, int part)
{
    const double cx = w / 2.0;
    const double cy = h / 2.0;
    const double R = std::min(w, h) / 2.0 - 4;
    const Rgb greens[] = {rgb(0x5DB548), rgb(0x4EA83E), rgb(0x66BE4F), rgb(0x55AE43)};
    const Rgb g = greens[part % 4];
    // A round crown made of leaves around a core; it turns about its centre.
    const int n = 9 + part;
    for (int i = 0; i < n; ++i) {
        const double a = i * 2 * PI / n;
        cairo_save(cr);
        cairo_translate(cr, cx + R * 0.62 * std::cos(a), cy + R * 0.62 * std::sin(a));
        cairo_rotate(cr, a);
        cairo_scale(cr, 1, 0.72);
        cairo_arc(cr, 0, 0, R * 0.38, 0, 2 * PI);
        cairo_restore(cr);
        cairo_set_line_width(cr, 3.5);
        setColor(cr, darker(g, 0.4));
        cairo_stroke_preserve(cr);
        setColor(cr, i % 2 ? g : lighter(g, 0.12));
        cairo_fill(cr);
    }
    cairo_arc(cr, cx, cy, R * 0.6, 0, 2 * PI);
    cairo_pattern_t* p = cairo_pattern_create_radial(cx - R * 0.2, cy - R * 0.25, R * 0.05, cx, cy, R * 0.6);
    cairo_pattern_add_color_stop_rgb(p, 0, lighter(g, 0.35).r, lighter(g, 0.35).g, lighter(g, 0.35).b);
    cairo_pattern_add_color_stop_rgb(p, 1, g.r, g.g, g.b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // Leaf veins and a few fruits that show the turning.
    cairo_set_line_width(cr, 2.5);
    for (int i = 0; i < n; ++i) {
        const double a = i * 2 * PI / n;
        cairo_move_to(cr, cx + R * 0.45 * std::cos(a), cy + R * 0.45 * std::sin(a));
        cairo_line_to(cr, cx + R * 0.88 * std::cos(a), cy + R * 0.88 * std::sin(a));
    }
    setColor(cr, darker(g, 0.25), 0.8);
    cairo_stroke(cr);
    const int fruits = 2 + part % 2;
    for (int i = 0; i < fruits; ++i) {
        const double a = part + i * 2 * PI / fruits;
        const double fx = cx + R * 0.3 * std::cos(a);
        const double fy = cy + R * 0.3 * std::sin(a);
        cairo_arc(cr, fx, fy, R * 0.12, 0, 2 * PI);
        setColor(cr, palette::wrong);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 2.5);
        setColor(cr, darker(palette::wrong, 0.4));
        cairo_stroke(cr);
        cairo_arc(cr, fx - R * 0.04, fy - R * 0.04, R * 0.035, 0, 2 * PI);
        setColor(cr, palette::white, 0.8);
        cairo_fill(cr);
    }
}

void paintTrunk(cairo_t* cr, int w, int h)
{
    const Rgb bark = rgb(0x9A6534);
    const Rgb outline = rgb(0x5E3B1C);
    const double cx = w / 2.0;
    cairo_new_path(cr);
    // Roots at the bottom, a waist, and two branches at the top.
    cairo_move_to(cr, cx - w * 0.42, h - 4);
    cairo_curve_to(cr, cx - w * 0.22, h - 22, cx - w * 0.15, h - 50, cx - w * 0.16, h * 0.45);
    cairo_curve_to(cr, cx - w * 0.17, h * 0.25, cx - w * 0.3, h * 0.12, cx - w * 0.44, 6);
    cairo_curve_to(cr, cx - w * 0.3, 4, cx - w * 0.12, h * 0.12, cx - w * 0.05, h * 0.22);
    cairo_curve_to(cr, cx, h * 0.1, cx + w * 0.05, h * 0.05, cx + w * 0.08, 4);
    cairo_curve_to(cr, cx + w * 0.18, 8, cx + w * 0.14, h * 0.18, cx + w * 0.1, h * 0.26);
    cairo_curve_to(cr, cx + w * 0.22, h * 0.16, cx + w * 0.34, h * 0.1, cx + w * 0.45, h * 0.1);
    cairo_curve_to(cr, cx + w * 0.38, h * 0.2, cx + w * 0.2, h * 0.3, cx + w * 0.16, h * 0.45);
    cairo_curve_to(cr, cx + w * 0.15, h - 50, cx + w * 0.22, h - 22, cx + w * 0.42, h - 4);
    cairo_close_path(cr);
    cairo_set_line_width(cr, 4);
    setColor(cr, outline);
    cairo_stroke_preserve(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(cx - w * 0.2, 0, cx + w * 0.2, 0);
    cairo_pattern_add_color_stop_rgb(p, 0, lighter(bark, 0.2).r, lighter(bark, 0.2).g, lighter(bark, 0.2).b);
    cairo_pattern_add_color_stop_rgb(p, 1, darker(bark, 0.15).r, darker(bark, 0.15).g, darker(bark, 0.15).b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // Bark lines.
    cairo_set_line_width(cr, 2.5);
    setColor(cr, outline, 0.6);
    for (int i = 0; i < 3; ++i) {
        const double y = h * (0.5 + i * 0.13);
        cairo_move_to(cr, cx - w * 0.08 + i * 4, y);
        cairo_curve_to(cr, cx - w * 0.04, y + 8, cx + w * 0.02, y - 6, cx + w * 0.06 - i * 3, y + 6);
    }
    cairo_stroke(cr);
}

} // namespace art
