// The display tree's geometry and bookkeeping, pixel buffers and pictures, and the text fields and
// shapes that draw themselves.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Bitmap.h"
#include "platform/Container.h"
#include "platform/PushButton.h"
#include "platform/Shape.h"
#include "platform/TextField.h"
#include "support/HeadlessFixture.h"

using namespace platform;

namespace {

// Makes a bitmap of known size over a buffer nobody has painted; the geometry tests need only its
// size and position.
BitmapPtr box(int w, int h, double x = 0, double y = 0)
{
    auto b = std::make_shared<Bitmap>(std::make_shared<PixelBuffer>(w, h));
    b->x = x;
    b->y = y;
    return b;
}

// Compares with a small tolerance, as rotations go through sines and square roots that are not
// exact in a double.
void expectRect(const Rect& r, double x, double y, double w, double h)
{
    EXPECT_NEAR(r.x, x, 1e-9);
    EXPECT_NEAR(r.y, y, 1e-9);
    EXPECT_NEAR(r.w, w, 1e-9);
    EXPECT_NEAR(r.h, h, 1e-9);
}

TEST(Geometry, TransformsComposeAndInvert)
{
    Matrix m = Matrix::fromTransform(10, 20, 2, 3, 90);
    Point p = m.apply({1, 1});  // scaled to (2, 3), turned clockwise to (-3, 2), moved
    EXPECT_DOUBLE_EQ(p.x, 7);
    EXPECT_DOUBLE_EQ(p.y, 22);
    Point back = m.inverted().apply(p);
    EXPECT_NEAR(back.x, 1, 1e-12);
    EXPECT_NEAR(back.y, 1, 1e-12);
    // The argument of multiplied is applied first: m takes (1, 1) to x 7, then the shift by 5
    // gives 12. In the other order the point would be shifted to (6, 1) first and end at x 7.
    Matrix t = Matrix::fromTransform(5, 0, 1, 1, 0).multiplied(m);
    EXPECT_DOUBLE_EQ(t.apply({1, 1}).x, 12);
    Matrix zero = Matrix::fromTransform(4, 4, 0, 1, 0).inverted();
    EXPECT_EQ(zero.apply({3, 3}).x, 3) << "a zero scale inverts to the identity";
    // The corners of the square land at (0, 0), (7.07, 7.07), (0, 14.14) and (-7.07, 7.07), and
    // the result is the upright rectangle around them; 7.07 is the square root of 50.
    expectRect(Matrix::fromTransform(0, 0, 1, 1, 45).mapRect({0, 0, 10, 10}), -std::sqrt(50.0), 0, 2 * std::sqrt(50.0), 2 * std::sqrt(50.0));
    IntRect u = IntRect{0, 0, 2, 2}.united({5, 5, 1, 1});
    EXPECT_EQ(u.w, 6);
    // An empty rectangle adds nothing to a union; if its origin counted, x would be 0 here.
    EXPECT_EQ(IntRect{}.united({1, 2, 3, 4}).x, 1);
    // The left and top edges belong to a rectangle, the right and bottom ones do not, so
    // neighbours that touch never both claim a point.
    EXPECT_TRUE(Rect({0, 0, 10, 10}).contains(0, 0));
    EXPECT_FALSE(Rect({0, 0, 10, 10}).contains(10, 5));
}

TEST(DisplayTree, ChildrenStackingAndBounds)
{
    auto c = std::make_shared<Container>();
    auto a = box(10, 10), b = box(20, 5, 30, 40), d = box(1, 1, -5, -5);
    c->addChild(a);
    c->addChild(b);
    c->addChildAt(d, 0);
    EXPECT_EQ(c->getChildIndex(d.get()), 0);
    EXPECT_EQ(c->getChildIndex(b.get()), 2);
    c->addChild(a);  // already here: moves on top
    EXPECT_EQ(c->getChildIndex(a.get()), 2);
    // An index past the end is brought back to the top place, here 2.
    c->setChildIndex(a, 99);
    EXPECT_EQ(c->getChildIndex(a.get()), 2);
    c->setChildIndex(a, 0);
    EXPECT_EQ(c->getChildAt(0), a);
    // The children span x from -5 (d) to 50 (b, 30 + 20) and y from -5 to 45 (b, 40 + 5), hence 55
    // by 50.
    expectRect(c->localBounds(), -5, -5, 55, 50);
    d->visible = false;
    expectRect(c->localBounds(), 0, 0, 50, 45);  // only visible children count

    c->scaleX = 2;
    c->x = 100;
    // The width is measured with the container's own scale, 50 * 2 = 100, while its position has
    // no part in it.
    EXPECT_DOUBLE_EQ(c->width(), 100);
    EXPECT_DOUBLE_EQ(c->height(), 45);

    // Moving a child into another container takes it out of the first.
    auto other = std::make_shared<Container>();
    other->addChild(b);
    EXPECT_EQ(c->getChildIndex(b.get()), -1);
    EXPECT_EQ(b->parent(), other.get());
    c->removeChild(b);  // not a child: nothing
    EXPECT_EQ(b->parent(), other.get());
    c->addChild(other);
    EXPECT_TRUE(c->contains(b.get()));
    // Since c already holds other, obeying this call would close a ring of parents, and any walk
    // up the tree would never end. The call is ignored and c stays without a parent.
    other->addChild(c);  // a container cannot go inside its own subtree
    EXPECT_EQ(c->parent(), nullptr);
    c->removeChildren();
    EXPECT_EQ(c->numChildren(), 0);
    EXPECT_EQ(other->parent(), nullptr);
    // An index that is not there is ignored, even in an empty container; the test passes by
    // getting past this call.
    c->removeChildAt(5);
}

TEST(DisplayTree, ScrollRectangleShiftsAndClips)
{
    auto list = std::make_shared<Container>();
    list->x = 100;
    list->y = 50;
    list->addChild(box(200, 1000));
    // The rectangle is in the coordinates of the content: its corner (0, 150) is shown at the
    // container's origin. The bounds become its size at (0, 0), however large the children are.
    list->scrollRect = Rect{0, 150, 100, 300};
    expectRect(list->localBounds(), 0, 0, 100, 300);
    auto row = box(10, 10, 5, 200);
    list->addChild(row);
    Point g = row->localToGlobal({0, 0});
    EXPECT_DOUBLE_EQ(g.x, 105);
    EXPECT_DOUBLE_EQ(g.y, 100);  // 50 + 200 - 150
    // The way back subtracts the row's global origin: (110, 105) - (105, 100) = (5, 5).
    Point l = row->globalToLocal({110, 105});
    EXPECT_DOUBLE_EQ(l.x, 5);
    EXPECT_DOUBLE_EQ(l.y, 5);
}

TEST_F(HeadlessFixture, VisibilityAndStageMembership)
{
    auto outer = std::make_shared<Container>();
    auto leaf = box(4, 4);
    outer->addChild(leaf);
    EXPECT_EQ(leaf->stage(), nullptr);
    stage().addChild(outer);
    EXPECT_EQ(leaf->stage(), &stage());
    EXPECT_TRUE(leaf->isVisibleOnStage());
    // The leaf's own flag is still true; one hidden ancestor is enough to hide it.
    outer->visible = false;
    EXPECT_FALSE(leaf->isVisibleOnStage());
    stage().removeChild(outer);
    EXPECT_EQ(leaf->stage(), nullptr);
}

TEST(PixelBuffers, RectanglesAndChangeTracking)
{
    PixelBuffer p(1480, 1000);
    EXPECT_EQ(p.getPixel(0, 0), 0u);
    EXPECT_TRUE(p.changesSince(0).isEmpty());
    std::vector<uint32_t> square(19 * 19, 0x80FFFFFF);
    EXPECT_TRUE(p.setPixels(100, 200, 19, 19, square.data()));
    // The square covers columns 100 to 118, so 118 is its last one and 119 lies just outside.
    EXPECT_EQ(p.getPixel(118, 218), 0x80FFFFFFu);
    EXPECT_EQ(p.getPixel(119, 218), 0u);
    IntRect ch = p.changesSince(0);
    EXPECT_EQ(ch.x, 100);
    EXPECT_EQ(ch.w, 19);
    // A reader remembers the version it last saw and asks for the area changed since; asking with
    // the current version gives an empty one.
    uint64_t v = p.version();
    EXPECT_TRUE(p.changesSince(v).isEmpty());

    // Squares not wholly inside read and write nothing.
    std::vector<uint32_t> out(19 * 19, 7);
    // 1470 + 19 = 1489 goes past the width of 1480. The output was filled with 7 so that a partial
    // read would show.
    EXPECT_FALSE(p.getPixels(1470, 0, 19, 19, out.data()));
    EXPECT_EQ(out[0], 7u);
    EXPECT_FALSE(p.getPixels(-1, 0, 19, 19, out.data()));
    EXPECT_FALSE(p.setPixels(0, 990, 19, 19, square.data()));
    // A refused write does not count as a change, so the version stays as it was.
    EXPECT_EQ(p.version(), v);
    EXPECT_TRUE(p.getPixels(100, 200, 19, 19, out.data()));
    EXPECT_EQ(out, square);

    p.setPixel(-1, 5, 1);
    EXPECT_EQ(p.getPixel(-1, 5), 0u);
    // Unlike setPixels, a fill reaching over the edge is cut to the buffer: columns 1470 to 1479
    // remain, so the changed area is 10 wide.
    p.fillRect({1470, 990, 100, 100}, 0xFF000000);  // clipped
    EXPECT_EQ(p.getPixel(1479, 999), 0xFF000000u);
    EXPECT_EQ(p.changesSince(v).w, 10);
    EXPECT_EQ(p.changesSince(v).x, 1470);
    v = p.version();
    p.fill(0);
    EXPECT_EQ(p.getPixel(1479, 999), 0u);
    EXPECT_EQ(p.changesSince(v).w, 1480);
}

TEST(Pictures, PaintedOnceOnFirstUse)
{
    int paints = 0;
    auto pic = std::make_shared<Picture>("ImgTest", 3, 2, [&](PixelBuffer& px) {
        ++paints;
        px.setPixel(2, 1, 0xFF112233);
    });
    // A picture without a paint function is allowed, and its pixels stay transparent.
    auto other = std::make_shared<Picture>("ImgOther", 1, 1, nullptr);
    EXPECT_NE(pic->id(), other->id());
    EXPECT_FALSE(pic->isPainted());
    Bitmap a(pic), b(pic, true);
    EXPECT_EQ(a.pixelWidth(), 3);
    expectRect(b.localBounds(), 0, 0, 3, 2);
    EXPECT_EQ(paints, 0) << "sizes come without painting";
    // The first call for the pixels runs the paint function; the next one finds them ready, so the
    // count stays at 1.
    EXPECT_EQ(pic->pixels().getPixel(2, 1), 0xFF112233u);
    pic->pixels();
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(other->pixels().getPixel(0, 0), 0u);
}

TEST(TextFields, SizedToTheirTextAndRenderedStraightAlpha)
{
    TextField t;
    t.setSize(40);
    t.setColor(0xFF0000);
    t.setText("12 + 7 = 19");
    Rect r = t.localBounds();
    EXPECT_EQ(r.x, 0);
    // Glyph widths depend on the font, so the size is held to a range and not to exact numbers.
    EXPECT_GT(r.w, 150);
    EXPECT_LT(r.w, 300);
    EXPECT_GT(r.h, 40);
    EXPECT_LT(r.h, 60);

    TextField longer;
    longer.setSize(40);
    longer.setText("12 + 7 = 199");
    EXPECT_GT(longer.width(), r.w) << "grows from its left edge with the text";
    TextField big;
    big.setSize(80);
    big.setText("12 + 7 = 19");
    // Of the width, 4 units are a margin that does not grow with the text size, as the empty field
    // below shows, so they are taken off before the doubled size is compared.
    EXPECT_NEAR(big.localBounds().w - 4, 2 * (r.w - 4), 2);

    const PixelBuffer& px = t.rendered();
    EXPECT_EQ(px.width(), static_cast<int>(std::ceil(r.w * TextField::OVERSAMPLE)));
    int inked = 0, partial = 0;
    for (int y = 0; y < px.height(); ++y)
        for (int x = 0; x < px.width(); ++x) {
            uint32_t p = px.getPixel(x, y);
            if (p >> 24) {
                ++inked;
                // With premultiplied colours a half opaque red pixel would hold about 0x80 in its
                // red byte instead of 0xFF.
                EXPECT_EQ(p & 0xFFFFFF, 0xFF0000u) << "straight alpha keeps the colour at every opacity";
                partial += (p >> 24) < 255;
            }
        }
    EXPECT_GT(inked, 500);
    EXPECT_GT(partial, 0) << "antialiased edges";

    const PixelBuffer* before = &t.rendered();
    t.setText("12 + 7 = 19");  // unchanged: no new rendering
    EXPECT_EQ(&t.rendered(), before);
    t.setBold(true);
    EXPECT_GT(t.localBounds().w, r.w);

    TextField empty;
    EXPECT_GT(empty.localBounds().h, 0);
    EXPECT_NEAR(empty.localBounds().w, 4, 1e-9);
}

TEST(Shapes, LinesAndRoundRectanglesWithTheirStrokes)
{
    Shape s;
    EXPECT_TRUE(s.localBounds().isEmpty());
    s.lineStyle(10, 0x00FF00);
    s.moveTo(10, 10);
    s.lineTo(110, 10);
    expectRect(s.localBounds(), 5, 5, 110, 10);  // round caps reach half the thickness
    const PixelBuffer& px = s.rendered();
    // Turns a point of the shape into a pixel by way of the rendering's origin and oversampling.
    // It asks for the rendering anew on each call, so it also serves after the shape is drawn
    // again.
    auto at = [&](double lx, double ly) {
        Point o = s.renderedOrigin();
        return s.rendered().getPixel(static_cast<int>((lx - o.x) * Shape::OVERSAMPLE), static_cast<int>((ly - o.y) * Shape::OVERSAMPLE));
    };
    EXPECT_EQ(at(60, 10), 0xFF00FF00u);
    // The line starts at x 10, so x 6 is inked only by the round cap, which reaches back to 5.
    EXPECT_EQ(at(6, 10) >> 24, 255u) << "the cap";
    EXPECT_EQ(at(60, 20), 0u);
    EXPECT_GE(px.width(), 220);

    s.clear();
    s.noLine();
    s.beginFill(0x0000FF, 0.5);
    s.drawRoundRect(0, 0, 100, 50, 40, 40);
    s.endFill();
    expectRect(s.localBounds(), 0, 0, 100, 50);
    EXPECT_EQ(at(50, 25) & 0xFFFFFF, 0x0000FFu);
    // Half opacity is 127.5 of 255, so either neighbouring whole number is accepted.
    EXPECT_NEAR(static_cast<double>(at(50, 25) >> 24), 128, 1);
    EXPECT_EQ(at(1, 1), 0u) << "the corner is rounded off";
    EXPECT_NE(at(1, 25), 0u);

    s.lineStyle(4, 0xFFFFFF);
    s.drawRoundRect(200, 0, 10, 10, 0, 0);
    // The stroke of 4 reaches 2 beyond the new rectangle, to x 212 and up to y -2. The first
    // rectangle was drawn without a line and keeps its edges at 0 and 50, so the height is 52.
    expectRect(s.localBounds(), 0, -2, 212, 52);
}

TEST(PushButtons, LooksAndHitArea)
{
    auto idle = box(40, 40), hover = box(44, 44), pressed = box(60, 60);
    // The fourth object is the hit area, here the same 60 by 60 box as the pressed look, so (55,
    // 55) hits although the idle look ends at 40.
    PushButton b(idle, hover, pressed, pressed);
    EXPECT_EQ(b.currentLookObject(), idle);
    expectRect(b.localBounds(), 0, 0, 40, 40);
    EXPECT_TRUE(b.hitsLocal(55, 55)) << "the hit area, not the idle look";
    EXPECT_FALSE(b.hitsLocal(61, 5));
    b.setLook(PushButton::Look::Hover);
    EXPECT_EQ(b.currentLookObject(), hover);
    // Disabling drops the hover look at once, and later calls of setLook have no effect while the
    // button is disabled.
    b.setEnabled(false);
    EXPECT_EQ(b.look(), PushButton::Look::Idle);
    b.setLook(PushButton::Look::Pressed);
    EXPECT_EQ(b.look(), PushButton::Look::Idle);
    PushButton single(idle, idle, idle, idle);
    EXPECT_EQ(single.hitArea(), idle);
}

} // namespace
