// The equation element: glyph rows for numbers and codes, the notation read when a glyph is made,
// and the strike-through.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "fakes/FakeTrainerHost.h"
#include "platform/Bitmap.h"
#include "support/HeadlessFixture.h"
#include "utils/Operand.h"

namespace {

// Checks the row of glyphs that stands for a number, an operator or a question mark, by reading
// back the element's child bitmaps. Tests set a value, then compare the picture names from
// glyphs(), which also verifies the layout on each call. The notation lives in the fake host, and
// changing it affects only values set afterwards. The strike-through is a separate child drawn on
// mMiniBoard: setting a value takes it off the element, while its drawing lasts until clear().
class OperandTest : public HeadlessFixture {
protected:
    std::shared_ptr<FakeTrainerHost> app = std::make_shared<FakeTrainerHost>();
    std::shared_ptr<Operand> element = std::make_shared<Operand>(*app);

    // The picture names of the glyphs shown, left to right; also checks that each glyph stands at
    // y 0 right after the ones before it, smoothed.
    std::vector<std::string> glyphs() const
    {
        std::vector<std::string> out;
        double x = 0;
        // The x expected for a glyph is the sum of the widths before it, so a gap left by a
        // skipped part fails here. Children that are no bitmap, such as the strike-through, are
        // passed over and take no width.
        for (const auto& child : element->children()) {
            auto bitmap = std::dynamic_pointer_cast<platform::Bitmap>(child);
            if (!bitmap) {
                continue;
            }
            EXPECT_DOUBLE_EQ(bitmap->x, x);
            EXPECT_DOUBLE_EQ(bitmap->y, 0);
            EXPECT_TRUE(bitmap->smoothing);
            x += bitmap->pixelWidth();
            out.push_back(bitmap->picture()->name());
        }
        return out;
    }
    // Relies on getChildIndex giving a negative number for an object that is not a child.
    bool crossShown() const { return element->getChildIndex(element->mMiniBoard.get()) >= 0; }
};

using Names = std::vector<std::string>;

} // namespace

TEST_F(OperandTest, IntegerValuesShowTheirDigitsWithoutLeadingZeros)
{
    struct Case {
        int value;
        Names shown;
    };
    const Case cases[] = {
        {0, {"Img0"}},
        {7, {"Img7"}},
        {907, {"Img9", "Img0", "Img7"}},
        {100, {"Img1", "Img0", "Img0"}},
        {999999, {"Img9", "Img9", "Img9", "Img9", "Img9", "Img9"}},
        {-5, {}},  // no glyph for a sign in front of a number: nothing shown
    };
    for (const Case& c : cases) {
        // A glyph is put in place first, so the empty row expected for -5 shows that the element
        // was emptied, not merely left alone.
        element->setValue(Operand::EQUALS);
        element->setIntValue(c.value);
        EXPECT_EQ(glyphs(), c.shown) << c.value;
    }
}

TEST_F(OperandTest, AMillionOrMoreLeavesTheElementUnchanged)
{
    // The 42 is what must remain. 1000000 is the first number with seven digits, one more than the
    // six parts setValue takes; the second value is the largest 32-bit int.
    element->setIntValue(42);
    element->setIntValue(1000000);
    EXPECT_EQ(glyphs(), (Names{"Img4", "Img2"}));
    element->setIntValue(2147483647);
    EXPECT_EQ(glyphs(), (Names{"Img4", "Img2"}));
}

TEST_F(OperandTest, CodesShowTheirGlyphsAndSkipNoneAndCodesWithoutAPicture)
{
    struct Case {
        std::vector<int> parts;
        Names shown;
    };
    // Parts without a picture leave no gap: in {3, 25, 7} the 7 stands directly after the 3, as
    // glyphs() checks.
    const Case cases[] = {
        {{10}, {"ImgQuestion"}},
        {{4, 10}, {"Img4", "ImgQuestion"}},
        {{4, 10, 2}, {"Img4", "ImgQuestion", "Img2"}},
        {{1, -1, 2, -1, -1, 3}, {"Img1", "Img2", "Img3"}},
        {{11}, {"ImgPlus"}},
        {{12}, {"ImgMinus"}},
        {{15}, {"ImgEquals"}},
        {{3, 25, 7}, {"Img3", "Img7"}},  // 25: the game's wrong-answer digit, not in this catalogue
        {{16}, {}},
        {{-1}, {}},
    };
    for (const Case& c : cases) {
        // Cases list only the parts they need; the rest of the six are filled with NONE, which
        // shows nothing.
        std::vector<int> p = c.parts;
        p.resize(6, Operand::NONE);
        element->setValue(p[0], p[1], p[2], p[3], p[4], p[5]);
        EXPECT_EQ(glyphs(), c.shown) << c.parts.size() << " parts, first " << c.parts[0];
    }
}

TEST_F(OperandTest, MultiplyAndDivideFollowTheNotationHeldWhenTheyAreSet)
{
    app->mMathLocalization = 1;
    element->setValue(Operand::MULTIPLY);
    EXPECT_EQ(glyphs(), Names{"ImgMultiplyEN"});
    // This second element is never set again, so it must still show the old notation after the
    // change.
    auto divide = std::make_shared<Operand>(*app);
    divide->setValue(Operand::DIVIDE);

    app->mMathLocalization = 2;
    // Set before the change: they keep their images until they are set again.
    EXPECT_EQ(glyphs(), Names{"ImgMultiplyEN"});
    // Read directly from its first child, because glyphs() looks only at the fixture's own
    // element.
    EXPECT_EQ(std::dynamic_pointer_cast<platform::Bitmap>(divide->getChildAt(0))->picture()->name(), "ImgDivideEN");
    element->setValue(Operand::MULTIPLY, Operand::DIVIDE);
    EXPECT_EQ(glyphs(), (Names{"ImgMultiply", "ImgDivide"}));
}

TEST_F(OperandTest, TheStrikeThroughRisesAcrossTheElementAndOverhangsBothSides)
{
    element->setValue(4, 2);  // two digits: 200 wide, 150 high
    // Measured before cross(), so the expected line is worked out from the digits alone. At 200 by
    // 150 it runs from (-40, 160) to (240, -10), rising to the right because y grows downwards.
    const double w = element->width();
    const double h = element->height();
    ASSERT_GT(w, 0);
    element->cross();
    ASSERT_TRUE(crossShown());
    // The last child is drawn on top, so the line covers the digits.
    EXPECT_EQ(element->getChildIndex(element->mMiniBoard.get()), element->numChildren() - 1);
    EXPECT_DOUBLE_EQ(element->mMiniBoard->alpha, 0.8);
    const auto& cmds = element->mMiniBoard->commands();
    // Asserted, because the checks below index both commands.
    ASSERT_EQ(cmds.size(), 2u);
    EXPECT_EQ(cmds[0].kind, platform::Shape::Command::MoveTo);
    EXPECT_DOUBLE_EQ(cmds[0].x, -40);
    EXPECT_DOUBLE_EQ(cmds[0].y, h + 10);
    EXPECT_EQ(cmds[1].kind, platform::Shape::Command::LineTo);
    EXPECT_DOUBLE_EQ(cmds[1].x, w + 40);
    EXPECT_DOUBLE_EQ(cmds[1].y, -10);
    EXPECT_DOUBLE_EQ(cmds[1].thickness, 19);
    EXPECT_EQ(cmds[1].lineRgb, 0xFF0000u);
    EXPECT_DOUBLE_EQ(cmds[1].lineAlpha, 1);
}

TEST_F(OperandTest, SettingAValueTakesTheStrikeThroughOffAndClearErasesIt)
{
    element->setIntValue(13);
    element->cross();
    // The new value removes the board from the children but does not erase it, so the two states
    // are checked separately.
    element->setIntValue(12);
    EXPECT_FALSE(crossShown());
    EXPECT_FALSE(element->mMiniBoard->commands().empty());  // the drawing stays until clear
    EXPECT_EQ(glyphs(), (Names{"Img1", "Img2"}));

    // Clearing must empty both the board's drawing and the row, which brings the width back to 0.
    element->clear();
    EXPECT_TRUE(element->mMiniBoard->commands().empty());
    EXPECT_EQ(element->numChildren(), 0);
    EXPECT_DOUBLE_EQ(element->width(), 0);
}
