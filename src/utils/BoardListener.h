#pragma once
// What the task screen's board tells the engine that runs the answer cycle on it: each stroke it
// hands to its area manager, and how far right the pen has reached in the stroke being drawn. The
// learning engine implements it; the board knows nothing more of the engine.
class BoardListener {
public:
    virtual ~BoardListener() = default;

    // A stroke was handed to the board's area manager.
    virtual void somethingWasPainted() = 0;
    // The largest x the pen reached in the current stroke, in board pixels, each time it grows.
    virtual void onBoardPaint(double x) = 0;

protected:
    BoardListener() = default;
    BoardListener(const BoardListener&) = default;
    BoardListener& operator=(const BoardListener&) = default;
};
