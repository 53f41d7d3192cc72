#pragma once
// The painters of the game's picture table, by group (inside src/art only).
#include "art/Canvas.h"

namespace art {

// Scene (GameScenery.cpp): the background with the ground at design y 780 and the birds' home at the
// left, the sling's back and front halves.
void paintGameBackground(cairo_t* cr, int w, int h);
void paintSlingBack(cairo_t* cr, int w, int h);
void paintSlingFront(cairo_t* cr, int w, int h);

// Effects (GameEffects.cpp): the puff of a bird, and fire, spark and cloud of an explosion; big
// selects the base's hotter and wider set.
void paintPuff(cairo_t* cr, int w, int h);
void paintBlastFire(cairo_t* cr, int w, int h, bool big);
void paintBlastSpark(cairo_t* cr, int w, int h, bool big);
void paintBlastCloud(cairo_t* cr, int w, int h, bool big);

// Characters (GameCharacters.cpp): birds, preview dot, the cart's parts, the target and planks.
void paintBird(cairo_t* cr, int w, int h);
void paintBirdDot(cairo_t* cr, int w, int h);
void paintCartBody(cairo_t* cr, int w, int h);
void paintCartWheel(cairo_t* cr, int w, int h);
void paintTarget(cairo_t* cr, int w, int h);
void paintDefencePlank(cairo_t* cr, int w, int h);

// Buttons, panels, stars and glyphs (GameButtons.cpp).
void paintGameBackButton(cairo_t* cr, int w, int h, Look look);
void paintRestartButton(cairo_t* cr, int w, int h, Look look);
// A level's start slot on the main screen; Look::Disabled is a slot that cannot be started.
void paintStartButton(cairo_t* cr, int w, int h, Look look);
void paintSplitButton(cairo_t* cr, int w, int h);
void paintWonPanel(cairo_t* cr, int w, int h);
void paintLostPanel(cairo_t* cr, int w, int h);
// A row of three stars of which the first `earned` are gold and the rest empty.
void paintStarRow(cairo_t* cr, int w, int h, int earned);
void paintGameStar(cairo_t* cr, int w, int h);
void paintBigStar(cairo_t* cr, int w, int h);
// A digit '0'..'9' (wrong: in the wrong-answer red) or '?'.
void paintGameDigit(cairo_t* cr, int w, int h, char digit, bool wrong);
// A sign of signPath (0 plus ... 6 equals).
void paintGameSign(cairo_t* cr, int w, int h, int sign);

} // namespace art
