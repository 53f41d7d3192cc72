// Push-button looks: corner buttons, info, task types, tabs, info-screen actions, scroll, toggles.
#include <cmath>

#include "art/Painters.h"

namespace art {

namespace {

Rgb modeColor(int mode)
{
    switch (mode) {
    case 0: return palette::plus;
    case 1: return palette::minus;
    case 2: return palette::multiply;
    default: return palette::divide;
    }
}

// The sign code of signPath for a mode in a notation.
int modeSign(int mode, bool en)
{
    switch (mode) {
    case 0: return 0;
    case 1: return 1;
    case 2: return en ? 2 : 4;
    default: return en ? 3 : 5;
    }
}

Rgb actionColor(Action a)
{
    switch (a) {
    case Action::Back: return palette::minus;
    case Action::Clear: return palette::plus;
    case Action::Recognize: return palette::multiply;
    default: return palette::right;
    }
}

void actionIcon(cairo_t* cr, Action a, Box f, Look look)
{
    const Rgb ink = pictogramInk(look);
    const double s = std::min(f.w, f.h) * 0.74;
    switch (a) {
    case Action::Back: iconArrowLeft(cr, f.cx(), f.cy(), s, ink); break;
    case Action::Clear:
        iconEraser(cr, f.cx(), f.cy(), s, ink, look == Look::Disabled ? darker(palette::disabled, 0.2) : palette::plus);
        break;
    case Action::Recognize:
        iconEye(cr, f.cx(), f.cy(), s * 1.05, ink, look == Look::Disabled ? palette::disabled : palette::minus);
        break;
    case Action::Accept: iconCheck(cr, f.cx(), f.cy(), s, ink); break;
    }
}

// A small outlined box standing for a number in an equation pattern.
void numberBox(cairo_t* cr, Box b, Rgb outline)
{
    roundRect(cr, b, b.w * 0.2);
    setColor(cr, palette::white);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 4);
    setColor(cr, outline);
    cairo_stroke(cr);
}

} // namespace

void paintCornerButton(cairo_t* cr, int w, int h, Action action, Corner corner, Look look)
{
    // The outer 100 units (left, top) or 95 units (right, bottom) of the image lie beyond the visible
    // screen edge; the button is drawn in the rest, 15 units in from the visible edges.
    const bool back = action == Action::Back;
    const double fw = back ? 120 : 140;
    const double fh = back ? 110 : 120;
    const double margin = 15;
    Box face;
    switch (corner) {
    case Corner::TopLeft: face = {100 + margin, 100 + margin, fw, fh}; break;
    case Corner::BottomLeft: face = {100 + margin, h - 95 - margin - 6 - fh, fw, fh}; break;
    case Corner::BottomRight: face = {w - 95 - margin - fw, h - 95 - margin - 6 - fh, fw, fh}; break;
    }
    const Box drawn = buttonFace(cr, face, actionColor(action), look);
    actionIcon(cr, action, drawn, look);
}

void paintInfoButton(cairo_t* cr, int w, int h, Look look)
{
    // The image sits flush in the screen's bottom-right corner: the margin is inside the image.
    const double d = std::min(w, h) - 30;
    const Box face{12, 8, d, d};
    const Box drawn = buttonFace(cr, face, palette::minus, look, d / 2);
    iconInfo(cr, drawn.cx(), drawn.cy(), d * 0.8, pictogramInk(look));
}

void paintTaskTypeButton(cairo_t* cr, int w, int h, int mode, int variant, bool en, Look look)
{
    const Rgb c = modeColor(mode);
    const Box face{5, 4, w - 10.0, h - 14.0};
    // The pressed look is the same paper tinted deeper in the operation's colour.
    const Box f = buttonFace(cr, face, lighter(c, look == Look::Pressed ? 0.62 : 0.86), look, 26);
    roundRect(cr, {f.x + 5, f.y + 5, f.w - 10, f.h - 10}, 21);
    cairo_set_line_width(cr, 3);
    setColor(cr, c, 0.55);
    cairo_stroke(cr);

    // The task's pattern: number, sign, number, equals, number, with the asked place as "?".
    const double bw = 46;
    const double sw = 40;
    const double gap = 10;
    const double total = 3 * bw + 2 * sw + 4 * gap;
    double x = f.cx() - total / 2;
    const double cy = f.cy();
    const int asked = variant == 0 ? 2 : variant == 1 ? 1 : 0;
    auto number = [&](int place) {
        if (place == asked) {
            drawText(cr, "?", x + bw / 2, cy + 24, 66, c, palette::white, 4);
        } else {
            numberBox(cr, {x + 2, cy - bw / 2 + 2, bw - 4, bw - 4}, palette::ink);
        }
        x += bw + gap;
    };
    number(0);
    drawSign(cr, modeSign(mode, en), x + sw / 2, cy, 34, c, palette::white, 3);
    x += sw + gap;
    number(1);
    drawSign(cr, 6, x + sw / 2, cy, 32, palette::ink, palette::white, 3);
    x += sw + gap;
    number(2);
}

void paintTab(cairo_t* cr, int w, int h, int mode, bool en, Look look)
{
    const Rgb c = modeColor(mode);
    const Box face{5, 4, w - 10.0, h - 14.0};
    const Box f = buttonFace(cr, face, c, look, 24);
    if (look == Look::Pressed) {
        // The pressed look also marks the current tab: a bright inner ring.
        roundRect(cr, {f.x + 7, f.y + 7, f.w - 14, f.h - 14}, 18);
        cairo_set_line_width(cr, 4);
        setColor(cr, palette::white, 0.85);
        cairo_stroke(cr);
    }
    drawSign(cr, modeSign(mode, en), f.cx(), f.cy(), 52, palette::white, darker(c, 0.4), 3);
}

void paintInfoAction(cairo_t* cr, int w, int h, int kind, Look look)
{
    const Box face{5, 4, w - 10.0, h - 14.0};
    const Box f = buttonFace(cr, face, kind == 0 ? palette::plus : palette::divide, look);
    const Rgb ink = pictogramInk(look);
    if (kind == 0) {
        iconResetArrow(cr, f.cx(), f.cy(), f.h * 0.82, ink);
        iconTrash(cr, f.cx(), f.cy() + 2, f.h * 0.38, ink);
    } else {
        iconSheet(cr, f.cx(), f.cy(), f.h * 0.86, look == Look::Disabled ? darker(palette::disabled, 0.3) : palette::ink,
                  ink);
    }
}

void paintScrollButton(cairo_t* cr, int w, int h, bool up, Look look)
{
    const Box face{5, 4, w - 10.0, h - 14.0};
    const Box f = buttonFace(cr, face, palette::minus, look);
    if (up) {
        iconArrowUp(cr, f.cx(), f.cy(), f.h * 0.8, pictogramInk(look));
    } else {
        iconArrowDown(cr, f.cx(), f.cy(), f.h * 0.8, pictogramInk(look));
    }
}

void paintLayoutToggle(cairo_t* cr, int w, int h, int layout)
{
    const Box face{5, 4, w - 10.0, h - 14.0};
    const Box f = buttonFace(cr, face, rgb(0xFFF4D6), Look::Normal, 22);
    // A small screen with the task's buttons in the bottom corners.
    const Box screen{f.cx() - 62, f.y + 12, 124, f.h - 24};
    roundRect(cr, screen, 10);
    setColor(cr, palette::ink);
    cairo_fill(cr);
    const Box glass{screen.x + 6, screen.y + 6, screen.w - 12, screen.h - 12};
    roundRect(cr, glass, 6);
    setColor(cr, palette::paper);
    cairo_fill(cr);
    // The equation on it, as three short strokes.
    cairo_set_line_width(cr, 5);
    setColor(cr, darker(palette::disabled, 0.2));
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, glass.x + 18 + i * 30, glass.y + 22);
        cairo_line_to(cr, glass.x + 32 + i * 30, glass.y + 22);
    }
    cairo_stroke(cr);
    const double bs = 30;
    const Box left{glass.x + 4, glass.y + glass.h - bs - 4, bs, bs};
    const Box right{glass.x + glass.w - bs - 4, glass.y + glass.h - bs - 4, bs, bs};
    const Box clear = layout == 1 ? left : right;
    const Box accept = layout == 1 ? right : left;
    roundRect(cr, clear, 7);
    setColor(cr, palette::plus);
    cairo_fill(cr);
    iconEraser(cr, clear.cx(), clear.cy(), bs * 0.8, palette::white, palette::plus);
    roundRect(cr, accept, 7);
    setColor(cr, palette::right);
    cairo_fill(cr);
    iconCheck(cr, accept.cx(), accept.cy(), bs * 0.8, palette::white);
}

void paintNotationToggle(cairo_t* cr, int w, int h, bool en)
{
    const Box face{5, 4, w - 10.0, h - 14.0};
    const Box f = buttonFace(cr, face, rgb(0xFFF4D6), Look::Normal, 22);
    // Two small tiles, the multiplication and the division sign of the notation.
    const double ts = 68;
    const Box a{f.cx() - ts - 8, f.cy() - ts / 2, ts, ts};
    const Box b{f.cx() + 8, f.cy() - ts / 2, ts, ts};
    // One small tile per sign, in the sign's colour.
    const auto tile = [cr](const Box& t, Rgb color, int sign) {
        roundRect(cr, t, 14);
        setColor(cr, color);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 3);
        setColor(cr, darker(color, 0.35));
        cairo_stroke(cr);
        drawSign(cr, sign, t.cx(), t.cy(), 40, palette::white, darker(color, 0.4), 2);
    };
    tile(a, palette::multiply, en ? 2 : 4);
    tile(b, palette::divide, en ? 3 : 5);
}

} // namespace art
