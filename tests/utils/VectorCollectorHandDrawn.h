// Hand-drawn fours, fives, sixes, eights and nines, and a few glyphs that are no digit, as the
// drawing board records them (pointer paths every 20 to 25 pixels, turned into board strokes by
// the shared fixture helper). Used by the whole-recognizer tests and the reading benchmark.
#pragma once

#include <vector>

#include "support/StrokeFixtures.h"

namespace handdrawn {

// Fours, fives, sixes, eights and nines, several variants each.
inline const std::vector<fixtures::DigitFixture>& handDrawnDigits()
{
    using fixtures::arc;
    using fixtures::area;
    using fixtures::frames;
    using fixtures::path;
    static const std::vector<fixtures::DigitFixture> digits{
        // Fours: the open four with its stem as a second stroke, in one stroke begun at the foot
        // of the stem, with a closed top, and with a slanted stem.
        {"four two strokes", 4, area({frames({{385, 200}, {330, 370}, {475, 370}}, 20), frames({{440, 260}, {440, 480}}, 20)})},
        {"four one stroke", 4, area({frames({{440, 480}, {440, 200}, {330, 370}, {480, 370}}, 20)})},
        {"four closed top", 4, area({frames({{440, 200}, {340, 360}, {480, 360}}, 20), frames({{440, 200}, {440, 480}}, 20)})},
        {"four slanted stem", 4, area({frames({{380, 205}, {335, 360}, {470, 355}}, 20), frames({{445, 250}, {425, 480}}, 20)})},
        // Fives: stem and belly with the bar added afterwards, all in one stroke from the bar's
        // right end, and with the bar drawn first.
        {"five two strokes", 5,
         area({frames(path({{{372, 210}, {364, 325}}, arc(400, 385, 68, 62, 215, 485, 14)}), 20), frames({{372, 210}, {470, 208}}, 20)})},
        {"five one stroke", 5, area({frames(path({{{470, 210}, {372, 212}, {364, 325}}, arc(400, 385, 68, 62, 215, 485, 14)}), 20)})},
        {"five bar first", 5,
         area({frames({{365, 215}, {465, 212}}, 20), frames(path({{{368, 214}, {360, 320}}, arc(395, 380, 70, 65, 210, 470, 14)}), 20)})},
        // Sixes: a curved back into a loop, a long round back, and a straight back.
        {"six one stroke", 6, area({frames(path({{{455, 205}, {400, 240}, {360, 310}}, arc(405, 400, 55, 60, 180, 540, 16)}), 20)})},
        {"six round back", 6, area({frames(path({arc(470, 330, 110, 130, 250, 180, 5), arc(410, 400, 50, 55, 180, 545, 16)}), 20)})},
        {"six straight back", 6, area({frames(path({{{440, 200}, {370, 330}}, arc(410, 400, 45, 55, 200, 560, 16)}), 20)})},
        // Eights: one crossing stroke, two stacked circles, and a small top loop.
        {"eight one stroke", 8,
         area({frames(path({arc(400, 280, 50, 50, -30, -270, 10), arc(400, 390, 60, 60, 270, 630, 16), arc(400, 280, 50, 50, 90, -30, 6)}), 20)})},
        {"eight two circles", 8, area({frames(arc(400, 280, 50, 50, -90, 270, 14), 20), frames(arc(400, 390, 60, 58, -90, 270, 16), 20)})},
        {"eight small top", 8,
         area({frames(path({arc(400, 285, 40, 45, -20, -270, 10), arc(400, 395, 65, 60, 270, 630, 16), arc(400, 285, 40, 45, 90, -20, 6)}), 20)})},
        // Nines: loop and stem in one stroke, in two, with a curved tail, and with a square loop.
        {"nine one stroke", 9, area({frames(path({arc(400, 265, 55, 55, 0, -360, 16), {{455, 470}}}), 20)})},
        {"nine two strokes", 9, area({frames(arc(400, 265, 55, 55, 10, -350, 16), 20), frames({{455, 250}, {450, 470}}, 20)})},
        {"nine curved tail", 9,
         area({frames(path({arc(400, 265, 55, 55, 0, -360, 16), {{452, 400}}, arc(410, 420, 42, 50, 0, 120, 5)}), 20)})},
        {"nine square loop", 9, area({frames({{440, 210}, {345, 215}, {340, 320}, {440, 320}, {440, 210}, {440, 480}}, 20)})},
    };
    return digits;
}

// A four with a closed top in the stroke form of the mini-game's board (every pointer position
// once, no stamps between), drawn with few points: its curvature stays below the border at which
// the classifier for four asks whether it looks like a nine.
inline fixtures::Area closedTopFourFewPoints()
{
    return fixtures::areaOfStrokes({{440, 215, 350, 210, 335, 300, 380, 350, 440, 360},
                                    {440, 205, 440, 260, 441, 315, 446, 370, 446, 420, 440, 455, 434, 482}});
}

// The same closed top with a stem that wavers a little more: curved enough for the classifier
// for nine and still weakly enough for the four's nine-like path, so both accept it.
inline fixtures::Area nineAndFour()
{
    return fixtures::areaOfStrokes({{440, 215, 350, 210, 335, 300, 380, 350, 440, 360},
                                    {440, 205, 441, 255, 446, 305, 452, 360, 450, 415, 441, 452, 436, 467, 432, 482}});
}

// A dense scribble (more ink than any digit) and a loose zigzag that no classifier accepts.
inline fixtures::Area denseScribble()
{
    return fixtures::area({fixtures::frames({{330, 220}, {470, 260}, {340, 300}, {460, 250}, {350, 400}, {470, 330},
                                             {330, 470}, {460, 440}, {360, 230}, {440, 470}, {335, 350}, {465, 380}},
                                            20)});
}
inline fixtures::Area zigzag()
{
    return fixtures::area({fixtures::frames({{330, 250}, {470, 230}, {340, 330}, {460, 310}, {350, 420}, {470, 400}}, 20)});
}

// A tap: the pointer goes down and up at one place.
inline fixtures::Area tap() { return fixtures::area({{{400, 300}}}); }

} // namespace handdrawn
