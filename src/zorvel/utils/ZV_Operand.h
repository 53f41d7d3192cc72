#pragma once
// One element of the game's task line: a row of glyph images (digits, question mark, operator or
// equals sign) standing edge to edge from x 0; digits can be shown in the wrong-answer style.
#include "platform/Container.h"

class ZV_GameEngine;

class ZV_Operand : public platform::Container {
public:
    // Glyph codes beyond the digits 0 to 9; 20 to 29 are the digits in the wrong-answer style.
    static constexpr int QUESTION = 10;
    static constexpr int PLUS = 11;
    static constexpr int MINUS = 12;
    static constexpr int MULTIPLY = 13;
    static constexpr int DIVIDE = 14;
    static constexpr int EQUALS = 15;

    // An empty element; the engine gives the notation of multiplication and division.
    explicit ZV_Operand(ZV_GameEngine& gameEngine);

    // Shows the decimal digits of value, most significant first, in the wrong-answer style when
    // isCorrect is false. A value of 1,000,000 or more leaves the element as it is; a negative
    // value shows nothing (no glyph stands for a sign in front of a number).
    void setIntValue2(int value, bool isCorrect = true);
    // Shows up to six glyphs left to right: part1 always, later parts unless -1. With isCorrect
    // false every code but the question mark takes its wrong-answer form (code + 20). A code with
    // no picture draws nothing.
    void setValue2(int part1, int part2 = -1, int part3 = -1, int part4 = -1, int part5 = -1, int part6 = -1,
                   bool isCorrect = true);
    // Removes every glyph: the width becomes 0; position and visibility stay.
    void clear();

private:
    // One glyph at (x, y), smoothed, on top of the others; nothing for a code without a picture.
    void addBitmap(int value, double x, double y);

    ZV_GameEngine& mGameEngine;
};
