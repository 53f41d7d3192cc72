// The program's icon: the game's lilac bird on a round tile of sky, painted for each size the desktop
// asks for (the window's and the menus'). Small sizes are drawn, not shrunk: at 16 pixels the bird keeps only what still reads
// (body, one big eye, beak, crest), on whole pixels.
#include <cmath>
#include <string>

#include "art/Art.h"
#include "art/PictureTable.h"

namespace art {

namespace {

constexpr double PI = 3.14159265358979323846;

const Rgb TILE_TOP = palette::skyTop;
const Rgb TILE_LOW = palette::skyLow;
const Rgb BIRD_BODY = rgb(0xA98BEB);
const Rgb BIRD_DEEP = rgb(0x7659C9);

// The tile: a rounded square with a dark rim that shows on light and dark task bars alike.
void tile(cairo_t* cr, double side, double rim)
{
    const double inset = rim / 2;
    roundRect(cr, {inset, inset, side - rim, side - rim}, side * 0.24);
    verticalGradient(cr, inset, side - inset, TILE_TOP, TILE_LOW);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, rim);
    setColor(cr, palette::ink);
    cairo_stroke(cr);
}

// The bird of the smallest icon, in a 16 x 16 grid: shapes on whole pixels so that the eye and the
// beak stay crisp, and no detail finer than a pixel.
void smallBird(cairo_t* cr, double u)
{
    cairo_save(cr);
    cairo_scale(cr, u, u);
    // Crest: one round feather above the head.
    cairo_save(cr);
    cairo_translate(cr, 6, 3.9);
    cairo_rotate(cr, -0.4);
    cairo_scale(cr, 0.6, 1);
    cairo_arc(cr, 0, 0, 2, 0, 2 * PI);
    cairo_restore(cr);
    setColor(cr, BIRD_DEEP);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 0.8);
    setColor(cr, palette::ink);
    cairo_stroke(cr);
    // Beak first, so that the body's outline closes it off: a wide orange wedge pointing right.
    cairo_move_to(cr, 9.5, 6.6);
    cairo_line_to(cr, 15.2, 9);
    cairo_line_to(cr, 9.5, 11.4);
    cairo_close_path(cr);
    setColor(cr, palette::divide);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 0.6);
    setColor(cr, palette::ink);
    cairo_stroke(cr);
    // Body.
    cairo_arc(cr, 6.5, 9, 4.5, 0, 2 * PI);
    setColor(cr, BIRD_BODY);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1);
    setColor(cr, palette::ink);
    cairo_stroke(cr);
    // One big eye looking ahead: three by three white with a two by two pupil at its front.
    cairo_rectangle(cr, 7, 6, 3, 3);
    setColor(cr, palette::white);
    cairo_fill(cr);
    cairo_rectangle(cr, 8, 7, 2, 2);
    setColor(cr, palette::ink);
    cairo_fill(cr);
    cairo_restore(cr);
}

void paintProgramIcon(cairo_t* cr, int w, int h)
{
    const double side = std::min(w, h);
    if (side < 24) {
        tile(cr, side, 1);
        smallBird(cr, side / 16);
        return;
    }
    tile(cr, side, side / 24);
    // drawBird spans 2.61 body radii across and 2.35 down, 1.34 radii ahead of its centre and 1.35
    // above it: a bird 0.76 of the tile wide, shifted to sit in the tile's middle.
    const double r = side * 0.76 / 2.61;
    drawBird(cr, side / 2 - r * 0.035, side / 2 + r * 0.175, r / 0.4);
}

const std::vector<PaintedEntry>& entries()
{
    static const std::vector<PaintedEntry> table = [] {
        std::vector<PaintedEntry> t;
        for (int side : ICON_SIZES)
            t.push_back({"ImgProgramIcon" + std::to_string(side), {side, side}, paintProgramIcon});
        for (int side : MENU_ICON_SIZES)
            t.push_back({"ImgProgramIcon" + std::to_string(side), {side, side}, paintProgramIcon});
        return t;
    }();
    return table;
}

} // namespace

const std::vector<PictureSpec>& iconPictureTable()
{
    static const std::vector<PictureSpec> specs = pictureSpecs(entries());
    return specs;
}

platform::PicturePtr iconPicture(int side)
{
    static SharedPictures pictures(iconPictureTable());
    return pictures.get("ImgProgramIcon" + std::to_string(side));
}

} // namespace art
