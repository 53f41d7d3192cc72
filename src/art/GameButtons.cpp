// The game's buttons, panels, stars and task-line glyphs.
#include <cmath>
#include <string>

#include "art/GamePainters.h"
#include "art/Painters.h"

namespace art {

namespace {

constexpr double PI = 3.14159265358979323846;

// The task line's glyphs share one size and baseline, smaller than the trainer's.
constexpr double GLYPH_FONT_SIZE = 100;
constexpr double GLYPH_OUTLINE = 5;

// The trainer's gold star, fitted into a box.
void starIn(cairo_t* cr, Box b)
{
    cairo_save(cr);
    cairo_translate(cr, b.x, b.y);
    cairo_scale(cr, b.w / 117.0, b.h / 113.0);
    paintStar(cr, 117, 113);
    cairo_restore(cr);
}

// An empty star place: a soft, light outline.
void emptyStarIn(cairo_t* cr, Box b)
{
    const double inset = b.w * 0.04;
    starPath(cr, {b.x + inset, b.y + inset, b.w - 2 * inset, b.h - 2 * inset}, 0.48);
    setColor(cr, palette::white, 0.75);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, std::max(2.0, b.w * 0.05));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColor(cr, darker(palette::disabled, 0.25));
    cairo_stroke(cr);
}

// A panel card: a rounded face with a thick border and a soft shadow.
Box panelCard(cairo_t* cr, int w, int h, Rgb face, Rgb border)
{
    for (int i = 0; i < 5; ++i) {
        roundRect(cr, {6.0 - i, 12.0 - i * 0.5, w - 12.0 + 2 * i, h - 16.0 + i}, 40 + i);
        setColor(cr, palette::ink, 0.06);
        cairo_fill(cr);
    }
    const Box card{6, 4, w - 12.0, h - 16.0};
    roundRect(cr, card, 40);
    verticalGradient(cr, card.y, card.y + card.h, lighter(face, 0.4), face);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 8);
    setColor(cr, border);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 3);
    setColor(cr, palette::ink);
    cairo_stroke(cr);
    return card;
}

// A bird hopping beside the panel's button, tilted a little.
void sideBird(cairo_t* cr, double cx, double cy, double s, double tilt, bool mirrored)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, tilt);
    if (mirrored) {
        cairo_scale(cr, -1, 1);
    }
    drawBird(cr, 0, 0, s);
    cairo_restore(cr);
}

// A dotted flight arc from a small sling at the left to a bird at the right.
void flightPictogram(cairo_t* cr, Box f, Look look)
{
    const Rgb ink = pictogramInk(look);
    const double x0 = f.x + f.w * 0.2, y0 = f.y + f.h * 0.72;
    // A small sling: a forked branch with its band.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    const Rgb wood = look == Look::Disabled ? darker(palette::disabled, 0.25) : rgb(0x9A6332);
    cairo_move_to(cr, x0, f.y + f.h - 10);
    cairo_line_to(cr, x0, y0);
    cairo_curve_to(cr, x0 - 8, y0 - 4, x0 - 11, y0 - 10, x0 - 11, y0 - 18);
    cairo_move_to(cr, x0, y0);
    cairo_curve_to(cr, x0 + 8, y0 - 4, x0 + 11, y0 - 10, x0 + 11, y0 - 18);
    cairo_set_line_width(cr, 9);
    setColor(cr, palette::ink);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 5);
    setColor(cr, wood);
    cairo_stroke(cr);
    cairo_move_to(cr, x0 - 11, y0 - 16);
    cairo_curve_to(cr, x0 - 4, y0 - 8, x0 + 4, y0 - 8, x0 + 11, y0 - 16);
    cairo_set_line_width(cr, 3);
    setColor(cr, look == Look::Disabled ? ink : palette::multiply);
    cairo_stroke(cr);
    setColor(cr, ink);
    // Dots along the arc.
    for (int i = 1; i <= 5; ++i) {
        const double t = i / 6.0;
        const double x = x0 + t * f.w * 0.5;
        const double y = y0 - 18 - std::sin(t * PI * 0.8) * f.h * 0.36;
        cairo_arc(cr, x, y, 3.2, 0, 2 * PI);
        cairo_fill(cr);
    }
    const double bx = f.x + f.w * 0.76, by = f.y + f.h * 0.42;
    if (look == Look::Disabled) {
        cairo_arc(cr, bx, by, f.h * 0.24, 0, 2 * PI);
        setColor(cr, ink);
        cairo_fill(cr);
    } else {
        drawBird(cr, bx, by, f.h * 0.62);
    }
}

} // namespace

void paintGameBackButton(cairo_t* cr, int /*w*/, int /*h*/, Look look)
{
    // The outer 100 units lie beyond the top and left edges, as on the trainer's screens.
    const Box face = buttonFace(cr, {115, 115, 120, 110}, palette::multiply, look);
    iconArrowLeft(cr, face.cx(), face.cy(), std::min(face.w, face.h) * 0.74, pictogramInk(look));
}

void paintRestartButton(cairo_t* cr, int w, int h, Look look)
{
    const Box face = buttonFace(cr, {4, 2, w - 8.0, h - 12.0}, palette::right, look);
    iconResetArrow(cr, face.cx(), face.cy(), std::min(face.w, face.h) * 0.8, pictogramInk(look));
}

void paintStartButton(cairo_t* cr, int w, int h, Look look)
{
    const Box face = buttonFace(cr, {3, 2, w - 6.0, h - 12.0}, palette::divide, look);
    flightPictogram(cr, face, look);
}

void paintSplitButton(cairo_t* cr, int w, int h)
{
    const Box face = buttonFace(cr, {3, 2, w - 6.0, h - 12.0}, palette::multiply, Look::Normal, 26);
    // One bird fanning out into three.
    const double cx = face.cx(), cy = face.cy();
    const double s = face.h * 0.42;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 3);
    setColor(cr, palette::white, 0.9);
    for (double dy : {-1.0, 0.0, 1.0}) {
        cairo_move_to(cr, face.x + 14, cy);
        cairo_line_to(cr, cx + 4, cy + dy * face.h * 0.28);
    }
    cairo_stroke(cr);
    drawBird(cr, cx + 14, cy - face.h * 0.28, s);
    drawBird(cr, cx + 22, cy, s);
    drawBird(cr, cx + 14, cy + face.h * 0.28, s);
}

void paintWonPanel(cairo_t* cr, int w, int h)
{
    panelCard(cr, w, h, rgb(0xFFE9A8), palette::sun);
    // Rays behind the stars' place in the top 160 units.
    cairo_save(cr);
    roundRect(cr, {6, 4, w - 12.0, h - 16.0}, 40);
    cairo_clip(cr);
    for (int i = 0; i < 16; ++i) {
        const double a0 = i * PI / 8, a1 = a0 + PI / 16;
        cairo_move_to(cr, w / 2.0, 82);
        cairo_line_to(cr, w / 2.0 + 600 * std::cos(a0), 82 + 600 * std::sin(a0));
        cairo_line_to(cr, w / 2.0 + 600 * std::cos(a1), 82 + 600 * std::sin(a1));
        cairo_close_path(cr);
    }
    setColor(cr, palette::white, 0.28);
    cairo_fill(cr);
    cairo_restore(cr);
    // Two happy birds beside the restart button's place (y 160 to 280).
    sideBird(cr, w * 0.22, 235, 92, -0.15, false);
    sideBird(cr, w * 0.78, 235, 92, 0.15, true);
    // Confetti.
    Dice dice(13);
    const Rgb colors[] = {palette::plus, palette::minus, palette::multiply, palette::right};
    for (int i = 0; i < 22; ++i) {
        const double x = dice.range(40, w - 40.0);
        const double y = dice.range(170, h - 40.0);
        if (std::fabs(x - w / 2.0) < 90 || std::fabs(x - w * 0.22) < 60 || std::fabs(x - w * 0.78) < 60) {
            continue;
        }
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, dice.range(0, PI));
        roundRect(cr, {-6, -3, 12, 6}, 2);
        cairo_restore(cr);
        setColor(cr, colors[i % 4]);
        cairo_fill(cr);
    }
}

void paintLostPanel(cairo_t* cr, int w, int h)
{
    panelCard(cr, w, h, rgb(0xCFE3F5), palette::minus);
    // Three empty star places in the top 160 units, and two birds ready for another go.
    const double s = 96;
    for (int i = 0; i < 3; ++i) {
        emptyStarIn(cr, {w / 2.0 - 1.5 * s - 10 + i * (s + 10), 34, s, s * 113 / 117});
    }
    sideBird(cr, w * 0.22, 235, 92, 0.05, false);
    sideBird(cr, w * 0.78, 235, 92, -0.05, true);
}

void paintStarRow(cairo_t* cr, int w, int h, int earned)
{
    // The middle star a little bigger and higher, as on a podium.
    const double gap = w * 0.02;
    const double small = std::min((w - 2 * gap) / 3.2, h * 0.82 * 117 / 113);
    const double big = small * 1.2;
    const double xs[3] = {w / 2.0 - big / 2 - gap - small, w / 2.0 - big / 2, w / 2.0 + big / 2 + gap};
    for (int i : {0, 2, 1}) {
        const double s = i == 1 ? big : small;
        const double sh = s * 113 / 117;
        const Box b{xs[i], i == 1 ? (h - sh) / 2 - h * 0.04 : h - sh - 2, s, sh};
        if (i < earned) {
            starIn(cr, b);
        } else {
            emptyStarIn(cr, b);
        }
    }
}

void paintGameStar(cairo_t* cr, int w, int h)
{
    paintStar(cr, w, h);
}

void paintBigStar(cairo_t* cr, int w, int h)
{
    // A glow behind one big star.
    for (int i = 0; i < 10; ++i) {
        cairo_arc(cr, w / 2.0, h / 2.0, std::min(w, h) / 2.0 - i * 6, 0, 2 * PI);
        setColor(cr, rgb(0xFFF1A0), 0.06);
        cairo_fill(cr);
    }
    starIn(cr, {w * 0.1, h * 0.1, w * 0.8, h * 0.8});
}

void paintGameDigit(cairo_t* cr, int w, int h, char digit, bool wrong)
{
    const double baseline = h / 2.0 + GLYPH_FONT_SIZE * 0.729 / 2;
    const std::string text(1, digit);
    cairo_push_group(cr);
    drawText(cr, text, w / 2.0 + 2, baseline + 3, GLYPH_FONT_SIZE, palette::ink, palette::ink, GLYPH_OUTLINE);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.25);
    const Rgb fill = wrong ? palette::wrong : digit == '?' ? palette::sun : palette::white;
    drawText(cr, text, w / 2.0, baseline, GLYPH_FONT_SIZE, fill, palette::ink, GLYPH_OUTLINE);
}

void paintGameSign(cairo_t* cr, int w, int h, int sign)
{
    const double s = 56;
    const double weight = 0.26;
    const double cx = w / 2.0, cy = h / 2.0;
    cairo_push_group(cr);
    drawSign(cr, sign, cx + 2, cy + 3, s, palette::ink, palette::ink, GLYPH_OUTLINE, weight);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.25);
    const Rgb fill = sign == 6 ? palette::white : signColor(sign);
    drawSign(cr, sign, cx, cy, s, fill, palette::ink, GLYPH_OUTLINE, weight);
}

} // namespace art
