// The sizes the screens' layouts need, checked on the pictures themselves.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "art/Art.h"

namespace {

const art::PictureSpec& spec(const std::string& name)
{
    for (const art::PictureSpec& s : art::pictureTable()) {
        if (s.name == name) {
            return s;
        }
    }
    throw std::runtime_error("no picture " + name);
}
int W(const std::string& name) { return spec(name).width; }
int H(const std::string& name) { return spec(name).height; }

int alphaAt(const std::string& name, int x, int y)
{
    return static_cast<int>(art::picture(name)->pixels().getPixel(x, y) >> 24);
}

// The box of the pixels that are more than faintly visible.
struct Ink {
    int left, top, right, bottom;  // right and bottom exclusive
};
Ink inkBox(const std::string& name)
{
    const platform::PixelBuffer& px = art::picture(name)->pixels();
    Ink b{px.width(), px.height(), 0, 0};
    for (int y = 0; y < px.height(); ++y) {
        for (int x = 0; x < px.width(); ++x) {
            if ((px.getPixel(x, y) >> 24) > 16) {
                b.left = std::min(b.left, x);
                b.top = std::min(b.top, y);
                b.right = std::max(b.right, x + 1);
                b.bottom = std::max(b.bottom, y + 1);
            }
        }
    }
    return b;
}

void expectSameSize(const std::vector<std::string>& names)
{
    for (const std::string& n : names) {
        EXPECT_EQ(W(n), W(names.front())) << n;
        EXPECT_EQ(H(n), H(names.front())) << n;
    }
}

std::vector<std::string> withSuffixes(const std::string& base, const std::vector<std::string>& suffixes)
{
    std::vector<std::string> out;
    for (const std::string& s : suffixes) {
        out.push_back(base + s);
    }
    return out;
}

} // namespace

TEST(PictureSizes, BackgroundsFillTheBandsAroundTheDesignSpace)
{
    for (const char* n : {"ImgBg", "ImgTaskBg", "ImgInfoBg", "ImgReportBg", "ImgBoardBlank"}) {
        EXPECT_EQ(W(n), 1480) << n;
        EXPECT_EQ(H(n), 1000) << n;
    }
}

TEST(PictureSizes, TheLongestTaskLineFitsTheDesignWidthInEveryVariant)
{
    const std::vector<std::string> glyphs = {"Img0", "Img1", "Img2", "Img3", "Img4", "Img5", "Img6", "Img7",
                                             "Img8", "Img9", "ImgQuestion", "ImgPlus", "ImgMinus", "ImgMultiply",
                                             "ImgDivide", "ImgMultiplyEN", "ImgDivideEN", "ImgEquals"};
    int digit = 0, sign = 0;
    for (const std::string& g : glyphs) {
        EXPECT_EQ(H(g), H("Img0")) << g;
        int& widest = (g.size() == 4 || g == "ImgQuestion") ? digit : sign;
        widest = std::max(widest, W(g));
    }
    // Three-digit numbers in every place: the widest line any task of numbers up to 100 can give.
    const int number = 3 * digit;
    const int left = 30;
    // Result asked: the whole line from the left margin, the answer after the equals sign.
    EXPECT_LE(left + number + sign + number + sign + number, 1280);
    // Second operand asked: the pushed group's home lies below its maximum, and the line fits.
    const int home1 = left + number + sign + 300;
    EXPECT_LE(home1, 1280 - sign - number);
    // First operand asked: the group stands at 380 and ends inside; a three-digit reading fits the
    // 350 units before it.
    EXPECT_LE(380 + sign + number + sign + number, 1280);
    EXPECT_LE(number, 350);
    // Signs are centred in the common height (the digits' middle line).
    for (const char* s : {"ImgPlus", "ImgMinus", "ImgEquals", "ImgMultiplyEN"}) {
        const Ink ink = inkBox(s);
        EXPECT_NEAR((ink.top + ink.bottom) / 2.0, H(s) / 2.0, 3) << s;
        EXPECT_NEAR((ink.left + ink.right) / 2.0, W(s) / 2.0, 3) << s;
    }
}

TEST(PictureSizes, TwentyFourProgressMarkersFitBetweenTheBackButtonAndTheRightEdge)
{
    expectSameSize({"ImgProgressGrey", "ImgProgressGreen", "ImgProgressRed"});
    const int m = W("ImgProgressGrey");
    EXPECT_LE(m, 32);
    EXPECT_LE(24 * m + 23 * 15, 1280 - 154);
    // The back button's visible part ends left of the bar's start.
    EXPECT_LT(inkBox("ImgBtnBack").right - 100, 154);
}

TEST(PictureSizes, OverhangingButtonsDrawNothingBeyondTheVisibleEdges)
{
    // Top-left anchor: 100 units beyond the left and top edges.
    for (const char* n : {"ImgBtnBack", "ImgBtnBackH"}) {
        const Ink ink = inkBox(n);
        EXPECT_GE(ink.left, 100) << n;
        EXPECT_GE(ink.top, 100) << n;
    }
    // Bottom corners: 100 (left) or 95 (right) and 95 (bottom) units beyond the edges. The plain set
    // has clear at the bottom right; the set ending in 2 is its mirror image.
    const std::vector<std::string> looks = {"", "H", "Disabled"};
    for (const std::string action : {"Clear", "Recognize", "Accept"}) {
        for (const std::string& look : looks) {
            const std::string plain = "ImgBtn" + action + look;
            const std::string second = plain + "2";
            const bool plainRight = action == "Clear";
            const std::string& leftOne = plainRight ? second : plain;
            const std::string& rightOne = plainRight ? plain : second;
            EXPECT_EQ(W(leftOne), W(rightOne));
            EXPECT_EQ(H(leftOne), H(rightOne));
            const Ink l = inkBox(leftOne);
            const Ink r = inkBox(rightOne);
            EXPECT_GE(l.left, 100) << leftOne;
            EXPECT_LE(l.bottom, H(leftOne) - 95) << leftOne;
            EXPECT_LE(r.right, W(rightOne) - 95) << rightOne;
            EXPECT_LE(r.bottom, H(rightOne) - 95) << rightOne;
            // Mirror images on the screen: the same gap to the side and bottom edges.
            EXPECT_EQ(l.left - 100, W(rightOne) - 95 - r.right) << action << look;
            EXPECT_EQ(H(leftOne) - 95 - l.bottom, H(rightOne) - 95 - r.bottom) << action << look;
            EXPECT_EQ(l.right - l.left, r.right - r.left) << action << look;
        }
    }
    // Every button and its disabled image are the same size (one place on the screen).
    expectSameSize({"ImgBtnClear", "ImgBtnClearH", "ImgBtnClearDisabled", "ImgBtnRecognize", "ImgBtnAcceptDisabled2"});
}

TEST(PictureSizes, ButtonGroupsShareOneSize)
{
    std::vector<std::string> taskTypes = {"ImgBtnPlus1", "ImgBtnPlus1H", "ImgBtnPlus2", "ImgBtnPlus2H", "ImgBtnPlus3",
                                          "ImgBtnMinus1", "ImgBtnMinus2", "ImgBtnMinus3", "ImgBtnMinus3H"};
    for (const std::string en : {"", "_EN"}) {
        for (const char* n : {"ImgBtnMultiply1", "ImgBtnMultiply2", "ImgBtnMultiply2H", "ImgBtnMultiply3",
                              "ImgBtnDivide1", "ImgBtnDivide2", "ImgBtnDivide3", "ImgBtnDivide3H"}) {
            taskTypes.push_back(n + en);
        }
    }
    EXPECT_EQ(taskTypes.size(), 25u);
    expectSameSize(taskTypes);

    std::vector<std::string> tabs;
    for (const char* mode : {"Plus", "Minus", "Multiply", "Divide"}) {
        for (const std::string v : {"Mode", "ModeH"}) {
            tabs.push_back(std::string("ImgBtn") + mode + v);
        }
    }
    for (const char* n : {"ImgBtnMultiplyMode_EN", "ImgBtnMultiplyModeH_EN", "ImgBtnDivideMode_EN", "ImgBtnDivideModeH_EN"}) {
        tabs.push_back(n);
    }
    EXPECT_EQ(tabs.size(), 12u);
    expectSameSize(tabs);

    expectSameSize({"ImgBtnTaskViewButtonLayout1", "ImgBtnTaskViewButtonLayout2", "ImgBtnTaskViewMathEU",
                    "ImgBtnTaskViewMathUS"});
    expectSameSize(withSuffixes("ImgBtnReset", {"", "H", "Disabled"}));
    expectSameSize(withSuffixes("ImgBtnReport", {"", "H", "Disabled"}));
    expectSameSize(withSuffixes("ImgBtnScroll", {"Up", "UpH", "Down", "DownH"}));
    expectSameSize({"ImgBtnInfo", "ImgBtnInfoH"});
}

TEST(PictureSizes, MainScreenRowsAndTabsFitTheirPlaces)
{
    // Three rows from y 180 with gaps of 15, the tabs 20 below: inside the design height.
    const int rowsBottom = 180 + 3 * H("ImgBtnPlus1") + 2 * 15;
    EXPECT_LE(rowsBottom + 20 + H("ImgBtnPlusMode"), 800);
    // Four tabs from x 10 with gaps of 30 end left of the tree's leftmost part (x 875).
    EXPECT_LE(10 + 4 * W("ImgBtnPlusMode") + 3 * 30, 875);
    // The star row (15 right of a button, stars scaled 0.8, 0.85, 0.9 with gaps of 8) ends before
    // the right edge.
    const double stars = W("ImgStar") * (0.8 + 0.85 + 0.9) + 16;
    EXPECT_LE(10 + W("ImgBtnPlus1") + 15 + stars, 1280 - 150);
}

TEST(PictureSizes, InfoScreenLinksAndButtonsFitTheirRows)
{
    std::vector<std::string> links;
    for (const art::PictureSpec& s : art::pictureTable()) {
        if (s.name.rfind("ImgBtnLinkApp", 0) == 0) {
            links.push_back(s.name);
        }
    }
    EXPECT_EQ(links.size(), 18u);
    expectSameSize(links);
    const int w = W("ImgBtnLinkAppZorvel100_Google");
    // Link 1 at x 60 and link 3 ending 60 left of the centre line must not overlap.
    EXPECT_LE(60 + w, 640 - w - 60);
    // The links' row at 210 ends above the buttons' row at 520; that row ends above the next at 660.
    EXPECT_LE(210 + H(links.front()), 520);
    EXPECT_LE(520 + H("ImgBtnReport"), 660);
    EXPECT_LE(520 + H("ImgBtnTaskViewButtonLayout1"), 660);
    EXPECT_LE(660 + H("ImgBtnReset"), 800);
    EXPECT_LE(660 + H("ImgBtnTaskViewMathUS"), 800);
    // The logo at y 20 ends above the links.
    EXPECT_LE(20 + H("ImgLogo"), 210);
    expectSameSize({"ImgBtnBadgePondrel_Google", "ImgBtnBadgePondrel_Amazon", "ImgBtnBadgeAppZorvel100_Google",
                    "ImgBtnBadgeAppZorvel100_Amazon"});
}

TEST(PictureSizes, ReportFrameHasAWindowOverTheRowsAndRoomForTheModeColumn)
{
    const int fw = W("ImgFrame");
    const int fh = H("ImgFrame");
    EXPECT_EQ(fh, 630);
    EXPECT_EQ(fh - 130, 500);  // the scroll bound of the rows
    // Transparent over the rows' clip window (from (40, 90), frame width - 60 by frame height - 130),
    // but for a thin rim, and opaque around it.
    // The first column starts at the clip's left edge: the window reaches a few units further left.
    for (int y = 100; y < 90 + fh - 130 - 10; y += 7) {
        for (int x = 36; x < 40 + fw - 60 - 10; x += 7) {
            ASSERT_EQ(alphaAt("ImgFrame", x, y), 0) << x << "," << y;
        }
    }
    EXPECT_EQ(alphaAt("ImgFrame", 20, fh / 2), 255);
    EXPECT_EQ(alphaAt("ImgFrame", fw / 2, 40), 255);
    EXPECT_EQ(alphaAt("ImgFrame", fw / 2, fh - 25), 255);
    // The header at (frame x + 325, 42) ends above the rows at frame y + 90.
    EXPECT_LE(42 + H("ImgReportHeader"), 10 + 90);
    // Frame centred, scroll buttons 40 right of it: both and the mode column stay inside the width.
    const int frameX = 640 - fw / 2;
    const int scrollX = frameX + fw + 40;
    EXPECT_LE(scrollX + W("ImgBtnScrollUp"), 1280);
    EXPECT_LE(scrollX + W("ImgBtnScrollUp") / 2 + W("ImgBtnPlusMode") / 2, 1280);
    // Four mode buttons stacked on the frame's middle with gaps of 6 stay between the scroll buttons.
    const int h = H("ImgBtnPlusMode");
    const double top = 10 + fh / 2.0 - 2 * h - 9;
    EXPECT_GE(top, 10 + H("ImgBtnScrollUp"));
    EXPECT_LE(top + 4 * h + 18, 10 + fh - H("ImgBtnScrollDown"));
}

TEST(PictureSizes, SparklePointsLieOnTheTipsOfTheScaledStars)
{
    // The star row's layout: scales 0.8, 0.85, 0.9, gaps of 8, stars 1 and 2 centred on star 3's
    // height. A sparkle's centre (its top-left corner at a point) must fall on its star's picture.
    const double sw = W("ImgStar");
    const double sh = H("ImgStar");
    const double scale[3] = {0.8, 0.85, 0.9};
    const double sx[3] = {0, sw * 0.8 + 8, sw * 0.8 + 8 + sw * 0.85 + 8};
    double sy[3];
    for (int i = 0; i < 3; ++i) {
        sy[i] = (sh * 0.9 - sh * scale[i]) / 2;
    }
    const int points[3][5][2] = {{{-27, -50}, {15, -24}, {0, 23}, {-48, 25}, {-63, -21}},
                                 {{78, -52}, {125, -24}, {108, 25}, {56, 27}, {38, -22}},
                                 {{188, -54}, {233, -26}, {218, 28}, {166, 28}, {149, -21}}};
    const platform::PixelBuffer& star = art::picture("ImgStar")->pixels();
    for (int s = 0; s < 3; ++s) {
        for (int p = 0; p < 5; ++p) {
            const double cx = points[s][p][0] + W("ImgSparkle") / 2.0;
            const double cy = points[s][p][1] + H("ImgSparkle") / 2.0;
            const int px = static_cast<int>((cx - sx[s]) / scale[s]);
            const int py = static_cast<int>((cy - sy[s]) / scale[s]);
            // On the star, within a few units of an opaque pixel.
            bool onStar = false;
            for (int dy = -10; dy <= 10 && !onStar; ++dy) {
                for (int dx = -10; dx <= 10 && !onStar; ++dx) {
                    onStar = (star.getPixel(px + dx, py + dy) >> 24) > 200;
                }
            }
            EXPECT_TRUE(onStar) << "star " << s + 1 << " point " << p << " at " << px << "," << py;
        }
    }
}

TEST(PictureSizes, SunAndCloudsStayAboveTheFirstButtonRowAtTheirStartPlaces)
{
    // Start places with no bands; the first row of task-type buttons begins at y 180.
    EXPECT_LE(-60 + H("ImgSun"), 180);
    EXPECT_LE(20 + H("ImgCloud1"), 180);
    EXPECT_LE(70 + H("ImgCloud2"), 180);
    EXPECT_LE(5 + H("ImgCloud3Small"), 180);
    EXPECT_LE(50 + H("ImgCloud4Small"), 180);
    // A cloud re-enters with its top up to 70 below the top edge.
    for (const char* c : {"ImgCloud1", "ImgCloud2", "ImgCloud3Small", "ImgCloud4Small"}) {
        EXPECT_LE(70 + H(c), 180) << c;
    }
    // The sun and the leaves turn about their centres: nothing lies outside the inscribed circle,
    // so a turned picture covers no more than an unturned one.
    for (const char* n : {"ImgSun", "ImgTreeLeavesT", "ImgTreeLeavesLT", "ImgTreeLeavesL", "ImgTreeLeavesR"}) {
        const platform::PixelBuffer& px = art::picture(n)->pixels();
        const double r = std::min(px.width(), px.height()) / 2.0;
        for (int y = 0; y < px.height(); ++y) {
            for (int x = 0; x < px.width(); ++x) {
                if (std::hypot(x + 0.5 - px.width() / 2.0, y + 0.5 - px.height() / 2.0) > r + 0.5) {
                    ASSERT_EQ(px.getPixel(x, y) >> 24, 0u) << n << " " << x << "," << y;
                }
            }
        }
    }
}
