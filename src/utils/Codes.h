#pragma once
// Values the trainer and the game share, named once here so that no user needs a screen to reach
// them. The reading's codes live with RecognitionResult (utils/RecognitionResult.h).

// One animation tick in milliseconds: every timer of the screens, the star rows, the rotating
// scenery and the equation's transitions runs at 24 ticks a second.
inline constexpr double TICK_MS = 1000.0 / 24;

// The chance that the task generator takes a task the child got wrong before, tried for each
// unused entry of the task type's report list in turn.
inline constexpr double REPORT_PICK_CHANCE = 0.3;

// The pen pushes the part of the equation right of the missing element: once the pen's x passes
// the part's left edge plus PEN_LEAD_TRIGGER (board pixels against design units), the edge jumps to
// the pen's x minus PEN_LEAD.
inline constexpr double PEN_LEAD_TRIGGER = 70;
inline constexpr double PEN_LEAD = 60;

// An empty box's left and top edges start beyond any board coordinate, so that the first point
// sets them; its right and bottom edges start at 0.
inline constexpr double BOX_START_MIN = 9999;
// The largest x of a stroke starts left of any board coordinate, so that the first move sets it.
inline constexpr double STROKE_START_MAX_X = -1000;
