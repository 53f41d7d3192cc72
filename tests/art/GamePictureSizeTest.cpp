// The sizes and looks that the game's layout and physics need, checked on the game's pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "art/Art.h"

namespace {

platform::PicturePtr pic(const std::string& name)
{
    platform::PicturePtr p = art::gamePicture(name);
    if (!p) {
        throw std::runtime_error("no game picture " + name);
    }
    return p;
}
int W(const std::string& name) { return pic(name)->width(); }
int H(const std::string& name) { return pic(name)->height(); }
uint32_t pixel(const std::string& name, int x, int y) { return pic(name)->pixels().getPixel(x, y); }
int alpha(uint32_t p) { return static_cast<int>(p >> 24); }

// The box of the pixels that are more than faintly visible (right and bottom exclusive).
struct Ink {
    int left, top, right, bottom;
};
Ink inkBox(const std::string& name)
{
    const platform::PixelBuffer& px = pic(name)->pixels();
    Ink b{px.width(), px.height(), 0, 0};
    for (int y = 0; y < px.height(); ++y) {
        for (int x = 0; x < px.width(); ++x) {
            if (alpha(px.getPixel(x, y)) > 16) {
                b.left = std::min(b.left, x);
                b.top = std::min(b.top, y);
                b.right = std::max(b.right, x + 1);
                b.bottom = std::max(b.bottom, y + 1);
            }
        }
    }
    return b;
}

// Mean colour of the clearly visible pixels.
struct Mean {
    double r, g, b;
};
Mean meanColour(const std::string& name)
{
    const platform::PixelBuffer& px = pic(name)->pixels();
    double r = 0, g = 0, b = 0, n = 0;
    for (int i = 0; i < px.width() * px.height(); ++i) {
        const uint32_t p = px.data()[i];
        if (alpha(p) > 200) {
            r += (p >> 16) & 0xFF;
            g += (p >> 8) & 0xFF;
            b += p & 0xFF;
            ++n;
        }
    }
    return {r / n, g / n, b / n};
}

} // namespace

TEST(GamePictureSizes, PicturesThatFollowPhysicsBodiesHaveTheBodiesSizes)
{
    struct Case {
        const char* name;
        int w, h;
    };
    const Case cases[] = {{"ImgPhysicsBrick110x12", 110, 12}, {"ImgPhysicsWheel20", 20, 20}, {"ImgTarget", 54, 54}};
    for (const Case& c : cases) {
        EXPECT_EQ(W(c.name), c.w) << c.name;
        EXPECT_EQ(H(c.name), c.h) << c.name;
    }
    for (int level = 1; level <= 10; ++level) {
        const std::string n = "ImgDefence" + std::to_string(level);
        EXPECT_EQ(W(n), 12) << n;
        EXPECT_EQ(H(n), 10 * level) << n;
    }
    // The wheel is round: its corners stay clear, so a turning wheel keeps its outline.
    for (const auto& [x, y] : {std::pair{0, 0}, {19, 0}, {0, 19}, {19, 19}}) {
        EXPECT_LT(alpha(pixel("ImgPhysicsWheel20", x, y)), 40) << x << "," << y;
    }
}

TEST(GamePictureSizes, BirdsFitTheirBodyCircleAndTheDotsAreSmaller)
{
    for (const char* n : {"Bird", "BirdInSling"}) {
        EXPECT_LE(W(n), 18) << n;
        EXPECT_LE(H(n), 18) << n;
        // Everything visible lies within the radius of 9 about the picture's centre, the body's.
        const platform::PixelBuffer& px = pic(n)->pixels();
        for (int y = 0; y < px.height(); ++y) {
            for (int x = 0; x < px.width(); ++x) {
                const double dx = x + 0.5 - px.width() / 2.0, dy = y + 0.5 - px.height() / 2.0;
                if (std::hypot(dx, dy) > 9.5) {
                    EXPECT_LT(alpha(px.getPixel(x, y)), 100) << n << " at " << x << "," << y;
                }
            }
        }
        // The sling's bird is also its press area: it is no sliver.
        const Ink ink = inkBox(n);
        EXPECT_GE(ink.right - ink.left, 15) << n;
        EXPECT_GE(ink.bottom - ink.top, 13) << n;
    }
    EXPECT_LT(W("BirdTrjectory"), W("Bird"));
    EXPECT_LT(H("BirdTrjectory"), H("Bird"));
}

TEST(GamePictureSizes, TheSplitButtonEndsBelowTheBoard)
{
    // Its top-left corner is (160 - w / 2, 650 - h - 30): the board takes the pointer above y 500.
    EXPECT_LE(H("ImgBtn_SplitBird"), 120);
    EXPECT_GE(650 - H("ImgBtn_SplitBird") - 30, 500);
    EXPECT_GE(160 - W("ImgBtn_SplitBird") / 2.0, 0);
}

TEST(GamePictureSizes, TheBackButtonOverhangsTheTopLeftCornerAsTheTrainersDoes)
{
    for (const char* n : {"ImgBtnBack", "ImgBtnBackH"}) {
        EXPECT_EQ(W(n), art::picture(n)->width()) << n;
        EXPECT_EQ(H(n), art::picture(n)->height()) << n;
        const Ink ink = inkBox(n);
        EXPECT_GE(ink.left, 100) << n;
        EXPECT_GE(ink.top, 100) << n;
    }
}

TEST(GamePictureSizes, PanelsHoldTheirStarsAndTheRestartButtonWithinTheDesignWidth)
{
    for (const char* panel : {"ImgYouWonPanel", "ImgYouLostPanel"}) {
        EXPECT_LE(W(panel), 1280) << panel;
        EXPECT_GT(H(panel), 160 + H("ImgBtn_Restart")) << panel;
        EXPECT_LE(W("ImgBtn_Restart"), W(panel));
        // Panels stand at y 200: the whole panel is on the screen.
        EXPECT_LE(200 + H(panel), 800) << panel;
    }
    for (const char* stars : {"ImgYouWonStars1", "ImgYouWonStars2", "ImgYouWonStars3"}) {
        EXPECT_LE(W(stars), W("ImgYouWonPanel")) << stars;
        EXPECT_LE(H(stars), 160) << stars;
    }
    EXPECT_EQ(W("ImgBtn_Restart"), W("ImgBtn_Restart_H"));
    EXPECT_EQ(H("ImgBtn_Restart"), H("ImgBtn_Restart_H"));
}

TEST(GamePictureSizes, StartSlotsWithTheirStripsFitTheMainScreensRows)
{
    // Rows of task-type buttons are 130 high with gaps of 15; a strip overlaps its slot by 4.
    for (const char* n : {"ImgBtn_1_H", "ImgBtn_Disabled"}) {
        EXPECT_EQ(W(n), W("ImgBtn_1")) << n;
        EXPECT_EQ(H(n), H("ImgBtn_1")) << n;
    }
    for (int s = 0; s <= 3; ++s) {
        const std::string strip = "ImgStars_" + std::to_string(s);
        EXPECT_EQ(W(strip), W("ImgStars_0")) << strip;
        EXPECT_EQ(H(strip), H("ImgStars_0")) << strip;
        EXPECT_LE(W(strip), W("ImgBtn_1")) << strip;
    }
    EXPECT_LE(H("ImgBtn_1") - 4 + H("ImgStars_0"), 145);
    // The slot, and the disabled images 14 further left, stay clear of the star rows (which end
    // by x 700 on every row).
    EXPECT_GE(1280 - 20 - W("ImgBtn_1") - 14, 700);
}

TEST(GamePictureSizes, TheLongestTaskLineOfEitherLevelFitsTheDesignWidth)
{
    std::vector<std::string> glyphs = {"ImgQuestion", "ImgPlus", "ImgMinus", "ImgEquals", "ImgMultiply",
                                       "ImgDivide",   "ImgMultiplyEN", "ImgDivideEN"};
    for (int d = 0; d <= 9; ++d) {
        glyphs.push_back("Img" + std::to_string(d));
        glyphs.push_back("Img" + std::to_string(d) + "W");
    }
    int digit = 0, sign = 0;
    for (const std::string& g : glyphs) {
        EXPECT_EQ(H(g), H("Img0")) << g;
        (g.size() <= 5 || g == "ImgQuestion" ? digit : sign) = std::max(g.size() <= 5 || g == "ImgQuestion" ? digit : sign, W(g));
    }
    // The widest lines: the right operand asked (a gap of 300 after the operator) and the left one
    // asked (the movable part from x 550), with three-digit numbers and a three-digit result.
    EXPECT_LE(200 + 3 * digit + sign + 300 + sign + 3 * digit, 1280);
    EXPECT_LE(550 + sign + 3 * digit + sign + 3 * digit, 1280);
    // The line at y 150 ends above the board's lower edge at y 500.
    EXPECT_LE(150 + H("Img0"), 500);
}

TEST(GamePictureSizes, WrongAnswerDigitsAreRedAndTheOthersAreNot)
{
    for (int d = 0; d <= 9; ++d) {
        const Mean wrong = meanColour("Img" + std::to_string(d) + "W");
        const Mean right = meanColour("Img" + std::to_string(d));
        EXPECT_GT(wrong.r, wrong.g + 60) << d;
        EXPECT_GT(wrong.r, wrong.b + 60) << d;
        EXPECT_LT(std::fabs(right.r - right.b), 40) << d;
    }
}

TEST(GamePictureSizes, TheBackgroundShowsTheGroundAtY780AndTheBaseLeftOfTheLossLine)
{
    EXPECT_EQ(W("ImgBg"), 1480);
    EXPECT_EQ(H("ImgBg"), 1000);
    // The picture lies at (-100, -100): the ground's top edge is picture row 880, the loss line at
    // x 235 is picture column 335.
    const auto green = [](uint32_t p) {
        const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        return g > r + 40 && g > b + 40;
    };
    // The base is drawn in warm colours (wood, roof, fence) and dark outlines; sky and clouds are
    // neither.
    const auto baseColour = [](uint32_t p) {
        const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        return r > b + 20 || std::max({r, g, b}) < 120;
    };
    int edge = 0, above = 0;
    for (int x = 340; x < 1480; x += 10) {
        edge += green(pixel("ImgBg", x, 880)) && green(pixel("ImgBg", x, 884)) ? 1 : 0;
        above += green(pixel("ImgBg", x, 878)) && pixel("ImgBg", x, 878) == pixel("ImgBg", x, 880) ? 1 : 0;
    }
    EXPECT_EQ(edge, 114);
    EXPECT_EQ(above, 0);
    // Above the hills, right of the loss line there is only sky; left of it stands the base.
    int baseLeft = 0, baseRight = 0;
    for (int y = 640; y < 760; y += 5) {
        for (int x = 0; x < 1480; x += 5) {
            (x < 338 ? baseLeft : baseRight) += baseColour(pixel("ImgBg", x, y)) ? 1 : 0;
        }
    }
    EXPECT_GT(baseLeft, 200);
    EXPECT_EQ(baseRight, 0);
}
