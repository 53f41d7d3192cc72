#pragma once
// One digit area of strokes and the box around them, as the trainer's area manager groups them and
// as the game's board sends them to the recognition worker. Header only: with RecognitionResult.h
// and RecognitionMessages.h it is the reading's protocol, which the worker module shares with the
// game without linking anything of the trainer.
#include <vector>

#include "utils/VectorCollectorTypes.h"

// One digit area: its strokes and the box around them, in board pixels. When an area travels as a
// list (the game's worker messages) its slots come in the order of the constants below.
struct RecognitionArea {
    // Slot order of an area sent as a list.
    static constexpr unsigned AREA_VECTORS = 0;
    static constexpr unsigned AREA_TOP_LEFT_X = 1;
    static constexpr unsigned AREA_TOP_LEFT_Y = 2;
    static constexpr unsigned AREA_BOTTOM_RIGHT_X = 3;
    static constexpr unsigned AREA_BOTTOM_RIGHT_Y = 4;
    // The margin by which a game area's box reaches beyond its strokes on every side, in board
    // pixels: the game's writing areas add it, the worker takes it off again before reading (the
    // trainer's boxes are tight).
    static constexpr double GAME_AREA_PADDING = 12;

    // The area's strokes in the order they were added.
    std::vector<Stroke> vectors;
    // Left, top, right and bottom edges of the box.
    double topLeftX = BOX_START_MIN;
    double topLeftY = BOX_START_MIN;
    double bottomRightX = 0;
    double bottomRightY = 0;
};
