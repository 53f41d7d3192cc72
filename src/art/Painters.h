#pragma once
// The painters of the picture table, by group (inside src/art only).
#include "art/Canvas.h"

namespace art {

// Scenery and backgrounds (Scenery.cpp).
void paintMainBackground(cairo_t* cr, int w, int h);
void paintTaskBackground(cairo_t* cr, int w, int h);
void paintInfoBackground(cairo_t* cr, int w, int h);
void paintReportBackground(cairo_t* cr, int w, int h);
void paintBoardBlank(cairo_t* cr, int w, int h);
void paintCloud(cairo_t* cr, int w, int h, unsigned seed);
void paintSun(cairo_t* cr, int w, int h);
// Leaf parts: 0 top, 1 left-top, 2 left, 3 right.
void paintLeaves(cairo_t* cr, int w, int h, int part);
void paintTrunk(cairo_t* cr, int w, int h);

// Equation glyphs, progress markers, star and sparkle (Glyphs.cpp).
// A digit '0'..'9' or '?'.
void paintDigitGlyph(cairo_t* cr, int w, int h, char digit);
// A sign of signPath (0 plus ... 6 equals).
void paintSignGlyph(cairo_t* cr, int w, int h, int sign);
// 0 grey (to come), 1 green (right), 2 red (right after a mistake).
void paintProgressMarker(cairo_t* cr, int w, int h, int kind);
void paintStar(cairo_t* cr, int w, int h);
void paintSparkle(cairo_t* cr, int w, int h);

// Buttons (Buttons.cpp).
enum class Action { Back, Clear, Recognize, Accept };
// Where an overhanging button's image lies beyond the visible edges.
enum class Corner { TopLeft, BottomLeft, BottomRight };
void paintCornerButton(cairo_t* cr, int w, int h, Action action, Corner corner, Look look);
void paintInfoButton(cairo_t* cr, int w, int h, Look look);
// Task-type button: mode 0..3, variant 0 asks the result, 1 the second operand, 2 the first;
// en selects the signs x and ÷ (else · and :).
void paintTaskTypeButton(cairo_t* cr, int w, int h, int mode, int variant, bool en, Look look);
void paintTab(cairo_t* cr, int w, int h, int mode, bool en, Look look);
// 0 reset, 1 report.
void paintInfoAction(cairo_t* cr, int w, int h, int kind, Look look);
void paintScrollButton(cairo_t* cr, int w, int h, bool up, Look look);
// Layout toggle: layout 1 has clear at the bottom left, layout 2 at the bottom right.
void paintLayoutToggle(cairo_t* cr, int w, int h, int layout);
// Notation toggle: en shows x and ÷, else · and :.
void paintNotationToggle(cairo_t* cr, int w, int h, bool en);

// Store art, logo and report frame (Badges.cpp).
enum class App { Vindle, Kelvory, Ostrap, Pondrel, Zorvel, Zorvel10x10, Zorvel10, Zorvel20, Zorvel100 };
enum class Store { Google, Amazon };
void paintStoreLink(cairo_t* cr, int w, int h, App app, Store store);
void paintStoreBadge(cairo_t* cr, int w, int h, App app, Store store);
void paintLogo(cairo_t* cr, int w, int h);
void paintReportFrame(cairo_t* cr, int w, int h);
void paintReportHeader(cairo_t* cr, int w, int h);

} // namespace art
