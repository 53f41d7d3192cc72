// The display list and its damage, with no drawer: plain lists compared, each kind of change alone,
// what a drawer tells of a turned picture's pixels, the merge and its cap, what makes the whole
// target; the tree flattened into a list; and every change of the region table found as damage,
// with none in the frame after.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Damage.h"
#include "platform/DisplayList.h"
#include "support/ChangeTable.h"

using namespace platform;

namespace {

// An upright entry at whole pixels, all of it ink.
DisplayItem entry(uintptr_t key, uint64_t source, IntRect at)
{
    DisplayItem it;
    it.key = reinterpret_cast<const void*>(key);
    it.source = source;
    it.width = at.w;
    it.height = at.h;
    it.ink = {0, 0, at.w, at.h};
    it.m = Matrix{1, 0, 0, 1, static_cast<double>(at.x), static_cast<double>(at.y)};
    it.bounds = at;
    return it;
}

DisplayList frame(std::vector<DisplayItem> items, int w = 400, int h = 300)
{
    DisplayList list;
    list.width = w;
    list.height = h;
    list.items = std::move(items);
    return list;
}

std::vector<IntRect> sorted(std::vector<IntRect> r)
{
    std::sort(r.begin(), r.end(), [](const IntRect& a, const IntRect& b) {
        return std::tie(a.y, a.x, a.w, a.h) < std::tie(b.y, b.x, b.w, b.h);
    });
    return r;
}

std::string text(const std::vector<IntRect>& rects)
{
    std::ostringstream s;
    for (const IntRect& r : rects)
        s << "{" << r.x << "," << r.y << "," << r.w << "," << r.h << "} ";
    return rects.empty() ? "none" : s.str();
}

constexpr IntRect A{10, 10, 40, 30};
constexpr IntRect B{200, 100, 40, 30};
constexpr IntRect C{220, 110, 50, 50};  // overlaps B

DisplayList base()
{
    return frame({entry(1, 11, A), entry(2, 12, B), entry(3, 13, C)});
}

} // namespace

TEST(Damage, AFrameLikeTheLastHasNone)
{
    Damage d;
    d.find(base(), base());
    EXPECT_TRUE(d.empty());
    EXPECT_FALSE(d.whole());
    EXPECT_EQ(d.area(), 0);
    d.find(frame({}), frame({}));
    EXPECT_TRUE(d.empty());
}

TEST(Damage, EachKindOfChangeMarksWhereTheEntryWasAndWhereItIs)
{
    struct Case {
        const char* name;
        std::function<void(DisplayList&)> change;
        std::vector<IntRect> expected;
    };
    auto first = [](DisplayList& l) -> DisplayItem& { return l.items[0]; };
    const std::vector<Case> cases = {
        {"moved far", [&](DisplayList& l) { first(l) = entry(1, 11, {10, 200, 40, 30}); }, {A, {10, 200, 40, 30}}},
        {"moved near: one rectangle", [&](DisplayList& l) { first(l) = entry(1, 11, {20, 14, 40, 30}); },
         {{10, 10, 50, 34}}},
        {"turned in place", [&](DisplayList& l) { first(l).m = Matrix::fromTransform(10, 10, 1, 1, 3); }, {A}},
        {"faded", [&](DisplayList& l) { first(l).alpha = 128; }, {A}},
        {"another picture", [&](DisplayList& l) { first(l).source = 99; }, {A}},
        {"smoothed", [&](DisplayList& l) { first(l).smooth = true; }, {A}},
        {"no longer opaque", [&](DisplayList& l) { l.items[1].opaque = !l.items[1].opaque; }, {B}},
        {"clipped", [&](DisplayList& l) {
             first(l).clipped = true;
             first(l).clip = {0, 0, 30, 30};
             first(l).bounds = {10, 10, 20, 20};
         }, {A}},
        {"new", [&](DisplayList& l) { l.items.push_back(entry(4, 14, {300, 20, 10, 10})); }, {{300, 20, 10, 10}}},
        {"new beyond the target",
         [&](DisplayList& l) {
             l.items.push_back(entry(4, 14, {390, 295, 20, 20}));
             l.items.push_back(entry(5, 15, {400, 300, 20, 20}));
         },
         {{390, 295, 10, 5}}},
        {"gone", [&](DisplayList& l) { l.items.erase(l.items.begin()); }, {A}},
        // C went under B: B now lies above one that was above it, and where they overlap, within
        // B's bounds, shows it.
        {"sent below", [&](DisplayList& l) { std::swap(l.items[1], l.items[2]); }, {B}},
    };
    for (const Case& c : cases) {
        DisplayList now = base();
        c.change(now);
        Damage d;
        d.find(base(), now);
        EXPECT_EQ(text(sorted(d.regions())), text(sorted(c.expected))) << c.name;
        EXPECT_FALSE(d.whole()) << c.name;
    }
}

TEST(Damage, AnObjectDrawnTwiceIsMatchedTwiceInItsOrder)
{
    // One look of two buttons: its entries share a key, and the first of each frame matches the first.
    const DisplayList last = frame({entry(7, 17, A), entry(7, 17, B)});
    Damage d;
    d.find(last, last);
    EXPECT_TRUE(d.empty());
    DisplayList now = last;
    now.items[1] = entry(7, 17, {10, 250, 40, 30});
    d.find(last, now);
    EXPECT_EQ(text(sorted(d.regions())), text(sorted({B, {10, 250, 40, 30}})));
}

TEST(Damage, ABufferMarksOnlyThePixelsItsChangesTouch)
{
    PixelBuffer ink(80, 60);
    auto board = [&](const Matrix& m) {
        DisplayItem it = entry(5, ink.id(), {100, 50, 80, 60});
        it.changing = true;
        it.pixels = &ink;
        it.version = ink.version();
        it.m = m;
        if (!m.isTranslation())
            it.bounds = IntRect{0, 0, 400, 300}.intersected(outerPixels(m.mapRect({0, 0, 80, 60})));
        return frame({it});
    };
    const Matrix upright{1, 0, 0, 1, 100, 50};
    DisplayList last = board(upright);
    ink.fillRect({20, 10, 5, 4}, 0xFFFFFFFF);
    ink.fillRect({30, 10, 5, 4}, 0xFFFFFFFF);
    Damage d;
    d.find(last, board(upright));
    EXPECT_EQ(text(d.regions()), text({{120, 60, 15, 4}}));

    // Scaled twice: the target pixels whose samples read the change, a little more for filtering.
    const Matrix doubled{2, 0, 0, 2, 100, 50};
    last = board(doubled);
    ink.fillRect({20, 10, 5, 4}, 0);
    d.find(last, board(doubled));
    ASSERT_EQ(d.regions().size(), 1u);
    EXPECT_TRUE(d.regions()[0].holds({140, 70, 10, 8}));
    EXPECT_LE(d.regions()[0].area(), 14 * 12);
    // No change: no damage, though the buffer is there.
    last = board(doubled);
    d.find(last, board(doubled));
    EXPECT_TRUE(d.empty());
}

TEST(Damage, WhatADrawerTellsOfATurnedPictureReplacesItsBoundsOnlyWhenItOnlyTurned)
{
    // A drawer that tells the same rectangle of every entry, or that it cannot tell.
    struct Told : TransformChanges {
        IntRect rect;
        bool knows = true;
        int asked = 0;
        bool changedPixels(const DisplayItem&, const DisplayItem&, const IntRect&, IntRect& changed) override
        {
            ++asked;
            changed = rect;
            return knows;
        }
    };
    const IntRect was{100, 80, 60, 60}, is{104, 78, 60, 62};
    auto turned = [](IntRect bounds, double degrees) {
        DisplayItem it = entry(1, 11, bounds);
        it.width = it.height = 50;
        it.m = Matrix::fromTransform(bounds.x, bounds.y, 1, 1, degrees);
        return it;
    };
    const DisplayList last = frame({turned(was, 10), entry(2, 12, {300, 200, 20, 20})});
    struct Case {
        const char* name;
        std::function<void(DisplayList&)> change;
        IntRect told;
        bool knows;
        std::vector<IntRect> expected;
    };
    auto first = [](DisplayList& l) -> DisplayItem& { return l.items[0]; };
    const IntRect both = was.united(is);
    const std::vector<Case> cases = {
        {"turned: what it tells", [&](DisplayList& l) { first(l) = turned(is, 11); }, {120, 90, 8, 6}, true,
         {{120, 90, 8, 6}}},
        {"turned: no more than its bounds", [&](DisplayList& l) { first(l) = turned(is, 11); }, {0, 0, 400, 300},
         true, {both}},
        {"turned: no pixel changed", [&](DisplayList& l) { first(l) = turned(is, 11); }, {}, true, {}},
        {"turned: it cannot tell", [&](DisplayList& l) { first(l) = turned(is, 11); }, {120, 90, 8, 6}, false,
         {both}},
        {"turned and faded",
         [&](DisplayList& l) {
             first(l) = turned(is, 11);
             first(l).alpha = 100;
         },
         {120, 90, 8, 6}, true, {both}},
        {"turned and clipped",
         [&](DisplayList& l) {
             first(l) = turned(is, 11);
             first(l).clipped = true;
             first(l).clip = {0, 0, 400, 300};
         },
         {120, 90, 8, 6}, true, {both}},
        {"turned into another picture",
         [&](DisplayList& l) {
             first(l) = turned(is, 11);
             first(l).source = 99;
         },
         {120, 90, 8, 6}, true, {both}},
        {"a turned buffer",
         [&](DisplayList& l) {
             first(l) = turned(is, 11);
             first(l).changing = true;
         },
         {120, 90, 8, 6}, true, {both}},
        // The other entry now lies under it: where they overlap shows it.
        {"turned and sunk below another",
         [&](DisplayList& l) {
             first(l) = turned(is, 11);
             std::swap(l.items[0], l.items[1]);
         },
         {120, 90, 8, 6}, true, {both}},
    };
    for (const Case& c : cases) {
        DisplayList now = last;
        c.change(now);
        Told told;
        told.rect = c.told;
        told.knows = c.knows;
        Damage d;
        d.find(last, now, &told);
        EXPECT_EQ(text(sorted(d.regions())), text(sorted(c.expected))) << c.name;
    }
}

TEST(Damage, NearRectanglesMergeAndAtMostTwelveAreDrawn)
{
    // Two stamps 10 pixels apart are one rectangle; 20 far apart are merged down to 12 that hold them all.
    Damage d;
    d.find(frame({}), frame({entry(1, 1, {10, 10, 20, 20}), entry(2, 2, {40, 10, 20, 20})}));
    EXPECT_EQ(text(d.regions()), text({{10, 10, 50, 20}}));

    std::vector<DisplayItem> many;
    for (int i = 0; i < 20; ++i)
        many.push_back(entry(10 + i, 10 + i, {(i % 5) * 250, (i / 5) * 200, 30, 30}));
    d.find(frame({}, 1280, 800), frame(many, 1280, 800));
    ASSERT_EQ(d.regions().size(), Damage::MAX_REGIONS);
    for (const DisplayItem& it : many) {
        EXPECT_TRUE(std::any_of(d.regions().begin(), d.regions().end(),
                                [&](const IntRect& r) { return r.holds(it.bounds); }))
            << text({it.bounds});
    }
    EXPECT_FALSE(d.whole());
}

TEST(Damage, ANewSizeOrBackgroundIsTheWholeTargetAndMostOfItOneRectangle)
{
    Damage d;
    DisplayList wider = base();
    wider.width = 500;
    d.find(base(), wider);
    EXPECT_TRUE(d.whole());
    EXPECT_EQ(text(d.regions()), text({{0, 0, 500, 300}}));
    DisplayList other = base();
    other.background = 0xFF112233;
    d.find(base(), other);
    EXPECT_TRUE(d.whole());

    // A change over two thirds of the target is drawn as one rectangle of all of it.
    DisplayList big = base();
    big.items.push_back(entry(9, 9, {0, 0, 400, 200}));
    d.find(base(), big);
    EXPECT_EQ(text(d.regions()), text({{0, 0, 400, 300}}));
    EXPECT_FALSE(d.whole());
    // An empty target has nothing to draw.
    d.setWhole(frame({}, 0, 0));
    EXPECT_TRUE(d.empty());
}

TEST(DisplayLists, TheTreeFlattenedBottomFirstWithTransformsOpacityAndClip)
{
    changetable::Scene s;
    s.a->alpha = 0.5;
    s.a->x = 30.7;  // copied at whole pixels
    s.view->alpha = 0.5;
    s.inView->alpha = 0.5;
    auto hidden = changetable::at(changetable::picture(10, 10, 0xFFFFFFFF, 0xFFFFFFFF), 0, 0);
    hidden->visible = false;
    s.stage().addChild(hidden);
    DisplayList list;
    list.build(s.stage(), 200, 150, 0xFF000000);

    // background, a, b, the clipped picture, board, text, shape, the button's look; not the hidden one.
    ASSERT_EQ(list.items.size(), 8u);
    const DisplayItem& bg = list.items[0];
    EXPECT_TRUE(bg.opaque && bg.plain());
    EXPECT_EQ(text({bg.bounds}), text({{0, 0, 200, 150}}));
    const DisplayItem& a = list.items[1];
    EXPECT_EQ(a.key, s.a.get());
    EXPECT_EQ(a.alpha, 128);
    EXPECT_FALSE(a.plain());
    EXPECT_EQ(a.m.tx, 30);
    EXPECT_EQ(text({a.bounds}), text({{30, 30, 40, 30}}));
    EXPECT_FALSE(list.items[2].m.isUpright());  // turned
    const DisplayItem& clipped = list.items[3];
    EXPECT_TRUE(clipped.clipped);
    EXPECT_EQ(text({clipped.clip}), text({{120, 10, 50, 40}}));
    EXPECT_EQ(text({clipped.bounds}), text({{120, 10, 50, 40}}));
    EXPECT_EQ(clipped.alpha, 64);
    // The board: a buffer, whose entry keeps the bounds of all its pixels while they are transparent.
    const DisplayItem& board = list.items[4];
    EXPECT_TRUE(board.changing);
    EXPECT_EQ(board.pixels, s.ink.get());
    EXPECT_TRUE(board.ink.isEmpty());
    EXPECT_FALSE(board.bounds.isEmpty());
    // Drawings are drawn at half their pixels' size, filtered.
    const DisplayItem& t = list.items[5];
    EXPECT_EQ(t.source, s.text->contentVersion());
    EXPECT_TRUE(t.smooth);
    EXPECT_DOUBLE_EQ(t.m.a, 1 / TextField::OVERSAMPLE);
    EXPECT_EQ(list.items[7].key, s.button.get());

    // What draws nothing: an empty scroll rectangle, a clip beyond the target, a picture of no
    // pixels, a bitmap of none, an object that is no kind of drawing, an opacity that rounds to 0.
    auto nothing = std::make_shared<Container>();
    auto emptyClip = std::make_shared<Container>();
    emptyClip->scrollRect = Rect{0, 0, 0, 10};
    emptyClip->addChild(changetable::at(changetable::picture(10, 10, 0xFFFFFFFF, 0xFFFFFFFF), 0, 0));
    auto farClip = std::make_shared<Container>();
    farClip->x = 500;
    farClip->scrollRect = Rect{0, 0, 10, 10};
    farClip->addChild(changetable::at(changetable::picture(10, 10, 0xFFFFFFFF, 0xFFFFFFFF), 0, 0));
    auto faint = changetable::at(changetable::picture(10, 10, 0xFFFFFFFF, 0xFFFFFFFF), 0, 0);
    faint->alpha = 0.001;
    nothing->addChild(emptyClip);
    nothing->addChild(farClip);
    nothing->addChild(faint);
    nothing->addChild(changetable::at(changetable::picture(0, 10, 0xFFFFFFFF, 0xFFFFFFFF), 0, 0));
    nothing->addChild(std::make_shared<Bitmap>(PicturePtr{}));
    nothing->addChild(std::make_shared<DisplayObject>());
    s.stage().addChild(nothing);
    list.build(s.stage(), 200, 150, 0xFF000000);
    EXPECT_EQ(list.items.size(), 8u);
    s.stage().removeChild(nothing);

    // A hidden stage, a transparent subtree or an empty target draw nothing.
    s.view->alpha = 0;
    list.build(s.stage(), 200, 150, 0xFF000000);
    EXPECT_EQ(list.items.size(), 7u);
    list.build(s.stage(), 0, 150, 0xFF000000);
    EXPECT_TRUE(list.items.empty());
    s.stage().visible = false;
    list.build(s.stage(), 200, 150, 0xFF000000);
    EXPECT_TRUE(list.items.empty());
}

TEST(DisplayLists, EveryChangeOfTheRegionTableIsDamageAndTheFrameAfterHasNone)
{
    changetable::Scene scene;
    DisplayList last, now;
    Damage d;
    last.build(scene.stage(), 200, 150, 0xFF000000);
    for (const changetable::Change& c : changetable::changes()) {
        c.apply(scene);
        now.build(scene.stage(), 200, 150, 0xFF000000);
        d.find(last, now);
        EXPECT_EQ(d.empty(), !c.shows) << c.name;
        EXPECT_FALSE(d.whole()) << c.name;
        std::swap(last, now);
        now.build(scene.stage(), 200, 150, 0xFF000000);
        d.find(last, now);
        EXPECT_TRUE(d.empty()) << c.name << ", the frame after: " << text(d.regions());
        std::swap(last, now);
    }
}
