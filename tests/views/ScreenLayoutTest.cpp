// Screenshots of the main and task screens in the states a child sees, drawn by the software
// renderer and written under <build dir>/screenshots/ (test_*.png) for a look at full size; and the
// layout guards the pictures need on every screen shape: controls inside the visible screen and
// clear of one another.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/AppFixture.h"
#include "platform/sdl/Screenshot.h"
#include "utils/BoardDigitPaths.h"
#include "utils/Operand.h"
#include "utils/fakes/GameEngineProbe.h"

using platform::DisplayObject;
using platform::Rect;

namespace {

class ScreenLayoutTest : public AppFixture {
protected:
    // Saves the stage; the backgrounds fill bands of up to 100 units, so no edge is black then.
    void save(const std::string& name)
    {
        const bool bandsFilled = app->mXOffset / app->mScale <= 100 && app->mYOffset / app->mScale <= 100;
        const std::string folder = std::string(PONDREL_BINARY_DIR) + "/screenshots";
        std::filesystem::create_directories(folder);
        const platform::PixelBuffer pixels = platform::Screenshot::take(stage());
        ASSERT_TRUE(platform::Screenshot::savePng(pixels, folder + "/test_" + name + ".png")) << name;
        if (!bandsFilled)
            return;
        for (const auto& [x, y] : {std::pair{0, 0}, std::pair{pixels.width() - 1, pixels.height() - 1},
                                   std::pair{pixels.width() / 2, 0}, std::pair{0, pixels.height() / 2}})
            EXPECT_NE(pixels.getPixel(x, y) & 0xFFFFFF, 0u) << name << " is black at " << x << ", " << y;
    }
    // A control's shown rectangle in screen pixels.
    static Rect onScreen(const DisplayObject& o)
    {
        const Rect b = o.bounds();
        const platform::Point a = o.parent()->localToGlobal({b.x, b.y});
        const platform::Point c = o.parent()->localToGlobal({b.x + b.w, b.y + b.h});
        return {a.x, a.y, c.x - a.x, c.y - a.y};
    }
    // The part of a rectangle inside the screen.
    Rect visiblePart(const Rect& r)
    {
        const double x0 = std::max(r.x, 0.0);
        const double y0 = std::max(r.y, 0.0);
        const double x1 = std::min(r.right(), static_cast<double>(hp().screenWidth()));
        const double y1 = std::min(r.bottom(), static_cast<double>(hp().screenHeight()));
        return {x0, y0, std::max(0.0, x1 - x0), std::max(0.0, y1 - y0)};
    }
    static bool overlap(const Rect& a, const Rect& b)
    {
        return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
    }
    // Opens a task type from the main screen and lets the equation fade in.
    void openTask(platform::PushButton& button)
    {
        tapOn(button);
        mark();
        toTick(4 + 12);
    }
};

// The screenshots (a suite of their own, labelled as pictures in CTest).
class ScreenshotsForALook : public ScreenLayoutTest {};

} // namespace

TEST_F(ScreenshotsForALook, MainScreen)
{
    // Progress on the plus rows: one, two and three stars; the multiply row a faint first star.
    seedStore({2, 5, 9, 0, 0, 0, 0, 1});
    startApp();
    fadeIn();
    toTick(60);
    save("main_plus_stars");
    tapOn(*main().mBtnMinusMode);
    save("main_minus");
    tapOn(*main().mBtnMultiplyMode_EN);
    save("main_multiply_notation1");
    engine().setMathLocalization(2);
    tapOn(*main().mBtnDivideMode);
    save("main_divide_notation2");
}

TEST_F(ScreenshotsForALook, TaskScreen)
{
    startApp();
    fadeIn();
    openTask(*main().mBtnPlus1);
    save("task_plus1_equation");
    writeNumber(expected(), 60, 520);
    save("task_plus1_written");
    tapOn(*task().mBtnRecognize2);
    save("task_plus1_read");
    tapOn(*task().mBtnAccept2);
    mark();
    toTick(6);
    save("task_plus1_sliding_out");

    // A wrong answer crossed out, in layout 2, on the minus task that asks the first operand.
    tapOn(*task().mBtnBack);
    engine().setTaskViewButtonLayout(2);
    mark();
    fadeIn();
    tapOn(*main().mBtnMinusMode);
    openTask(*main().mBtnMinus3);
    writeNumber(expected() == 7 ? 8 : 7, 60, 520);
    tapOn(*task().mBtnRecognize);
    tapOn(*task().mBtnAccept);
    save("task_minus3_wrong_layout2");

    // The pen pushes the equation's right part on the plus task that asks the second operand.
    tapOn(*task().mBtnBack);
    mark();
    fadeIn();
    tapOn(*main().mBtnPlusMode);
    openTask(*main().mBtnPlus2);
    const double x = task().mOperand2->x;
    writeNumber(88, x, 330);
    save("task_plus2_pushed");
}

TEST_F(ScreenLayoutTest, EveryScreenShapeKeepsTheControlsVisibleAndApart)
{
    struct Shape {
        int w, h;
        const char* name;
    };
    for (const Shape& s : {Shape{2560, 1440, "2560x1440"}, Shape{1024, 768, "1024x768"}, Shape{1920, 1200, "1920x1200"},
                           Shape{800, 1280, "800x1280"}}) {
        SCOPED_TRACE(s.name);
        freshPlatform(s.w, s.h);
        seedStore({9, 2});
        startApp();
        fadeIn();
        save(std::string("main_") + s.name);
        MainView& m = main();
        // The info button sits wholly on the screen in its corner.
        const Rect info = onScreen(*m.mBtnInfo);
        EXPECT_NEAR(info.right(), s.w, 1e-6);
        EXPECT_NEAR(info.bottom(), s.h, 1e-6);
        // Buttons, star rows and tabs are apart from each other and from the info button.
        std::vector<const DisplayObject*> controls = {m.mBtnPlus1.get(), m.mBtnPlus2.get(), m.mBtnPlus3.get(),
                                                     m.mBtnPlusMode.get(), m.mBtnMinusMode.get(),
                                                     m.mBtnMultiplyMode_EN.get(), m.mBtnDivideMode_EN.get(),
                                                     m.mBtnInfo.get()};
        for (size_t i = 0; i < controls.size(); ++i)
            for (size_t j = i + 1; j < controls.size(); ++j)
                EXPECT_FALSE(overlap(onScreen(*controls[i]), onScreen(*controls[j]))) << i << " and " << j;
        for (const DisplayObject* b : {m.mBtnPlus1.get(), m.mBtnPlus2.get(), m.mBtnPlus3.get()})
            for (StarContainer* row : {m.mStarsPlus1.get(), m.mStarsPlus2.get(), m.mStarsPlus3.get()}) {
                Rect stars = onScreen(*row->mImgStar1);
                const Rect last = onScreen(*row->mImgStar3);
                stars.w = last.right() - stars.x;
                EXPECT_FALSE(overlap(onScreen(*b), stars));
            }

        openTask(*m.mBtnPlus1);
        save(std::string("task_") + s.name);
        TaskView& t = task();
        // The visible parts of the corner buttons, the badge and the progress bar are apart.
        const Rect back = visiblePart(onScreen(*t.mBtnBack));
        const Rect clear = visiblePart(onScreen(*t.mBtnClearDisabled2));
        const Rect recognize = visiblePart(onScreen(*t.mBtnRecognizeDisabled2));
        const Rect badge = visiblePart(onScreen(*t.mBtnAppLink));
        Rect bar = onScreen(*t.mProgressBar->mGreyImages.front());
        bar.w = onScreen(*t.mProgressBar->mGreyImages[static_cast<size_t>(t.mProgressBar->mNumOfTasks - 1)]).right() - bar.x;
        for (const Rect& r : {back, clear, recognize, badge, bar}) {
            EXPECT_GT(r.w, 0);
            EXPECT_GT(r.h, 0);
        }
        EXPECT_FALSE(overlap(back, bar));
        EXPECT_FALSE(overlap(badge, clear));
        EXPECT_FALSE(overlap(badge, recognize));
        EXPECT_GE(bar.y, 0);
        EXPECT_LE(bar.right(), s.w);
        EXPECT_LE(badge.bottom(), s.h);
    }
}
