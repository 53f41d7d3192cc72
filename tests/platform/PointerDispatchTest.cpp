// Pointer dispatch through the real hit test: targets, bubbling, out, click, button looks, drag, and
// the listener rules; keys and the back key's default action.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/Container.h"
#include "platform/PushButton.h"
#include "support/HeadlessFixture.h"

using namespace platform;

namespace {

BitmapPtr box(int w, int h, double x = 0, double y = 0)
{
    auto b = std::make_shared<Bitmap>(std::make_shared<PixelBuffer>(w, h, 0xFFFFFFFF));
    b->x = x;
    b->y = y;
    return b;
}

ContainerPtr holder(const std::string& name, double x, double y, std::initializer_list<DisplayObjectPtr> kids)
{
    auto c = std::make_shared<Container>();
    c->name = name;
    c->x = x;
    c->y = y;
    for (auto& k : kids)
        c->addChild(k);
    return c;
}

// The scene of the dispatch table (screen pixels):
//   back   0..1280 x 0..700, a bitmap in a container (like the drawing board)
//   panel  at (100, 100), scale 2: a 50 x 50 bitmap (100..200) and "inner" at local x 60 (220..260)
//   hidden and ghost: screen-wide, hidden and pointer-transparent: never hit
//   rot    at (600, 100), turned 90 degrees: a 100 x 20 bitmap covering 580..600 x 100..200
//   clip   at (800, 100), scroll rectangle (10, 10, 50, 50) over a 100 x 100 bitmap: 800..850
//   btn    at (1000, 100): idle look 40 x 40, pressed look and hit area 60 x 60
struct Dispatch : HeadlessFixture {
    ContainerPtr back, panel, inner, hidden, ghost, rot, clip;
    PushButtonPtr btn;
    std::vector<std::string> log;

    Dispatch()
    {
        stage().name = "stage";
        back = holder("back", 0, 0, {box(1280, 700)});
        inner = holder("inner", 60, 0, {box(20, 20)});
        panel = holder("panel", 100, 100, {box(50, 50), inner});
        panel->scaleX = panel->scaleY = 2;
        hidden = holder("hidden", 0, 0, {box(1280, 800)});
        hidden->visible = false;
        ghost = holder("ghost", 0, 0, {box(1280, 800)});
        ghost->pointerTransparent = true;
        rot = holder("rot", 600, 100, {box(100, 20)});
        rot->rotation = 90;
        clip = holder("clip", 800, 100, {box(100, 100)});
        clip->scrollRect = Rect{10, 10, 50, 50};
        btn = std::make_shared<PushButton>(box(40, 40), box(40, 40), box(60, 60), box(60, 60));
        btn->name = "btn";
        btn->x = 1000;
        btn->y = 100;
        for (auto o : std::initializer_list<DisplayObjectPtr>{back, panel, hidden, ghost, rot, clip, btn})
            stage().addChild(o);
    }

    // Logs "<type> <currentTarget> <localX>,<localY>" for the listed objects.
    void watch(DisplayObject& o, std::initializer_list<EventType> types)
    {
        for (EventType t : types) {
            o.listenFunction(t, [this, &o](Event& e) {
                auto& pe = static_cast<PointerEvent&>(e);
                static const char* names[] = {"down", "move", "up", "out", "click"};
                char pos[64];
                std::snprintf(pos, sizeof pos, " %g,%g", pe.localX, pe.localY);
                log.push_back(std::string(names[static_cast<int>(e.type)]) + " " + o.name + pos);
            });
        }
    }
    void watchAll(DisplayObject& o)
    {
        watch(o, {EventType::PointerDown, EventType::PointerMove, EventType::PointerUp, EventType::PointerOut, EventType::Click});
    }
    std::string targetAt(double x, double y) { return stage().hitTarget(x, y)->name; }
};

TEST_F(Dispatch, TargetTable)
{
    struct Case {
        double x, y;
        const char* target;
        const char* why;
    } cases[] = {
        {5, 5, "back", "a bitmap is no target: its container is"},
        {5, 750, "stage", "nothing there"},
        {110, 110, "panel", "scaled container, through its bitmap"},
        {225, 110, "inner", "nested container, topmost wins"},
        {210, 110, "back", "the gap between panel's children"},
        {590, 150, "rot", "rotated by 90 degrees clockwise"},
        {605, 150, "back", "right of the rotated box"},
        {840, 140, "clip", "inside the scroll rectangle"},
        {855, 140, "back", "content clipped away by the scroll rectangle"},
        {1050, 150, "btn", "in the hit area, outside the idle look"},
        {1065, 150, "back", "right of the hit area"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(targetAt(c.x, c.y), c.target) << c.why << " at " << c.x << "," << c.y;

    hidden->visible = true;
    EXPECT_EQ(targetAt(5, 5), "hidden") << "a shown container blocks what lies beneath";
    ghost->visible = true;
    ghost->pointerTransparent = false;
    EXPECT_EQ(targetAt(5, 5), "ghost");
}

TEST_F(Dispatch, BubblesWithLocalCoordinatesAndStops)
{
    watchAll(*inner);
    watchAll(*panel);
    watch(stage(), {EventType::PointerDown});
    hp().pointerDown(225, 110);
    EXPECT_EQ(log, (std::vector<std::string>{"down inner 2.5,5", "down panel 62.5,5", "down stage 225,110"}));

    log.clear();
    panel->listenFunction(EventType::PointerUp, [](Event& e) { e.stopPropagation(); });
    int stageUps = 0;
    stage().listenFunction(EventType::PointerUp, [&](Event&) { ++stageUps; });
    hp().pointerUp(225, 110);
    EXPECT_EQ(stageUps, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"up inner 2.5,5", "up panel 62.5,5", "click inner 2.5,5", "click panel 62.5,5"}));
}

TEST_F(Dispatch, OutWhenThePointerLeavesAnObjectsSubtree)
{
    watch(*back, {EventType::PointerOut});
    watch(*panel, {EventType::PointerOut});
    watch(*inner, {EventType::PointerOut});
    watch(stage(), {EventType::PointerOut});

    hp().pointerMove(110, 110);  // onto panel
    hp().pointerMove(225, 110);  // onto its child: panel is not left
    EXPECT_TRUE(log.empty());
    hp().pointerMove(110, 110);  // back to panel: inner is left, panel is not
    EXPECT_EQ(log, (std::vector<std::string>{"out inner -55,5"})) << "out tells where the pointer is now";

    log.clear();
    hp().pointerDown(5, 5);       // onto back: panel is left
    hp().pointerMove(1010, 110);  // onto the button stacked above the board: the board is left
    EXPECT_EQ(log, (std::vector<std::string>{"out panel -47.5,-47.5", "out back 1010,110"}));

    log.clear();
    hp().pointerLeave();  // the pointer leaves the window: out bubbles to the stage
    int stageOuts = 0;
    for (auto& l : log)
        stageOuts += l.rfind("out stage", 0) == 0;
    EXPECT_EQ(stageOuts, 1);
}

TEST_F(Dispatch, ClickNeedsDownAndUpOnTheSameTarget)
{
    int btnClicks = 0, backClicks = 0;
    btn->listenFunction(EventType::Click, [&](Event&) { ++btnClicks; });
    back->listenFunction(EventType::Click, [&](Event&) { ++backClicks; });

    hp().tap(1010, 110);
    EXPECT_EQ(btnClicks, 1);

    hp().pointerDown(1010, 110);
    hp().pointerMove(5, 5);
    hp().pointerUp(5, 5);
    hp().pointerDown(5, 5);
    hp().pointerUp(1010, 110);
    hp().pointerDown(1010, 110);
    hp().pointerLeave();  // a press cut short by leaving the window
    hp().pointerUp(1010, 110);
    EXPECT_EQ(btnClicks, 1);
    EXPECT_EQ(backClicks, 0);
}

TEST_F(Dispatch, ButtonLooks)
{
    using L = PushButton::Look;
    EXPECT_EQ(btn->look(), L::Idle);
    hp().pointerMove(1010, 110);
    EXPECT_EQ(btn->look(), L::Hover);
    hp().pointerDown(1010, 110);
    EXPECT_EQ(btn->look(), L::Pressed);
    EXPECT_EQ(btn->currentLookObject(), btn->lookObject(L::Pressed));
    EXPECT_EQ(btn->width(), 60);  // bounds of the shown look
    hp().pointerMove(5, 5);
    EXPECT_EQ(btn->look(), L::Idle) << "pressed only while the pointer is on it";
    hp().pointerMove(1010, 110);
    EXPECT_EQ(btn->look(), L::Pressed);
    hp().pointerUp(1010, 110);
    EXPECT_EQ(btn->look(), L::Hover);

    btn->setEnabled(false);
    hp().pointerDown(1010, 110);
    EXPECT_EQ(btn->look(), L::Idle) << "a disabled button shows no pressed look";
    hp().pointerUp(1010, 110);
    btn->setEnabled(true);

    hp().pointerDown(1010, 110);
    btn->visible = false;
    EXPECT_EQ(btn->look(), L::Idle) << "hidden while pressed";
    int clicks = 0;
    btn->listenFunction(EventType::Click, [&](Event&) { ++clicks; });
    hp().runStep();
    btn->visible = true;
    hp().runStep();
    EXPECT_EQ(btn->look(), L::Hover) << "shown again, the press is not remembered";
    hp().pointerUp(1010, 110);
    EXPECT_EQ(clicks, 0);
}

TEST_F(Dispatch, DragKeepsTheGrabOffsetInParentCoordinates)
{
    inner->listenFunction(EventType::PointerDown, [&](Event&) { inner->startDrag(); });
    inner->listenFunction(EventType::PointerUp, [&](Event&) { inner->stopDrag(); });
    hp().pointerDown(225, 110);  // inner at (60, 0) in panel's coordinates, grabbed at (62.5, 5)
    EXPECT_EQ(stage().draggedObject(), inner.get());
    hp().pointerMove(245, 130);  // (72.5, 15) in panel's coordinates
    EXPECT_DOUBLE_EQ(inner->x, 70);
    EXPECT_DOUBLE_EQ(inner->y, 10);
    EXPECT_EQ(targetAt(245, 130), "inner") << "the dragged object stays under the pointer";
    hp().pointerUp(245, 130);
    hp().pointerMove(400, 400);
    EXPECT_DOUBLE_EQ(inner->x, 70);
    EXPECT_EQ(stage().draggedObject(), nullptr);

    // Inside a scrolled container the parent's coordinates are the content's.
    auto piece = holder("piece", 20, 20, {box(10, 10)});
    clip->addChild(piece);
    piece->startDrag();  // the pointer is at (400, 400): offset in clip's content coordinates
    hp().pointerMove(410, 405);
    EXPECT_DOUBLE_EQ(piece->x, 30);
    EXPECT_DOUBLE_EQ(piece->y, 25);
}

TEST_F(Dispatch, ListenersAreIdempotentAndRemovalDuringDispatchHolds)
{
    struct Counter {
        int n = 0;
        void hit() { ++n; }
        void hitEvent(PointerEvent&) { ++n; }
    } a, b;
    back->listen(EventType::PointerDown, &a, &Counter::hit);
    back->listen(EventType::PointerDown, &a, &Counter::hit);
    back->listen(EventType::PointerDown, &a, &Counter::hitEvent);  // another method: its own registration
    back->unlisten(EventType::PointerUp, &a, &Counter::hit);     // not there: nothing happens
    hp().pointerDown(5, 5);
    EXPECT_EQ(a.n, 2);

    // The first listener removes the second during the dispatch: it is not called.
    back->listenFunction(EventType::PointerUp, [&](Event&) { back->unlisten(EventType::PointerUp, &b, &Counter::hit); });
    back->listen(EventType::PointerUp, &b, &Counter::hit);
    // A listener added during the dispatch waits for the next event.
    back->listenFunction(EventType::PointerUp, [&](Event&) { back->listen(EventType::PointerUp, &a, &Counter::hit); });
    hp().pointerUp(5, 5);
    EXPECT_EQ(b.n, 0);
    EXPECT_EQ(a.n, 2);
    EXPECT_FALSE(back->hasListener(EventType::Click));
}

TEST_F(Dispatch, ObjectsRemovedDuringDispatchAreNeverTouched)
{
    // The target's whole branch leaves the stage and dies inside the down listener; bubbling, out and
    // the next events go on safely.
    std::weak_ptr<Container> gone = panel;
    inner->listenFunction(EventType::PointerDown, [&](Event&) {
        stage().removeChild(panel);
        panel.reset();
        inner.reset();
    });
    int stageDowns = 0;
    stage().listenFunction(EventType::PointerDown, [&](Event&) { ++stageDowns; });
    hp().pointerDown(225, 110);
    EXPECT_TRUE(gone.expired());
    EXPECT_EQ(stageDowns, 1);
    hp().pointerMove(226, 110);
    hp().pointerUp(226, 110);
    EXPECT_EQ(targetAt(225, 110), "back");

    // A button taken off the stage in its up listener gets no click.
    int clicks = 0;
    btn->listenFunction(EventType::PointerUp, [&](Event&) { stage().removeChild(btn); });
    btn->listenFunction(EventType::Click, [&](Event&) { ++clicks; });
    hp().tap(1010, 110);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(btn->look(), PushButton::Look::Idle);
}

TEST_F(Dispatch, QueuedMovesAreCoalescedToTheLatest)
{
    watch(*back, {EventType::PointerMove});
    hp().queueMove(10, 10);
    hp().queueMove(20, 20);
    hp().queueMove(30, 40);
    hp().runStep();
    EXPECT_EQ(log, (std::vector<std::string>{"move back 30,40"}));
}

TEST_F(Dispatch, BackKeyPreventedStopsEveryLaterListenerAndTheQuit)
{
    std::vector<int> seen;
    int first = hp().listenFunction(EventType::KeyDown, [&](Event& e) {
        auto& k = static_cast<KeyEvent&>(e);
        seen.push_back(k.keyCode);
        if (k.keyCode == KeyEvent::BACK_KEY) {
            e.preventDefault();
            e.stopImmediatePropagation();
        }
    });
    int later = 0;
    hp().listenFunction(EventType::KeyDown, [&](Event&) { ++later; });
    hp().pressKey(KeyEvent::BACK_KEY);
    EXPECT_EQ(later, 0);
    EXPECT_FALSE(hp().quitRequested());
    hp().pressKey(65);
    EXPECT_EQ(later, 1);
    EXPECT_FALSE(hp().quitRequested());

    hp().unlistenFunction(first);
    hp().pressKey(KeyEvent::BACK_KEY);
    EXPECT_EQ(later, 2);
    EXPECT_TRUE(hp().quitRequested()) << "an unprevented back key quits";
    EXPECT_EQ(seen, (std::vector<int>{KeyEvent::BACK_KEY, 65}));
}

} // namespace
