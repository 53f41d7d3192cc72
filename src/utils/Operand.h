#pragma once
// One element of the task screen's equation: a number, an operator, the equals sign or a reading
// with question marks, shown as a row of glyph images; it can strike itself out.
#include <memory>

#include "platform/Container.h"
#include "platform/Shape.h"
#include "utils/RecognitionResult.h"

class TrainerHost;

class Operand : public platform::Container {
public:
    // Glyph codes beyond the digits 0 to 9.
    // The question mark stands for an unsure digit, so a reading's slots are glyph codes as they are.
    static constexpr int QUESTION = UNSURE_DIGIT;
    static constexpr int PLUS = 11;
    static constexpr int MINUS = 12;
    static constexpr int MULTIPLY = 13;
    static constexpr int DIVIDE = 14;
    static constexpr int EQUALS = 15;
    // No glyph, in the optional arguments of setValue.
    static constexpr int NONE = -1;

    // An empty element; the application object gives the notation of multiplication and division.
    explicit Operand(TrainerHost& app);

    // Shows the decimal digits of value (splitDigits), most significant first; a value of
    // DIGIT_LIMIT or more leaves the element unchanged, a negative value shows nothing.
    void setIntValue(int value);
    // Shows the glyphs of the codes left to right; later parts that are NONE are skipped, and a
    // code with no picture draws nothing. A strike-through leaves the screen (its drawing stays
    // until clear).
    void setValue(int part1, int part2 = NONE, int part3 = NONE, int part4 = NONE, int part5 = NONE, int part6 = NONE);
    // Erases the strike-through and removes every glyph.
    void clear();
    // Strikes the element out with a red line rising from below left to above right.
    void cross();

    // The application object, for the notation.
    TrainerHost& mApp;
    // The drawing layer of the strike-through, on top of the glyphs after cross.
    std::shared_ptr<platform::Shape> mMiniBoard;

private:
    void addGlyph(int code);
};
