// The main screen's scene, played with through pointer events: the sun's tap and drag with their
// thresholds, the leaf parts' taps, the clouds' drift, wrap and drag, and the scene's places after
// a resize, an activation and a trip to the background.
#include <gtest/gtest.h>

#include <cmath>

#include "app/AppFixture.h"
#include "utils/AssetFactory.h"

using platform::DisplayObject;

namespace {

// Plays with the main screen's scene on the running application and checks what each pointer
// event, tick and resize leaves behind. Most tests bring the application to the main screen, look
// for a point where the wanted part really takes the touch, send the pointer events there and read
// the part's position, rotation and stacking. Time moves on request, so drift and turning are
// checked as exact multiples of a step per tick. Positions are in design units, while pointer
// events use screen points. The first test builds a RotatingImage by itself, without the
// application.
class MainViewSceneryTest : public AppFixture {
protected:
    // The fade-in has to run out here: the scene begins to turn and drift at its end, so a test
    // that skipped it would find still parts.
    void startOnMain()
    {
        startApp();
        fadeIn();
    }
    // A screen point where a part of the scene is the topmost target.
    platform::Point pointOn(DisplayObject& part)
    {
        // Scene parts overlap, so the centre of a part may belong to a neighbour. The grid is
        // tried row by row from the top left, and the first point whose hit target is the part
        // itself is returned in screen coordinates. If none is free, the failure is recorded but
        // the test runs on with a default point.
        const platform::Rect b = part.bounds();
        for (double fy = 0.1; fy < 1; fy += 0.1)
            for (double fx = 0.1; fx < 1; fx += 0.1) {
                const platform::Point p = part.parent()->localToGlobal({b.x + fx * b.w, b.y + fy * b.h});
                if (stage().hitTarget(p.x, p.y) == &part)
                    return p;
            }
        ADD_FAILURE() << "no free point on the part";
        return {};
    }
    // A RotatingImage is placed by its centre, so that it can turn about it. Taking the offsets
    // off again gives the top left corner of the unturned image, which is what the layout's
    // numbers refer to.
    static platform::Point startCorner(const RotatingImage& r) { return {r.x - r.mXOffset, r.y - r.mYOffset}; }
};

} // namespace

TEST_F(MainViewSceneryTest, RotatingImageTurnsAboutItsCentreAndTogglesWithAChangeOfDirection)
{
    auto img = AssetFactory::create(AssetFactory::ImgSun, false);
    RotatingImage r(img, 0.5, 100, 40);
    EXPECT_DOUBLE_EQ(r.mXOffset, img->width() / 2);
    EXPECT_DOUBLE_EQ(r.mYOffset, img->height() / 2);
    // The bitmap is shifted back by half its size inside the object, and the object forward by the
    // same amount. The corner therefore stays at the requested 100, 40 while the origin lies in
    // the centre.
    EXPECT_DOUBLE_EQ(img->x, -r.mXOffset);
    EXPECT_DOUBLE_EQ(img->y, -r.mYOffset);
    EXPECT_DOUBLE_EQ(r.x, 100 + r.mXOffset);
    EXPECT_DOUBLE_EQ(r.y, 40 + r.mYOffset);
    EXPECT_FALSE(r.mIsRotating);
    EXPECT_FALSE(r.mAnimationTimer.running());

    mark();
    r.startAnimation();
    r.startAnimation();  // no second start
    // Ticks count from the last mark: four steps of 0.5 give 2. Had the second start added another
    // timer, the angle would be larger.
    toTick(4);
    EXPECT_DOUBLE_EQ(r.rotation, 2);
    r.toggleRotation(true);  // a turning image stops, whatever is asked
    EXPECT_FALSE(r.mIsRotating);
    EXPECT_DOUBLE_EQ(r.mRotationSpeed, 0.5);
    toTick(8);
    EXPECT_DOUBLE_EQ(r.rotation, 2);
    r.toggleRotation(true);  // a still one turns the other way
    EXPECT_TRUE(r.mIsRotating);
    EXPECT_DOUBLE_EQ(r.mRotationSpeed, -0.5);
    // The count starts anew, so two steps of -0.5 take the angle from 2 back to 1.
    mark();
    toTick(2);
    EXPECT_DOUBLE_EQ(r.rotation, 1);
    r.stopAnimation();
    r.toggleRotation();  // started again, same direction
    EXPECT_DOUBLE_EQ(r.mRotationSpeed, -0.5);
    r.changeRotationDirection();
    EXPECT_DOUBLE_EQ(r.mRotationSpeed, 0.5);
    EXPECT_TRUE(r.mIsRotating);
    // The new coordinates name the corner, so the centre lands on the offsets; the angle reached
    // so far is kept.
    r.setNewCoordinates(0, 0);
    EXPECT_DOUBLE_EQ(r.x, r.mXOffset);
    EXPECT_DOUBLE_EQ(r.rotation, 1);
}

TEST_F(MainViewSceneryTest, ASunPressIsATapOnlyWhenShortAndStill)
{
    startOnMain();
    struct Case {
        double holdMs, dx, dy;
        bool tap;
    };
    // A tap needs a hold under 800 ms and a move under 20 on each axis, in either direction. The
    // axes are judged separately: 19 and 19 is about 27 along the diagonal and still a tap, while
    // 20 on one axis alone is a drag.
    const Case cases[] = {
        {100, 0, 0, true},    {799, 19, 19, true}, {799, -19.5, -19.5, true}, {800, 0, 0, false},
        {1500, 0, 0, false},  {100, 20, 0, false}, {100, 0, 20, false},       {100, -20, 0, false},
        {100, 300, 200, false},
    };
    RotatingImage& sun = *main().mSun;
    for (const Case& c : cases) {
        SCOPED_TRACE("held " + std::to_string(c.holdMs) + " moved " + std::to_string(c.dx) + ", " + std::to_string(c.dy));
        // The case before has moved the sun and may have stopped it. Both are undone before the
        // free point is looked up, so each case starts from the same place with a turning sun.
        main().resetPositionOfDraggableObjects();
        sun.startAnimation();
        const platform::Point p = pointOn(sun);
        const double x0 = sun.x;
        const double y0 = sun.y;
        hp().pointerDown(p.x, p.y);
        EXPECT_EQ(stage().draggedObject(), &sun);
        advance(c.holdMs);
        hp().pointerMove(p.x + c.dx, p.y + c.dy);
        hp().pointerUp(p.x + c.dx, p.y + c.dy);
        EXPECT_EQ(stage().draggedObject(), nullptr);
        // The sun moves with the pointer even when the press ends as a tap, so a tap can shift it
        // by up to the threshold.
        EXPECT_NEAR(sun.x, x0 + c.dx, 1e-9) << "the sun follows the pointer";
        EXPECT_NEAR(sun.y, y0 + c.dy, 1e-9);
        // A tap stops the turning sun; a drag leaves it turning.
        EXPECT_EQ(sun.mIsRotating, !c.tap);
    }
}

TEST_F(MainViewSceneryTest, ASunTapCountsOnceEvenWhenThePointerLeavesAfterTheRelease)
{
    startOnMain();
    RotatingImage& sun = *main().mSun;
    const double speed = sun.mRotationSpeed;
    const platform::Point p = pointOn(sun);
    hp().tap(p.x, p.y);
    EXPECT_FALSE(sun.mIsRotating);
    // The pointer slides off the sun: a pointer-out of the same press, no second tap.
    hp().pointerMove(300, 700);
    // Were the pointer-out taken for another release, the sun would be toggled a second time and
    // turn again here.
    EXPECT_FALSE(sun.mIsRotating);
    hp().pointerLeave();
    EXPECT_FALSE(sun.mIsRotating);
    // The next tap starts it the other way round.
    hp().tap(p.x, p.y);
    EXPECT_TRUE(sun.mIsRotating);
    EXPECT_DOUBLE_EQ(sun.mRotationSpeed, -speed);
    hp().pointerMove(300, 700);
    EXPECT_TRUE(sun.mIsRotating);
}

TEST_F(MainViewSceneryTest, ALeafTapStopsOnlyThatPartAndTheNextStartsItTheOtherWay)
{
    startOnMain();
    for (RotatingImage* part : {main().mTreeLeavesT.get(), main().mTreeLeavesLT.get(), main().mTreeLeavesL.get(),
                                main().mTreeLeavesR.get()}) {
        const double speed = part->mRotationSpeed;
        const platform::Point p = pointOn(*part);
        hp().tap(p.x, p.y);
        // This holds in each round because the round before ends with its own part turning again,
        // so the tapped part is the one still part of the scene.
        for (RotatingImage* other : {main().mTreeLeavesT.get(), main().mTreeLeavesLT.get(), main().mTreeLeavesL.get(),
                                     main().mTreeLeavesR.get(), main().mSun.get()})
            EXPECT_EQ(other->mIsRotating, other != part);
        hp().tap(p.x, p.y);
        EXPECT_TRUE(part->mIsRotating);
        EXPECT_DOUBLE_EQ(part->mRotationSpeed, -speed);
        // A press that ends off the part is no click.
        hp().pointerDown(p.x, p.y);
        hp().pointerUp(5, 795);
        EXPECT_TRUE(part->mIsRotating);
    }
}

TEST_F(MainViewSceneryTest, CloudsDriftLeftAndReEnterAtTheRightWithinTheTopBand)
{
    for (const auto& [w, h] : {std::pair{1280, 800}, std::pair{1024, 768}, std::pair{2560, 1440}}) {
        // A fresh platform per size keeps positions and scripted random values of one round out of
        // the next.
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        freshPlatform(w, h);
        startOnMain();
        MainView& m = main();
        // The height of the visible strip above the design space, in design units. At 1024 x 768
        // the scale is 0.8 and 960 units are visible, 160 more than the design's 800; half of
        // that, 80, lies above, so the visible top is at -80.
        const double Y = app->mYOffset / app->mScale;
        // Cloud 1 one step from leaving, cloud 4 dropped beyond the right edge.
        m.mCloud1->x = -110 - m.mCloud1->width() + 1;
        m.mCloud4Small->x = 1500;
        const double x2 = m.mCloud2->x;
        const double x3 = m.mCloud3Small->x;
        const double y2 = m.mCloud2->y;
        hp().random().script(0.5);
        mark();
        toTick(1);
        EXPECT_DOUBLE_EQ(m.mCloud1->x, PondrelFree::GAME_WIDTH + 110);
        // The height after a wrap is the random value times the band's 70, measured from the
        // visible top: 35 - 80 = -45 at 1024 x 768.
        EXPECT_DOUBLE_EQ(m.mCloud1->y, 70 * 0.5 - Y);
        EXPECT_DOUBLE_EQ(m.mCloud2->x, x2 - 1);
        EXPECT_DOUBLE_EQ(m.mCloud2->y, y2);
        EXPECT_DOUBLE_EQ(m.mCloud3Small->x, x3 - 0.8);
        // Beyond the re-entry place at 1390 a cloud is neither wrapped nor pulled back; it drifts
        // in at its own speed.
        EXPECT_DOUBLE_EQ(m.mCloud4Small->x, 1500 - 0.6);
        // A cloud whose right edge is still at -110 stays; just past it, it wraps.
        m.mCloud2->x = -110 - m.mCloud2->width() + 1;
        hp().random().script(0.999);
        toTick(2);
        EXPECT_DOUBLE_EQ(m.mCloud2->x, -110 - m.mCloud2->width());
        toTick(3);
        EXPECT_DOUBLE_EQ(m.mCloud2->x, PondrelFree::GAME_WIDTH + 110);
        EXPECT_NEAR(m.mCloud2->y, 70 * 0.999 - Y, 1e-9);
    }
}

TEST_F(MainViewSceneryTest, AGrabbedCloudComesToTheFrontStaysStillWhileHeldAndDriftsOnWhereDropped)
{
    startOnMain();
    MainView& m = main();
    BitmapSprite& cloud = *m.mCloud3Small;
    // If the cloud were in front already, the check that a grab raises it would prove nothing.
    ASSERT_NE(m.getChildIndex(&cloud), m.mLastCloudIndex);
    const platform::Point p = pointOn(cloud);
    const double x0 = cloud.x;
    const double y0 = cloud.y;
    const double other = m.mCloud1->x;
    hp().pointerDown(p.x, p.y);
    EXPECT_TRUE(cloud.mDragMode);
    EXPECT_EQ(m.getChildIndex(&cloud), m.mLastCloudIndex);
    EXPECT_EQ(m.getChildIndex(&cloud), m.numChildren() - 1);
    mark();
    // Dropped over the first task-type button.
    const platform::Point target = centreOf(*m.mBtnPlus1);
    hp().pointerMove(target.x, target.y);
    toTick(5);
    EXPECT_DOUBLE_EQ(cloud.x, x0 + target.x - p.x);
    EXPECT_DOUBLE_EQ(cloud.y, y0 + target.y - p.y);
    // Holding one cloud must not halt the shared animation: in five ticks cloud 1 still covers 6
    // units.
    EXPECT_DOUBLE_EQ(m.mCloud1->x, other - 5 * 1.2) << "the other clouds drift on";
    hp().pointerUp(target.x, target.y);
    EXPECT_FALSE(cloud.mDragMode);
    EXPECT_EQ(stage().draggedObject(), nullptr);
    const double dropX = cloud.x;
    const double dropY = cloud.y;
    toTick(7);
    // Ticks 6 and 7 come after the release, so just two steps of 0.8 count from the drop point.
    EXPECT_DOUBLE_EQ(cloud.x, dropX - 2 * 0.8);
    EXPECT_DOUBLE_EQ(cloud.y, dropY);
    EXPECT_EQ(m.getChildIndex(&cloud), m.mLastCloudIndex);
    // In front of the button, the cloud takes the touch.
    EXPECT_EQ(hitAtCentreOf(*m.mBtnPlus1), &cloud);
    // The tap lands on the cloud covering the button, so no task series starts and the main screen
    // stays.
    tapOn(*m.mBtnPlus1);
    EXPECT_EQ(app->mCurrentView, PondrelFree::VIEW_MAIN);

    // A pointer-out ends a drag too.
    const platform::Point q = pointOn(*m.mCloud1);
    hp().pointerDown(q.x, q.y);
    EXPECT_TRUE(m.mCloud1->mDragMode);
    EXPECT_EQ(m.getChildIndex(m.mCloud1.get()), m.mLastCloudIndex);
    // No release follows: leaving has to end the drag by itself, or the cloud would stay held and
    // never drift again.
    hp().pointerLeave();
    EXPECT_FALSE(m.mCloud1->mDragMode);
    EXPECT_EQ(stage().draggedObject(), nullptr);
}

TEST_F(MainViewSceneryTest, AResizeBringsTheSunBackAndCloudsOutsideTheTopBandToTheirHeights)
{
    startOnMain();
    MainView& m = main();
    const platform::Point p = pointOn(*m.mSun);
    hp().pointerDown(p.x, p.y);
    hp().pointerMove(p.x - 600, p.y + 400);
    hp().pointerUp(p.x - 600, p.y + 400);
    m.mCloud1->y = 500;  // dropped among the buttons
    m.mCloud2->y = 30;   // inside the band
    m.mCloud3Small->y = -100;  // above the new top edge
    m.mCloud1->x = 333;
    hp().resize(1024, 768);  // the top edge moves to -80
    EXPECT_NEAR(startCorner(*m.mSun).x, 1045, 1e-9);
    EXPECT_NEAR(startCorner(*m.mSun).y, -60 - 80, 1e-9) << "the sun's corner is 60 above the visible top";
    // At 500 the cloud is outside the band, so it returns to its own start height of 20 below the
    // visible top. Its x is left alone.
    EXPECT_DOUBLE_EQ(m.mCloud1->y, 20 - 80);
    EXPECT_DOUBLE_EQ(m.mCloud1->x, 333);
    EXPECT_DOUBLE_EQ(m.mCloud3Small->y, 5 - 80);
    // The band is now -80 to -10: the cloud at 30 lies below it.
    EXPECT_DOUBLE_EQ(m.mCloud2->y, 70 - 80);
    m.mCloud2->y = -50;
    // The proportions are the same as before, so the visible top stays at -80 and the cloud at -50
    // is still inside the band and keeps its height.
    hp().resize(1000, 750);
    EXPECT_DOUBLE_EQ(m.mCloud2->y, -50);
}

TEST_F(MainViewSceneryTest, AnActivationPutsSunAndCloudsBackButKeepsAnglesAndStacking)
{
    startOnMain();
    MainView& m = main();
    const platform::Point p = pointOn(*m.mCloud2);
    hp().pointerDown(p.x, p.y);
    hp().pointerMove(p.x + 100, p.y + 300);
    hp().pointerUp(p.x + 100, p.y + 300);
    // The sun is displaced directly, without a drag, so that its return can be told from having
    // never moved.
    m.mSun->x += 400;
    toTick(10);
    const double angle = m.mTreeLeavesT->rotation;
    const int cloudIndex = m.getChildIndex(m.mCloud2.get());
    tapOn(*m.mBtnPlus1);
    EXPECT_FALSE(m.mSun->mIsRotating) << "the scene stops with the main screen";
    mark();
    fadeIn();
    tapOn(*task().mBtnBack);
    // These are read before the main screen's fade-in ends. The scene is still at rest then, so
    // the places and the saved angle can be compared without any drift.
    EXPECT_NEAR(startCorner(*m.mSun).x, 1045, 1e-9);
    EXPECT_DOUBLE_EQ(m.mCloud2->x, 500);
    EXPECT_DOUBLE_EQ(m.mCloud2->y, 70);
    EXPECT_DOUBLE_EQ(m.mCloud1->x, 60);
    EXPECT_DOUBLE_EQ(m.mCloud4Small->x, 1400);
    EXPECT_DOUBLE_EQ(m.mTreeLeavesT->rotation, angle);
    EXPECT_EQ(m.getChildIndex(m.mCloud2.get()), cloudIndex);
}

TEST_F(MainViewSceneryTest, PartsStoppedByTheChildTurnAgainAfterTheBackground)
{
    startOnMain();
    MainView& m = main();
    const platform::Point p = pointOn(*m.mTreeLeavesR);
    hp().tap(p.x, p.y);
    // The part must be at rest first, or finding it turning after the return would show nothing.
    ASSERT_FALSE(m.mTreeLeavesR->mIsRotating);
    hp().goToBackground();
    hp().comeToForeground();
    EXPECT_TRUE(m.mTreeLeavesR->mIsRotating);
    // The scene's input stays connected while the main screen is shown.
    hp().tap(p.x, p.y);
    EXPECT_FALSE(m.mTreeLeavesR->mIsRotating);
}
