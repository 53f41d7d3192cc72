// Store links and badges (our own badge art), the logo, and the report's frame and header.
#include <cmath>

#include "art/Painters.h"

namespace art {

namespace {

constexpr double PI = 3.14159265358979323846;

Rgb storeColor(Store store)
{
    return store == Store::Google ? rgb(0x2BB3A3) : rgb(0xF08A24);
}

// A download arrow into a tray: the sign of a store page, in the store's colour.
void storeMark(cairo_t* cr, double cx, double cy, double s, Store store)
{
    cairo_arc(cr, cx, cy, s / 2, 0, 2 * PI);
    setColor(cr, storeColor(store));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3);
    setColor(cr, palette::white);
    cairo_stroke(cr);
    cairo_set_line_width(cr, s * 0.1);
    cairo_move_to(cr, cx, cy - s * 0.26);
    cairo_line_to(cr, cx, cy + s * 0.08);
    cairo_move_to(cr, cx - s * 0.14, cy - s * 0.06);
    cairo_line_to(cr, cx, cy + s * 0.08);
    cairo_line_to(cr, cx + s * 0.14, cy - s * 0.06);
    cairo_move_to(cr, cx - s * 0.22, cy + s * 0.1);
    cairo_line_to(cr, cx - s * 0.22, cy + s * 0.22);
    cairo_line_to(cr, cx + s * 0.22, cy + s * 0.22);
    cairo_line_to(cr, cx + s * 0.22, cy + s * 0.1);
    cairo_stroke(cr);
}

// The edition number of a game of the bird's family ("" for the plain game).
const char* editionNumber(App app)
{
    switch (app) {
    case App::Zorvel10x10: return "10×10";
    case App::Zorvel10: return "10";
    case App::Zorvel20: return "20";
    case App::Zorvel100: return "100";
    default: return "";
    }
}

bool isBirdGame(App app)
{
    return app == App::Zorvel || app == App::Zorvel10x10 || app == App::Zorvel10 || app == App::Zorvel20 ||
           app == App::Zorvel100;
}

// The four operation tiles of this app's own emblem, in a 2 x 2 block of side s.
void operationTiles(cairo_t* cr, double cx, double cy, double s)
{
    const Rgb colors[] = {palette::plus, palette::minus, palette::multiply, palette::divide};
    const int signs[] = {0, 1, 2, 3};
    const double t = s * 0.46;
    for (int i = 0; i < 4; ++i) {
        const double x = cx - s / 2 + (i % 2) * (s - t);
        const double y = cy - s / 2 + (i / 2) * (s - t);
        roundRect(cr, {x, y, t, t}, t * 0.22);
        setColor(cr, colors[i]);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 2.5);
        setColor(cr, darker(colors[i], 0.35));
        cairo_stroke(cr);
        drawSign(cr, signs[i], x + t / 2, y + t / 2, t * 0.55, palette::white, darker(colors[i], 0.4), 0);
    }
}

void appMotif(cairo_t* cr, App app, double cx, double cy, double s)
{
    switch (app) {
    case App::Vindle: {
        // A kite on its string.
        cairo_new_path(cr);
        cairo_move_to(cr, cx, cy - s * 0.42);
        cairo_line_to(cr, cx + s * 0.28, cy - s * 0.05);
        cairo_line_to(cr, cx, cy + s * 0.3);
        cairo_line_to(cr, cx - s * 0.28, cy - s * 0.05);
        cairo_close_path(cr);
        setColor(cr, palette::plus);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 4);
        setColor(cr, palette::ink);
        cairo_stroke(cr);
        cairo_move_to(cr, cx, cy - s * 0.42);
        cairo_line_to(cr, cx, cy + s * 0.3);
        cairo_move_to(cr, cx - s * 0.28, cy - s * 0.05);
        cairo_line_to(cr, cx + s * 0.28, cy - s * 0.05);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        cairo_move_to(cr, cx, cy + s * 0.3);
        cairo_curve_to(cr, cx - s * 0.15, cy + s * 0.4, cx + s * 0.12, cy + s * 0.42, cx - s * 0.05, cy + s * 0.5);
        cairo_stroke(cr);
        break;
    }
    case App::Kelvory: {
        // A rainbow over a cloud.
        const Rgb bands[] = {palette::plus, palette::divide, palette::sun, palette::grassLight, palette::minus};
        for (int i = 0; i < 5; ++i) {
            cairo_new_path(cr);
            cairo_arc(cr, cx, cy + s * 0.15, s * (0.42 - i * 0.06), PI, 2 * PI);
            cairo_set_line_width(cr, s * 0.06);
            setColor(cr, bands[i]);
            cairo_stroke(cr);
        }
        for (int i = 0; i < 3; ++i) {
            cairo_arc(cr, cx - s * 0.16 + i * s * 0.16, cy + s * 0.16 - (i == 1 ? s * 0.05 : 0), s * 0.12, 0, 2 * PI);
            setColor(cr, palette::white);
            cairo_fill(cr);
        }
        break;
    }
    case App::Ostrap: {
        // Three stacked blocks.
        const Rgb colors[] = {palette::minus, palette::plus, palette::sun};
        const Box blocks[] = {{cx - s * 0.38, cy + s * 0.02, s * 0.36, s * 0.36},
                              {cx + s * 0.02, cy + s * 0.02, s * 0.36, s * 0.36},
                              {cx - s * 0.18, cy - s * 0.38, s * 0.36, s * 0.36}};
        for (int i = 0; i < 3; ++i) {
            roundRect(cr, blocks[i], s * 0.06);
            setColor(cr, colors[i]);
            cairo_fill_preserve(cr);
            cairo_set_line_width(cr, 4);
            setColor(cr, palette::ink);
            cairo_stroke(cr);
        }
        break;
    }
    case App::Pondrel: {
        operationTiles(cr, cx, cy + s * 0.06, s * 0.72);
        starPath(cr, {cx - s * 0.6, cy - s * 0.56, s * 0.32, s * 0.3});
        setColor(cr, palette::sun);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 3);
        setColor(cr, rgb(0xD98A00));
        cairo_stroke(cr);
        break;
    }
    default:
        drawBird(cr, cx, cy, s * 0.62);
        break;
    }
}

Rgb appColor(App app)
{
    switch (app) {
    case App::Vindle: return rgb(0xBFE6FF);
    case App::Kelvory: return rgb(0xD8F2C8);
    case App::Ostrap: return rgb(0xFFE9B8);
    case App::Pondrel: return rgb(0xFFF4D6);
    default: return palette::skyLow;
    }
}

} // namespace

void paintStoreLink(cairo_t* cr, int w, int h, App app, Store store)
{
    // An app tile: the app's motif, its edition number, and the store's download mark.
    const Box face{5, 4, w - 10.0, h - 14.0};
    const Box f = buttonFace(cr, face, appColor(app), Look::Normal, 44);
    if (isBirdGame(app)) {
        // Sky and grass behind the bird.
        cairo_save(cr);
        roundRect(cr, f, 44);
        cairo_clip(cr);
        cairo_rectangle(cr, f.x, f.y + f.h * 0.72, f.w, f.h);
        setColor(cr, palette::grassLight);
        cairo_fill(cr);
        cairo_restore(cr);
        roundRect(cr, f, 44);
        cairo_set_line_width(cr, 3.5);
        setColor(cr, darker(appColor(app), 0.35));
        cairo_stroke(cr);
    }
    const char* number = editionNumber(app);
    const bool hasNumber = number[0] != '\0';
    appMotif(cr, app, f.cx(), f.y + (hasNumber ? f.h * 0.36 : f.h * 0.45), f.w * (hasNumber ? 0.52 : 0.62));
    if (hasNumber) {
        drawText(cr, number, f.cx(), f.y + f.h * 0.86, std::string(number).size() > 3 ? 40 : 50, palette::ink,
                 palette::white, 4);
    }
    storeMark(cr, f.x + f.w - 30, f.y + 30, 40, store);
}

void paintStoreBadge(cairo_t* cr, int w, int h, App app, Store store)
{
    const Box face{4, 3, w - 8.0, h - 12.0};
    const Box f = buttonFace(cr, face, palette::white, Look::Normal, face.h / 2);
    const double tile = f.h - 12;
    const Box icon{f.x + 8, f.y + 6, tile, tile};
    roundRect(cr, icon, tile * 0.25);
    setColor(cr, appColor(app));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2.5);
    setColor(cr, darker(appColor(app), 0.35));
    cairo_stroke(cr);
    if (app == App::Pondrel) {
        // At badge size the emblem is just its star.
        starPath(cr, {icon.x + 6, icon.y + 6, icon.w - 12, icon.h - 12});
        setColor(cr, palette::sun);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 3);
        setColor(cr, rgb(0xD98A00));
        cairo_stroke(cr);
    } else {
        appMotif(cr, app, icon.cx(), icon.cy(), tile * 0.9);
    }
    const char* number = editionNumber(app);
    const double textCx = (icon.x + icon.w + f.x + f.w - 44) / 2;
    if (number[0] != '\0') {
        drawText(cr, number, textCx, f.cy() + 14, 40, palette::ink, palette::white, 3);
    } else {
        // This app's own badge: its four signs in a row.
        const Rgb colors[] = {palette::plus, palette::minus, palette::multiply, palette::divide};
        for (int i = 0; i < 4; ++i) {
            drawSign(cr, i, textCx - 40 + i * 27, f.cy(), 20, colors[i], palette::white, 2, 0.24);
        }
    }
    storeMark(cr, f.x + f.w - 26, f.cy(), 34, store);
}

void paintLogo(cairo_t* cr, int w, int h)
{
    // Four tilted operation tiles and the star: the app's emblem, without words.
    const Rgb colors[] = {palette::plus, palette::minus, palette::multiply, palette::divide};
    const double t = 94;
    const double gap = 16;
    const double starW = 118;
    const double x0 = (w - (4 * t + 3 * gap + 8 + starW)) / 2;
    for (int i = 0; i < 4; ++i) {
        cairo_save(cr);
        cairo_translate(cr, x0 + i * (t + gap) + t / 2, h / 2.0 + 8);
        cairo_rotate(cr, (i % 2 ? 1 : -1) * 0.08);
        const Box b{-t / 2, -t / 2, t, t};
        buttonFace(cr, b, colors[i], Look::Normal, 26);
        drawSign(cr, i, 0, 0, 60, palette::white, darker(colors[i], 0.4), 3);
        cairo_restore(cr);
    }
    const Box star{x0 + 4 * t + 3 * gap + 8, h / 2.0 - starW * 0.48, starW, starW * 0.96};
    starPath(cr, star, 0.48);
    cairo_set_line_width(cr, 7);
    setColor(cr, rgb(0xD98A00));
    cairo_stroke_preserve(cr);
    verticalGradient(cr, star.y, star.y + star.h, rgb(0xFFF08A), rgb(0xF5A623));
    cairo_fill(cr);
}

void paintReportFrame(cairo_t* cr, int w, int h)
{
    // A rounded board whose window over the rows is cut out; the rows' clip starts at (40, 90). At
    // the top, right and bottom the window lies a few units inside the clip, so that rows cut by
    // scrolling end under the frame; at the left, where the first column starts at the clip's edge
    // and nothing scrolls sideways, it leaves room, so that no digit loses its left side.
    const Box outer{4, 4, w - 8.0, h - 12.0};
    for (int i = 0; i < 4; ++i) {
        roundRect(cr, {outer.x + 1 - i, outer.y + 6 - i * 0.5, outer.w - 2 + 2 * i, outer.h + i}, 40 + i);
        setColor(cr, palette::ink, 0.07);
        cairo_fill(cr);
    }
    roundRect(cr, outer, 40);
    verticalGradient(cr, outer.y, outer.y + outer.h, rgb(0x7CC3F0), rgb(0x3D8FD6));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 4);
    setColor(cr, darker(palette::minus, 0.35));
    cairo_stroke(cr);
    // Dots along the border.
    Dice dice(3);
    for (int i = 0; i < 14; ++i) {
        const double x = 60 + i * (w - 120) / 13.0;
        cairo_arc(cr, x, h - 24, 5, 0, 2 * PI);
        setColor(cr, palette::white, 0.5);
        cairo_fill(cr);
    }
    (void)dice;
    const Box window{28, 94, w - 52.0, h - 94.0 - 42};
    roundRect(cr, {window.x - 5, window.y - 5, window.w + 10, window.h + 10}, 22);
    setColor(cr, palette::white);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    roundRect(cr, window, 18);
    cairo_fill(cr);
    cairo_restore(cr);
}

void paintReportHeader(cairo_t* cr, int w, int h)
{
    // Two chips over the columns of right and wrong answers.
    const double cw = 58;
    const double ch = h - 6.0;
    const double centres[] = {36, 124};
    for (int i = 0; i < 2; ++i) {
        const Box chip{centres[i] - cw / 2, 2, cw, ch};
        roundRect(cr, chip, ch / 2);
        setColor(cr, palette::white);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 3);
        setColor(cr, i == 0 ? palette::right : palette::wrong);
        cairo_stroke(cr);
        if (i == 0) {
            iconCheck(cr, chip.cx(), chip.cy(), ch * 0.8, palette::right);
        } else {
            iconCross(cr, chip.cx(), chip.cy(), ch * 0.8, palette::wrong);
        }
    }
    (void)w;
}

} // namespace art
