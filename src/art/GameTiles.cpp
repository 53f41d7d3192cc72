/*
 * Fills a rounded tile with one colour; its 2-wide darker rim, on a path inset by 1, just fits the
 * picture.
 */
#include "art/GamePainters.h"

namespace art {

void paintGameTile(cairo_t* cr, int w, int h, Rgb color)
{
    roundRect(cr, {1, 1, w - 2.0, h - 2.0}, std::min(w, h) / 5.0);
    setColor(cr, color);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    setColor(cr, darker(color, 0.35));
    cairo_stroke(cr);
}

} // namespace art
