#pragma once
// What the recognizer's callers share with it without its whole header: the stroke it reads, the
// start of an empty box and the code of a digit it could not read. The reading's protocol (areas,
// readings, the worker's messages) is built on these.
#include <vector>

// One pen stroke: a flat list x0, y0, x1, y1, ... in board pixels.
using Stroke = std::vector<double>;

// An empty box's left and top edges start beyond any board coordinate, so that the first point
// sets them; its right and bottom edges start at 0.
inline constexpr double BOX_START_MIN = 9999;

// A digit the recognizer could not read: its output for such an area, the digit slot's code of a
// reading, and the glyph code of the question mark that shows it.
inline constexpr int UNSURE_DIGIT = 10;
