#pragma once
// The painters of the game's picture table (inside src/art only).
#include "art/Canvas.h"

namespace art {

// Stand-in look used until a picture has its own painter: a rounded tile of one colour.
void paintGameTile(cairo_t* cr, int w, int h, Rgb color);

} // namespace art
