// The renderer through headless screenshots: pixel probes for opacity, rotation, scale, clipping,
// smoothing, button looks, streamed pixel buffers and redrawn text and shapes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/Container.h"
#include "platform/HeadlessPlatform.h"
#include "platform/Picture.h"
#include "platform/PushButton.h"
#include "platform/Shape.h"
#include "platform/TextField.h"
#include "platform/Renderer.h"
#include "platform/sdl/Screenshot.h"

using namespace platform;

namespace {

constexpr uint32_t BLACK = 0xFF000000;
constexpr uint32_t WHITE = 0xFFFFFFFF;
constexpr uint32_t RED = 0xFFFF0000;
constexpr uint32_t GREEN = 0xFF00FF00;
constexpr uint32_t BLUE = 0xFF0000FF;

int red(uint32_t p) { return (p >> 16) & 0xFF; }
int green(uint32_t p) { return (p >> 8) & 0xFF; }
int blue(uint32_t p) { return p & 0xFF; }

PicturePtr solid(int w, int h, uint32_t argb)
{
    return std::make_shared<Picture>("solid", w, h, [argb](PixelBuffer& p) { p.fill(argb); });
}

BitmapPtr bitmapAt(PicturePtr picture, double x, double y, bool smoothing = false)
{
    auto b = std::make_shared<Bitmap>(std::move(picture), smoothing);
    b->x = x;
    b->y = y;
    return b;
}

// Colours within a small tolerance per channel (blending rounds differently on the way).
::testing::AssertionResult near(uint32_t actual, uint32_t expected, int tolerance = 2)
{
    if (std::abs(red(actual) - red(expected)) <= tolerance && std::abs(green(actual) - green(expected)) <= tolerance &&
        std::abs(blue(actual) - blue(expected)) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    char text[64];
    std::snprintf(text, sizeof text, "0x%08X, expected about 0x%08X", actual, expected);
    return ::testing::AssertionFailure() << text;
}

class RenderTest : public ::testing::Test {
protected:
    HeadlessPlatform app{200, 150};
    Stage& stage = app.stage();

    PixelBuffer shot(uint32_t background = BLACK) { return Screenshot::take(stage, background); }
};

} // namespace

TEST_F(RenderTest, OpacityMultipliesDownTheTreeOverStraightAlphaPixels)
{
    auto group = std::make_shared<Container>();
    group->alpha = 0.5;
    auto opaque = bitmapAt(solid(20, 20, RED), 10, 10);
    opaque->alpha = 0.5;
    group->addChild(opaque);
    // Straight alpha: half-transparent pure red, not a dark premultiplied red.
    group->addChild(bitmapAt(solid(20, 20, 0x80FF0000), 50, 10));
    stage.addChild(group);
    auto hidden = bitmapAt(solid(20, 20, RED), 90, 10);
    hidden->visible = false;
    stage.addChild(hidden);
    auto clear = bitmapAt(solid(20, 20, RED), 130, 10);
    clear->alpha = 0;
    stage.addChild(clear);

    PixelBuffer onBlack = shot(BLACK);
    EXPECT_TRUE(near(onBlack.getPixel(20, 20), 0xFF400000));   // 1 x 0.5 x 0.5
    EXPECT_TRUE(near(onBlack.getPixel(60, 20), 0xFF400000));   // 0.5 (pixel) x 0.5 (group)
    EXPECT_TRUE(near(onBlack.getPixel(100, 20), BLACK, 0));
    EXPECT_TRUE(near(onBlack.getPixel(140, 20), BLACK, 0));

    group->alpha = 1;
    PixelBuffer onWhite = shot(WHITE);
    EXPECT_TRUE(near(onWhite.getPixel(60, 20), 0xFFFF7F7F));
    EXPECT_TRUE(near(onWhite.getPixel(20, 20), 0xFFFF7F7F));
}

TEST_F(RenderTest, OpaquePixelsStillBlendWhereTheyAreNotDrawnAtFullOpacity)
{
    // Opaque textures are copied at full opacity; under a half-transparent parent they must blend.
    auto group = std::make_shared<Container>();
    group->alpha = 0.5;
    group->addChild(bitmapAt(solid(20, 20, RED), 10, 10));
    stage.addChild(group);
    stage.addChild(bitmapAt(solid(20, 20, RED), 50, 10));
    // A turned copy leaves the corners of its bounds alone.
    auto turned = bitmapAt(solid(40, 40, BLUE), 130, 10);
    turned->rotation = 45;
    stage.addChild(turned);
    // A pixel buffer that was opaque blends where it has taken half-transparent pixels since.
    auto buffer = std::make_shared<PixelBuffer>(20, 20, GREEN);
    auto streamed = std::make_shared<Bitmap>(buffer);
    streamed->x = 10;
    streamed->y = 50;
    stage.addChild(streamed);
    Screenshot canvas(200, 150);
    auto render = [&](uint32_t background) {
        canvas.render(stage, background);
        return canvas.pixels();
    };

    PixelBuffer s = render(WHITE);
    EXPECT_TRUE(near(s.getPixel(20, 20), 0xFFFF7F7F));
    EXPECT_TRUE(near(s.getPixel(60, 20), RED, 0));
    EXPECT_TRUE(near(s.getPixel(130, 40), BLUE));      // the turned square's middle
    EXPECT_TRUE(near(s.getPixel(150, 14), WHITE, 0));  // the upper right corner of its bounds lies outside
    EXPECT_TRUE(near(s.getPixel(20, 60), GREEN, 0));

    buffer->fillRect({0, 0, 10, 10}, 0x8000FF00);
    s = render(WHITE);
    EXPECT_TRUE(near(s.getPixel(12, 52), 0xFF7FFF7F));
    EXPECT_TRUE(near(s.getPixel(25, 65), GREEN, 0));
    buffer->fillRect({0, 0, 10, 10}, GREEN);
    buffer->fillRect({15, 15, 5, 5}, 0x00000000);
    s = render(RED);
    EXPECT_TRUE(near(s.getPixel(12, 52), GREEN, 0));
    EXPECT_TRUE(near(s.getPixel(27, 67), RED, 0));
}

TEST_F(RenderTest, RotationIsClockwiseAboutTheOrigin)
{
    // Left half red, right half blue, so the direction of the turn shows.
    auto picture = std::make_shared<Picture>("halves", 40, 10, [](PixelBuffer& p) {
        p.fillRect({0, 0, 20, 10}, RED);
        p.fillRect({20, 0, 20, 10}, BLUE);
    });
    auto b = bitmapAt(picture, 100, 50);
    b->rotation = 90;
    stage.addChild(b);

    PixelBuffer s = shot();
    // The local x axis now points down the screen and the local y axis to the left.
    EXPECT_TRUE(near(s.getPixel(95, 55), RED));
    EXPECT_TRUE(near(s.getPixel(95, 85), BLUE));
    EXPECT_TRUE(near(s.getPixel(105, 60), BLACK, 0));
    EXPECT_TRUE(near(s.getPixel(95, 45), BLACK, 0));
    EXPECT_TRUE(near(s.getPixel(85, 60), BLACK, 0));
    EXPECT_TRUE(near(s.getPixel(95, 95), BLACK, 0));

    b->rotation = 180;
    s = shot();
    EXPECT_TRUE(near(s.getPixel(95, 45), RED));
    EXPECT_TRUE(near(s.getPixel(70, 45), BLUE));
    EXPECT_TRUE(near(s.getPixel(95, 55), BLACK, 0));
}

TEST_F(RenderTest, TurnedBitmapsThatBlendKeepDirectionScaleOpacityClipAndSkew)
{
    // Half-transparent pixels, so none of these is drawn as a plain copy.
    auto halves = std::make_shared<Picture>("halves", 40, 10, [](PixelBuffer& p) {
        p.fillRect({0, 0, 20, 10}, 0x80FF0000);
        p.fillRect({20, 0, 20, 10}, 0x800000FF);
    });
    auto quarter = bitmapAt(halves, 100, 50);
    quarter->rotation = 90;
    stage.addChild(quarter);
    // Turned 45 degrees and doubled: a diamond from (50, 60) down to (50, 117), at half opacity.
    auto faded = bitmapAt(solid(20, 20, RED), 50, 60);
    faded->rotation = 45;
    faded->scaleX = faded->scaleY = 2;
    faded->alpha = 0.5;
    stage.addChild(faded);
    // The same diamond from (150, 20), cut off at y 50 by its parent's scroll rectangle.
    auto view = std::make_shared<Container>();
    view->x = 120;
    view->y = 20;
    view->scrollRect = Rect{0, 0, 60, 30};
    auto clipped = bitmapAt(solid(20, 20, 0x80FF0000), 30, 0);
    clipped->rotation = 45;
    clipped->scaleX = clipped->scaleY = 2;
    view->addChild(clipped);
    stage.addChild(view);
    // A turned square in a parent stretched three times along x: a flat diamond, not a square.
    auto stretched = std::make_shared<Container>();
    stretched->x = 100;
    stretched->y = 100;
    stretched->scaleX = 3;
    auto turned = bitmapAt(solid(10, 10, 0x800000FF), 0, 0);
    turned->rotation = 45;
    stretched->addChild(turned);
    stage.addChild(stretched);

    PixelBuffer s = shot();
    EXPECT_TRUE(near(s.getPixel(95, 55), 0xFF800000));
    EXPECT_TRUE(near(s.getPixel(95, 85), 0xFF000080));
    EXPECT_TRUE(near(s.getPixel(50, 88), 0xFF800000));
    EXPECT_TRUE(near(s.getPixel(50, 112), 0xFF800000));
    EXPECT_TRUE(near(s.getPixel(70, 65), BLACK, 0));
    EXPECT_TRUE(near(s.getPixel(30, 65), BLACK, 0));
    EXPECT_TRUE(near(s.getPixel(150, 45), 0xFF800000));
    EXPECT_TRUE(near(s.getPixel(150, 55), BLACK, 0));
    EXPECT_TRUE(near(s.getPixel(118, 107), 0xFF000080));
    EXPECT_TRUE(near(s.getPixel(100, 116), BLACK, 0));
}

TEST_F(RenderTest, ScaleAppliesThroughNestedContainers)
{
    auto b = bitmapAt(solid(10, 10, GREEN), 20, 20);
    b->scaleX = 3;
    b->scaleY = 2;
    stage.addChild(b);
    auto group = std::make_shared<Container>();
    group->x = 100;
    group->y = 10;
    group->scaleX = group->scaleY = 2;
    group->addChild(bitmapAt(solid(10, 10, BLUE), 5, 5));  // screen 110..130, 20..40
    stage.addChild(group);

    PixelBuffer s = shot();
    EXPECT_TRUE(near(s.getPixel(21, 21), GREEN));
    EXPECT_TRUE(near(s.getPixel(48, 38), GREEN));
    EXPECT_TRUE(near(s.getPixel(52, 30), BLACK, 0));
    EXPECT_TRUE(near(s.getPixel(30, 42), BLACK, 0));
    EXPECT_TRUE(near(s.getPixel(111, 21), BLUE));
    EXPECT_TRUE(near(s.getPixel(128, 38), BLUE));
    EXPECT_TRUE(near(s.getPixel(108, 30), BLACK, 0));
    EXPECT_TRUE(near(s.getPixel(132, 30), BLACK, 0));
}

TEST_F(RenderTest, ScrollRectClipsAndShiftsTheContent)
{
    // Each pixel tells where it lies in the picture: red = 2x, green = 2y.
    auto gradient = std::make_shared<Picture>("positions", 100, 100, [](PixelBuffer& p) {
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x) p.setPixel(x, y, 0xFF000000u | uint32_t(2 * x) << 16 | uint32_t(2 * y) << 8);
    });
    auto view = std::make_shared<Container>();
    view->x = 50;
    view->y = 50;
    view->scrollRect = Rect{10, 20, 30, 15};
    view->addChild(bitmapAt(gradient, 0, 0));
    stage.addChild(view);

    PixelBuffer s = shot(WHITE);
    EXPECT_TRUE(near(s.getPixel(50, 50), 0xFF000000u | 20 << 16 | 40 << 8, 0));  // content (10, 20)
    EXPECT_TRUE(near(s.getPixel(79, 64), 0xFF000000u | 78 << 16 | 68 << 8, 0));  // content (39, 34)
    for (auto [x, y] : {std::pair{80, 55}, {55, 65}, {49, 55}, {55, 49}}) {
        EXPECT_TRUE(near(s.getPixel(x, y), WHITE, 0)) << x << ", " << y;
    }

    // A clip inside a clip keeps only what both let through.
    auto inner = std::make_shared<Container>();
    inner->x = 20;
    inner->scrollRect = Rect{0, 0, 40, 40};
    inner->addChild(bitmapAt(solid(40, 40, BLUE), 0, 0));
    view->addChild(inner);  // content x 20..60 lies at screen 60..100, the outer clip ends at 80
    s = shot(WHITE);
    EXPECT_TRUE(near(s.getPixel(70, 60), BLUE, 0));
    EXPECT_TRUE(near(s.getPixel(85, 60), WHITE, 0));
    EXPECT_TRUE(near(s.getPixel(70, 66), WHITE, 0));
}

TEST_F(RenderTest, SmoothingFiltersAndNearestKeepsHardEdges)
{
    auto twoPixels = std::make_shared<Picture>("two", 2, 1, [](PixelBuffer& p) {
        p.setPixel(0, 0, BLACK);
        p.setPixel(1, 0, WHITE);
    });
    auto sharp = bitmapAt(twoPixels, 0, 0, false);
    auto smooth = bitmapAt(twoPixels, 0, 40, true);
    for (const auto& b : {sharp, smooth}) {
        b->scaleX = b->scaleY = 20;
        stage.addChild(b);
    }

    PixelBuffer s = shot();
    std::set<int> sharpValues, smoothValues;
    for (int x = 0; x < 40; ++x) {
        sharpValues.insert(red(s.getPixel(x, 10)));
        smoothValues.insert(red(s.getPixel(x, 50)));
    }
    EXPECT_EQ(sharpValues, (std::set<int>{0, 255}));
    EXPECT_EQ(red(s.getPixel(19, 10)), 0);
    EXPECT_EQ(red(s.getPixel(20, 10)), 255);
    EXPECT_GT(smoothValues.size(), 5u);
    EXPECT_GT(red(s.getPixel(20, 50)), 60);
    EXPECT_LT(red(s.getPixel(20, 50)), 195);
}

TEST_F(RenderTest, ButtonShowsItsCurrentLookAndNeverTheHitArea)
{
    auto look = [](uint32_t argb) { return bitmapAt(solid(30, 20, argb), 0, 0); };
    auto hitArea = bitmapAt(solid(60, 40, WHITE), -15, -10);
    auto button = std::make_shared<PushButton>(look(RED), look(GREEN), look(BLUE), hitArea);
    button->x = 50;
    button->y = 50;
    stage.addChild(button);

    EXPECT_TRUE(near(shot().getPixel(60, 60), RED));
    EXPECT_TRUE(near(shot().getPixel(40, 45), BLACK, 0));  // inside the hit area only
    app.pointerMove(40, 45);
    EXPECT_TRUE(near(shot().getPixel(60, 60), GREEN));
    app.pointerDown(40, 45);
    EXPECT_TRUE(near(shot().getPixel(60, 60), BLUE));
    button->setEnabled(false);
    EXPECT_TRUE(near(shot().getPixel(60, 60), RED));
}

TEST_F(RenderTest, PixelBufferChangesAreDrawnByEveryBitmapOfIt)
{
    auto buffer = std::make_shared<PixelBuffer>(50, 50, BLUE);
    auto b = std::make_shared<Bitmap>(buffer);
    b->x = 10;
    b->y = 10;
    stage.addChild(b);
    Screenshot canvas(200, 150);

    canvas.render(stage);
    EXPECT_TRUE(near(canvas.pixels().getPixel(15, 15), BLUE, 0));

    buffer->fillRect({0, 0, 5, 5}, RED);
    canvas.render(stage);
    EXPECT_TRUE(near(canvas.pixels().getPixel(12, 12), RED, 0));

    // A second bitmap of the same buffer with the other smoothing gets the changes too.
    auto smooth = std::make_shared<Bitmap>(buffer, true);
    smooth->x = 100;
    smooth->y = 10;
    stage.addChild(smooth);
    canvas.render(stage);
    buffer->fillRect({40, 40, 10, 10}, RED);
    canvas.render(stage);
    EXPECT_TRUE(near(canvas.pixels().getPixel(55, 55), RED, 0));
    EXPECT_TRUE(near(canvas.pixels().getPixel(145, 55), RED, 0));
}

TEST(EdgeColours, InvisiblePixelsTakeTheWeightedColourOfTheirVisibleNeighbours)
{
    // A red and a half-transparent blue pixel in a 5 x 3 buffer; the right column is out of reach.
    PixelBuffer p(5, 3);
    p.setPixel(1, 1, RED);
    p.setPixel(2, 1, 0x800000FF);
    std::vector<uint32_t> out;
    copyWithEdgeColours(p, {0, 0, 5, 3}, out);
    ASSERT_EQ(out.size(), 15u);
    const auto at = [&](int x, int y) { return out[static_cast<size_t>(y) * 5 + x]; };
    EXPECT_EQ(at(1, 1), RED);
    EXPECT_EQ(at(2, 1), 0x800000FFu);
    EXPECT_EQ(at(0, 0), 0x00FF0000u);  // the red one only
    EXPECT_EQ(at(3, 2), 0x000000FFu);  // the blue one only
    EXPECT_EQ(at(1, 0), 0x00AA0055u);  // red weighs 255, blue 128
    EXPECT_EQ(at(4, 1), 0u);
    // A part of the buffer: its border pixels still see the neighbours outside it.
    copyWithEdgeColours(p, {3, 0, 2, 2}, out);
    EXPECT_EQ(out, (std::vector<uint32_t>{0x000000FF, 0, 0x000000FF, 0}));
}

TEST_F(RenderTest, ScaledSmoothPicturesAndBuffersKeepLightEdgesLight)
{
    // White squares with a transparent rim, drawn filtered at a screen scale below 1 over white: the
    // invisible rim must not bleed black into the edge. The buffer's square arrives as a change.
    const auto whiteSquare = [](PixelBuffer& p) { p.fillRect({4, 4, 24, 24}, WHITE); };
    auto buffer = std::make_shared<PixelBuffer>(32, 32);
    auto fromBuffer = std::make_shared<Bitmap>(buffer, true);
    fromBuffer->x = 70.3;
    fromBuffer->y = 20.6;
    stage.addChild(bitmapAt(std::make_shared<Picture>("square", 32, 32, whiteSquare), 20.3, 20.6, true));
    stage.addChild(fromBuffer);
    stage.scaleX = stage.scaleY = 0.625;
    Screenshot canvas(200, 150);
    canvas.render(stage, WHITE);
    whiteSquare(*buffer);
    canvas.render(stage, WHITE);

    const PixelBuffer s = canvas.pixels();
    for (int y = 0; y < 50; ++y) {
        for (int x = 0; x < 80; ++x) {
            ASSERT_TRUE(near(s.getPixel(x, y), WHITE, 3)) << x << "," << y;
        }
    }
    // The squares are drawn (the probe is not looking at an empty screen).
    canvas.render(stage, BLACK);
    EXPECT_TRUE(near(canvas.pixels().getPixel(22, 22), WHITE, 3));
    EXPECT_TRUE(near(canvas.pixels().getPixel(53, 22), WHITE, 3));
}

TEST_F(RenderTest, TexturesOfObjectsThatDiedAreReleased)
{
    // In software only turned and scaled entries have pixels of the drawer's own; the others are
    // drawn from their own pixels.
    Screenshot canvas(200, 150);
    auto turned = bitmapAt(solid(10, 10, RED), 20, 20);
    turned->rotation = 30;
    stage.addChild(turned);
    auto buffer = std::make_shared<PixelBuffer>(10, 10, BLUE);
    auto scaled = std::make_shared<Bitmap>(buffer);
    scaled->scaleX = 2;
    stage.addChild(scaled);
    stage.addChild(bitmapAt(solid(10, 10, GREEN), 100, 100));
    canvas.render(stage);
    EXPECT_EQ(canvas.renderer().cachedTextureCount(), 2u);
    stage.removeChildren();
    buffer.reset();
    canvas.render(stage);
    EXPECT_EQ(canvas.renderer().cachedTextureCount(), 0u);
}

TEST_F(RenderTest, APictureIsPaintedOnceAndDrawnFromItsOwnPixels)
{
    // The software drawer keeps no copy of a picture drawn upright: its pixels are the one copy,
    // painted once for every look of it, whatever the drawer drops.
    int paints = 0;
    auto picture = std::make_shared<Picture>("counted", 10, 10, [&paints](PixelBuffer& p) {
        ++paints;
        p.fill(RED);
    });
    stage.addChild(bitmapAt(picture, 0, 0));
    Screenshot canvas(200, 150);
    for (int frame = 0; frame < 3; ++frame)
        canvas.render(stage);
    EXPECT_EQ(paints, 1);
    EXPECT_TRUE(picture->isPainted());
    EXPECT_EQ(canvas.renderer().cachedTextureCount(), 0u);
    EXPECT_TRUE(near(canvas.pixels().getPixel(5, 5), RED, 0));

    // A second look (smoothed) is the same pixels, unscaled.
    stage.addChild(bitmapAt(picture, 20, 0, true));
    canvas.render(stage);
    canvas.renderer().clearCache();
    canvas.render(stage);
    EXPECT_EQ(paints, 1);
    EXPECT_TRUE(near(canvas.pixels().getPixel(5, 5), RED, 0));
    EXPECT_TRUE(near(canvas.pixels().getPixel(25, 5), RED, 0));
}

TEST_F(RenderTest, ShapesAndTextFieldsAreDrawnAndRedrawnWhenChanged)
{
    auto shape = std::make_shared<Shape>();
    shape->beginFill(0x00FF00);
    shape->drawRoundRect(0, 0, 40, 20, 0, 0);
    shape->endFill();
    shape->x = 10;
    shape->y = 10;
    stage.addChild(shape);
    auto text = std::make_shared<TextField>();
    text->setSize(30);
    text->setColor(0xFFFFFF);
    text->setText("M");
    text->x = 100;
    text->y = 10;
    stage.addChild(text);
    Screenshot canvas(200, 150);

    canvas.render(stage);
    PixelBuffer s = canvas.pixels();
    EXPECT_TRUE(near(s.getPixel(30, 20), GREEN));
    EXPECT_TRUE(near(s.getPixel(30, 33), BLACK, 0));
    EXPECT_TRUE(near(s.getPixel(55, 20), BLACK, 0));
    auto litPixels = [&](const PixelBuffer& p) {
        int n = 0;
        for (int y = 0; y < 150; ++y)
            for (int x = 90; x < 200; ++x) n += red(p.getPixel(x, y)) > 128;
        return n;
    };
    const int oneLetter = litPixels(s);
    EXPECT_GT(oneLetter, 30);
    // Drawn at its layout size, not at the oversampled size of its pixels.
    const Rect box = text->localBounds();
    for (int y = 0; y < 150; ++y)
        for (int x = static_cast<int>(100 + box.right()) + 2; x < 200; ++x) ASSERT_EQ(red(s.getPixel(x, y)), 0);

    shape->clear();
    shape->beginFill(0x0000FF);
    shape->drawRoundRect(0, 0, 40, 30, 0, 0);
    shape->endFill();
    text->setText("MM");
    canvas.render(stage);
    s = canvas.pixels();
    EXPECT_TRUE(near(s.getPixel(30, 20), BLUE));
    EXPECT_TRUE(near(s.getPixel(30, 36), BLUE));
    EXPECT_GT(litPixels(s), oneLetter * 3 / 2);
}

TEST_F(RenderTest, ScreenshotsAreDeterministicAndSaveAsPng)
{
    auto b = bitmapAt(solid(30, 30, 0xC0FF8000), 20, 20, true);
    b->rotation = 30;
    b->scaleX = 1.7;
    stage.addChild(b);
    PixelBuffer first = shot();
    PixelBuffer second = shot();
    ASSERT_EQ(first.width(), 200);
    ASSERT_EQ(first.height(), 150);
    EXPECT_TRUE(std::equal(first.data(), first.data() + 200 * 150, second.data()));

    const std::string path = app.dataFolder() + "/shot.png";
    ASSERT_TRUE(Screenshot::savePng(first, path));
    std::ifstream in(path, std::ios::binary);
    unsigned char head[24] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(head + 1), 3), "PNG");
    EXPECT_EQ((head[16] << 24) | (head[17] << 16) | (head[18] << 8) | head[19], 200);  // IHDR width
    EXPECT_EQ((head[20] << 24) | (head[21] << 16) | (head[22] << 8) | head[23], 150);  // IHDR height
    std::string error;
    EXPECT_FALSE(Screenshot::savePng(first, app.dataFolder() + "/no/such/folder/shot.png", &error));
    EXPECT_EQ(error, std::strerror(ENOENT));

    // Through a new file renamed over the path: a link there is replaced, not written through, and
    // a path that cannot take the file (a folder) leaves nothing behind.
    const std::filesystem::path folder = app.dataFolder();
    std::ofstream(folder / "kept.json") << "{}";
    std::filesystem::create_symlink(folder / "kept.json", folder / "link.png");
    std::filesystem::create_directory(folder / "a-folder.png");
    ASSERT_TRUE(Screenshot::savePng(first, (folder / "link.png").string()));
    EXPECT_FALSE(std::filesystem::is_symlink(folder / "link.png"));
    std::ifstream kept(folder / "kept.json");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "{}");
    EXPECT_FALSE(Screenshot::savePng(first, (folder / "a-folder.png").string(), &error));
    EXPECT_FALSE(error.empty());
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"a-folder.png", "kept.json", "link.png", "shot.png"}));
}
