// The game's task element: glyph rows for numbers and codes, the wrong-answer style, the notation
// read when a glyph is made, and codes that have no picture.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ZorvelTaskFixture.h"

namespace {

using Names = std::vector<std::string>;

class ZV_OperandTest : public ZorvelTaskFixture {
protected:
    std::shared_ptr<ZV_Operand> element = std::make_shared<ZV_Operand>(*engine);

    // The glyphs shown, left to right; checks on the way that they stand edge to edge from x 0 on
    // one top line, smoothed, and that the element's width is the sum of theirs.
    Names glyphs() const
    {
        double x = 0;
        for (const auto& child : element->children()) {
            auto bitmap = std::dynamic_pointer_cast<platform::Bitmap>(child);
            EXPECT_TRUE(bitmap);
            if (!bitmap)
                continue;
            EXPECT_DOUBLE_EQ(bitmap->x, x);
            EXPECT_DOUBLE_EQ(bitmap->y, 0);
            EXPECT_TRUE(bitmap->smoothing);
            x += bitmap->width();
        }
        EXPECT_DOUBLE_EQ(element->width(), x);
        return glyphNames(*element);
    }
};

} // namespace

TEST_F(ZV_OperandTest, NumbersAndCodesShowTheirGlyphs)
{
    const Names before{"Img5"};
    struct Case {
        const char* what;
        std::vector<int> parts;  // one part: setIntValue2; more: setValue2 (missing parts -1)
        bool isCorrect;
        Names shown;
    };
    const Case cases[] = {
        {"0", {0}, true, {"Img0"}},
        {"7 wrong", {7}, false, {"Img7W"}},
        {"40", {40}, true, {"Img4", "Img0"}},
        {"305 wrong", {305}, false, {"Img3W", "Img0W", "Img5W"}},
        {"999999", {999999}, true, {"Img9", "Img9", "Img9", "Img9", "Img9", "Img9"}},
        {"1000000 leaves the element", {1000000}, true, before},
        {"-3 shows nothing", {-3}, true, {}},
        {"4 unsure, wrong", {4, 10}, false, {"Img4W", "ImgQuestion"}},
        {"a refusal", {10, -1}, false, {"ImgQuestion"}},
        {"1, -1, 3 close up", {1, -1, 3}, true, {"Img1", "Img3"}},
        {"signs", {11, 12, 15}, true, {"ImgPlus", "ImgMinus", "ImgEquals"}},
        {"wrong digits given as codes", {20, 29}, true, {"Img0W", "Img9W"}},
        // Codes without a picture draw nothing, and nothing is looked up outside the table.
        {"-1 first", {-1, 4}, true, {"Img4"}},
        {"16 to 19 first", {16, 17, 18, 19}, true, {}},
        {"30 and beyond", {30, 99, 2}, true, {"Img2"}},
        {"signs in the wrong style", {11, 3, 15}, false, {"Img3W"}},
        {"a negative code", {-7, -20, 1}, true, {"Img1"}},
        {"negative codes in the wrong style", {-15, -20, 3}, false, {"Img3W"}},
        {"wrong-style codes in the wrong style", {25, 2147483647, 4}, false, {"Img4W"}},
    };
    for (const Case& c : cases) {
        element->setIntValue2(5);
        std::vector<int> p = c.parts;
        if (p.size() == 1) {
            element->setIntValue2(p[0], c.isCorrect);
        } else {
            p.resize(6, -1);
            element->setValue2(p[0], p[1], p[2], p[3], p[4], p[5], c.isCorrect);
        }
        EXPECT_EQ(glyphs(), c.shown) << c.what;
    }
}

TEST_F(ZV_OperandTest, MultiplyAndDivideFollowTheGameNotationWhenDrawn)
{
    engine->mMathLocalization = ZV_GameEngine::LOCALIZATION_US;
    element->setValue2(ZV_Operand::MULTIPLY, ZV_Operand::DIVIDE);
    EXPECT_EQ(glyphs(), (Names{"ImgMultiplyEN", "ImgDivideEN"}));
    engine->mMathLocalization = ZV_GameEngine::LOCALIZATION_EU;
    EXPECT_EQ(glyphs(), (Names{"ImgMultiplyEN", "ImgDivideEN"}));  // drawn before: left alone
    element->setValue2(ZV_Operand::MULTIPLY, ZV_Operand::DIVIDE);
    EXPECT_EQ(glyphs(), (Names{"ImgMultiply", "ImgDivide"}));
}

TEST_F(ZV_OperandTest, ClearEmptiesTheElementAndKeepsItsPlace)
{
    element->setIntValue2(42);
    element->x = 300;
    element->visible = false;
    ASSERT_GT(element->width(), 0);
    element->clear();
    EXPECT_EQ(element->numChildren(), 0);
    EXPECT_DOUBLE_EQ(element->width(), 0);
    EXPECT_DOUBLE_EQ(element->x, 300);
    EXPECT_FALSE(element->visible);
}
