// Redraw regions of the software drawer on small display trees: each kind of change of the region
// table, applied alone between two frames, gives the pixels of a whole redraw; a frame with no
// change draws and presents nothing; what must draw the whole target does; only a buffer's ink is
// blended; pictures turning step by step redraw only where their pixels change, as a whole redraw.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/ChangeTable.h"
#include "support/RedrawCheck.h"
#include "support/SdlFaults.h"
#include "support/SteppedSdlPlatform.h"
#include "support/TempDataHome.h"

using namespace platform;

namespace {

using changetable::Change;
using changetable::Scene;
using changetable::at;
using changetable::picture;

TEST(RedrawRegions, EachKindOfChangeGivesThePixelsOfAWholeRedraw)
{
    Scene scene;
    RedrawCheck check(200, 150);
    ASSERT_TRUE(check.frame(scene.app.stage(), "first"));
    EXPECT_TRUE(check.regionRenderer().lastFrame().whole);
    for (const Change& c : changetable::changes()) {
        c.apply(scene);
        ASSERT_TRUE(check.frame(scene.app.stage(), c.name));
        EXPECT_EQ(check.regionRenderer().lastFrame().regions.empty(), !c.shows) << c.name;
        EXPECT_FALSE(check.regionRenderer().lastFrame().whole) << c.name;
        ASSERT_TRUE(check.frame(scene.app.stage(), std::string(c.name) + ", the frame after"));
        EXPECT_TRUE(check.regionRenderer().lastFrame().regions.empty()) << c.name << " drew again";
    }
}

TEST(RedrawRegions, AFrameWithNoChangeDrawsNothingAndAChangeDrawsOnlyAroundIt)
{
    Scene scene;
    Screenshot canvas(200, 150);
    Renderer& r = canvas.renderer();
    r.setRedrawRegions(true);
    canvas.render(scene.app.stage());
    EXPECT_TRUE(r.lastFrame().whole);
    // With the blank board left out, seven objects remain to be drawn: three bitmaps, the clipped
    // one, the text, the shape and the button.
    EXPECT_GT(r.lastFrame().draws, 5);
    // The background covers the target: nothing under it is drawn and nothing is cleared.
    EXPECT_EQ(r.lastFrame().area, 200 * 150);
    for (int i = 0; i < 3; ++i) {
        canvas.render(scene.app.stage());
        EXPECT_EQ(r.lastFrame().draws, 0);
        EXPECT_TRUE(r.lastFrame().regions.empty());
        EXPECT_EQ(r.lastFrame().area, 0);
    }
    // A stamp on the board: the region holds the stamp as drawn (scaled by 1.3) and little more.
    scene.ink->fillRect({30, 30, 5, 5}, 0xFFFFFFFF);
    canvas.render(scene.app.stage());
    ASSERT_EQ(r.lastFrame().regions.size(), 1u);
    // Five pixels become 6.5 on screen: x 49.5 to 56 and y 119 to 125.5, which touches 7 x 7
    // pixels. The upper limit leaves a few pixels for a margin around the smoothed edge.
    EXPECT_LE(r.lastFrame().area, 12 * 12);
    EXPECT_GE(r.lastFrame().area, 6 * 6);

    // A new background colour, a new size, and invalidate() draw everything.
    canvas.render(scene.app.stage(), 0xFF112233);
    EXPECT_TRUE(r.lastFrame().whole);
    // The colour is the same as in the frame before, so only this call can cause the next whole
    // redraw. It lasts for one frame, as the third render shows.
    r.invalidate();
    canvas.render(scene.app.stage(), 0xFF112233);
    EXPECT_TRUE(r.lastFrame().whole);
    canvas.render(scene.app.stage(), 0xFF112233);
    EXPECT_FALSE(r.lastFrame().whole);
}

TEST(RedrawRegions, OnlyTheInkedPartOfABufferIsBlended)
{
    HeadlessPlatform app(400, 300);
    auto buffer = std::make_shared<PixelBuffer>(400, 300);
    app.stage().addChild(std::make_shared<Bitmap>(buffer));
    Screenshot canvas(400, 300);
    canvas.render(app.stage());
    // An empty buffer is not drawn at all; a stamp is drawn as its own small rectangle.
    EXPECT_EQ(canvas.renderer().lastFrame().draws, 0);
    buffer->fillRect({100, 100, 19, 19}, 0xFF000000);
    buffer->fillRect({300, 50, 19, 19}, 0x80FFFFFF);
    // The two stamps share one bounding rectangle, x 100 up to 319, hence the width of 219 and the
    // single draw below.
    EXPECT_EQ(buffer->inkedBounds().x, 100);
    EXPECT_EQ(buffer->inkedBounds().w, 219);
    canvas.render(app.stage());
    EXPECT_EQ(canvas.renderer().lastFrame().draws, 1);
    EXPECT_EQ(canvas.pixels().getPixel(105, 105), 0xFF000000u);
    // A wipe with a transparent fill leaves no ink; a part wiped leaves the ink's bounds as they were.
    buffer->fillRect({100, 100, 19, 19}, 0);
    EXPECT_EQ(buffer->inkedBounds().w, 219);
    buffer->fill(0);
    EXPECT_TRUE(buffer->inkedBounds().isEmpty());
    // Only the middle pixel of the stamp, (9, 9), is visible. Placed at (10, 20) it lies at (19,
    // 29), so the bounds follow the visible pixels and not the 19 x 19 rectangle handed over.
    std::vector<uint32_t> stamp(19 * 19, 0);
    stamp[9 * 19 + 9] = 0xFF112233;
    buffer->setPixels(10, 20, 19, 19, stamp.data());
    EXPECT_EQ(buffer->inkedBounds().x, 19);
    EXPECT_EQ(buffer->inkedBounds().y, 29);
    EXPECT_EQ(buffer->inkedBounds().w, 1);
}

TEST(RedrawRegions, TheSoftwareWindowPresentsOnlyWhatChanged)
{
    // The platform's data folder in a folder of this test's own, not the user's.
    TempDataHome home;
    ASSERT_FALSE(home.folder().empty());
    SteppedSdlPlatform sdl(320, 200);
    const Renderer& r = sdl.renderer();
    if (std::string(r.drawer().name()) != "software")
        GTEST_SKIP() << "the window's renderer is not the software one";
    ASSERT_TRUE(r.redrawRegions());
    auto pic = picture(40, 40, 0xFFE04040, 0xFF40E040);
    auto moving = at(pic, 10, 10);
    sdl.stage().addChild(at(picture(320, 200, 0xFF101010, 0xFF202020), 0, 0));
    sdl.stage().addChild(moving);
    sdl.frame();
    EXPECT_TRUE(r.lastFrame().whole);
    sdl.frame();
    EXPECT_TRUE(r.lastFrame().regions.empty());
    EXPECT_EQ(r.lastFrame().draws, 0);
    moving->x += 5;
    sdl.frame();
    ASSERT_EQ(r.lastFrame().regions.size(), 1u);
    EXPECT_EQ(r.lastFrame().area, 45 * 40);
    // What the window shows is what a whole redraw of the same tree gives.
    SDL_Surface* window = SDL_GetWindowSurface(SDL_GetWindowFromID(sdl.windowId()));
    ASSERT_NE(window, nullptr) << SDL_GetError();
    const int w = window->w, h = window->h;
    PixelBuffer shown(w, h);
    SDL_Surface* read = SDL_ConvertSurfaceFormat(window, SDL_PIXELFORMAT_ARGB8888, 0);
    ASSERT_NE(read, nullptr) << SDL_GetError();
    for (int y = 0; y < h; ++y)
        std::memcpy(shown.data() + static_cast<size_t>(y) * w, static_cast<const uint8_t*>(read->pixels) + y * read->pitch, w * 4u);
    SDL_FreeSurface(read);
    const PixelBuffer whole = Screenshot::take(sdl.stage());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            ASSERT_EQ(shown.getPixel(x, y) | 0xFF000000u, whole.getPixel(x, y)) << x << ", " << y;
    sdl.stage().removeChildren();
}

} // namespace

namespace {

template <class App>
bool traced(const App& app, const std::string& part)
{
    for (const std::string& line : app.traces())
        if (line.find(part) != std::string::npos)
            return true;
    return false;
}

} // namespace

TEST(RedrawRegions, ALookSharedByTwoTurnedButtonsIsDrawnUnderEach)
{
    // The look's picture is one entry of the frame twice, each turned its own way.
    HeadlessPlatform app(200, 150);
    auto look = std::make_shared<Container>();
    look->addChild(at(picture(30, 20, 0xFFFF8000, 0xFF0080FF), 0, 0));
    auto one = std::make_shared<PushButton>(look, nullptr, nullptr, nullptr);
    auto two = std::make_shared<PushButton>(look, nullptr, nullptr, nullptr);
    one->x = 40;
    one->y = 30;
    one->rotation = 15;
    two->x = 120;
    two->y = 80;
    two->rotation = -25;
    app.stage().addChild(one);
    app.stage().addChild(two);
    RedrawCheck check(200, 150);
    ASSERT_TRUE(check.frame(app.stage(), "first"));
    two->rotation += 10;
    ASSERT_TRUE(check.frame(app.stage(), "the second turned on"));
    EXPECT_FALSE(check.regionRenderer().lastFrame().regions.empty());
    const PixelBuffer shown = Screenshot::take(app.stage());
    EXPECT_NE(shown.getPixel(50, 42) & 0xFFFFFF, 0u);
    EXPECT_NE(shown.getPixel(132, 82) & 0xFFFFFF, 0u);
}

namespace {

// A disc whose colours change from pixel to pixel, transparent around it (as the scenery's sun).
PicturePtr wheel(int size)
{
    return std::make_shared<Picture>("wheel", size, size, [=](PixelBuffer& p) {
        const double r = size / 2.0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const double dx = x + 0.5 - r, dy = y + 0.5 - r;
                const uint32_t c = 0xFF000000u | (x * 37 & 0xFF) << 16 | (y * 53 & 0xFF) << 8 | (x * y & 0xFF);
                p.setPixel(x, y, dx * dx + dy * dy < r * r ? c : 0);
            }
    });
}

// The picture in a container at (x, y), turned about the picture's centre by the container.
std::shared_ptr<Container> turning(PicturePtr pic, double x, double y, bool smooth)
{
    auto c = std::make_shared<Container>();
    c->addChild(at(pic, -pic->width() / 2.0, -pic->height() / 2.0, smooth));
    c->x = x;
    c->y = y;
    return c;
}

// Two blocks at the ends of a transparent strip of 160 x 20: a plain one at the left, around which
// it turns, and one of changing colours at the right. Turned by little, from a turn that keeps each
// sample of the plain block within its source pixel, only the far block's samples change.
PicturePtr pendulum()
{
    return std::make_shared<Picture>("pendulum", 160, 20, [](PixelBuffer& p) {
        p.fill(0);
        p.fillRect({0, 0, 12, 12}, 0xFF80C0E0);
        for (int y = 0; y < 20; ++y)
            for (int x = 140; x < 160; ++x)
                p.setPixel(x, y, 0xFF000000u | (x * 37 & 0xFF) << 16 | (y * 53 & 0xFF) << 8 | (x * y & 0xFF));
    });
}

} // namespace

TEST(RedrawRegions, PicturesTurningStepByStepGiveThePixelsOfAWholeRedraw)
{
    // Turned pictures alone, under and over others, faded, clipped, scaled and moved as they turn,
    // and one look drawn twice, each turned its own way; one of them turns at a time, far from the
    // others, so that its damage is its own.
    HeadlessPlatform app(480, 360);
    Stage& s = app.stage();
    s.addChild(at(picture(480, 360, 0xFF204060, 0xFF305070), 0, 0));
    s.addChild(at(picture(60, 40, 0xFFE04040, 0x80FFFF00), 50, 40));
    auto sun = turning(wheel(50), 80, 60, true);
    s.addChild(sun);
    s.addChild(at(picture(30, 30, 0xC040E040, 0xFF000000), 85, 55));
    auto alone = turning(wheel(46), 380, 60, true);
    s.addChild(alone);
    auto faded = turning(wheel(40), 240, 180, false);
    faded->alpha = 0.6;
    faded->rotation = 30;
    s.addChild(faded);
    auto view = std::make_shared<Container>();
    view->x = 20;
    view->y = 250;
    view->scrollRect = Rect{0, 0, 50, 40};
    auto clipped = turning(wheel(44), 40, 20, true);
    view->addChild(clipped);
    s.addChild(view);
    auto look = turning(wheel(30), 0, 0, true);
    auto one = std::make_shared<PushButton>(look, nullptr, nullptr, nullptr);
    auto two = std::make_shared<PushButton>(look, nullptr, nullptr, nullptr);
    one->x = 250;
    one->y = 300;
    two->x = 400;
    two->y = 290;
    s.addChild(one);
    s.addChild(two);
    auto swinging = at(pendulum(), 200, 100);
    swinging->rotation = 0.01;
    s.addChild(swinging);

    const std::vector<std::function<void(int)>> turns = {
        [&](int step) {
            sun->rotation += 0.5;
            if (step % 4 == 0)
                sun->scaleX = sun->scaleY = sun->scaleX + 0.05;
            if (step % 7 == 0)
                sun->x += 3.3;
        },
        [&](int) { alone->rotation -= 1; },
        [&](int) { faded->rotation -= 1; },
        [&](int) { clipped->rotation += 0.5; },
        [&](int) { one->rotation += 1; },
        [&](int) {
            one->rotation += 0.5;
            two->rotation -= 0.5;
        },
        [&](int) { look->rotation += 2; },
        [&](int) { swinging->rotation += 0.1; },
    };
    RedrawCheck check(480, 360);
    ASSERT_TRUE(check.frame(s, "first"));
    // A turn too small to move a sample draws nothing, and the turn after it draws as it shows.
    faded->rotation += 1e-7;
    ASSERT_TRUE(check.frame(s, "a turn that moves no sample"));
    EXPECT_TRUE(check.regionRenderer().lastFrame().regions.empty());
    faded->rotation += 1;
    ASSERT_TRUE(check.frame(s, "the turn after"));
    EXPECT_FALSE(check.regionRenderer().lastFrame().regions.empty());
    int64_t swingingArea = 0;
    for (size_t i = 0; i < turns.size(); ++i)
        for (int step = 1; step <= 12; ++step) {
            turns[i](step);
            ASSERT_TRUE(check.frame(s, "turn " + std::to_string(i) + ", step " + std::to_string(step)));
            EXPECT_FALSE(check.regionRenderer().lastFrame().whole);
            // The strip draws only around its far block, never its whole bounds (160 x 20 and more).
            if (i + 1 == turns.size()) {
                EXPECT_LE(check.regionRenderer().lastFrame().area, 30 * 30) << "step " << step;
                swingingArea += check.regionRenderer().lastFrame().area;
            }
        }
    EXPECT_GT(swingingArea, 0);
}

TEST(RedrawRegions, AWindowThatCannotBeDrawnOrShownDrawsTheNextFrameWhole)
{
    // The window's surface not to be had: nothing is drawn (traced); the rectangles not shown: the
    // frame failed. Either way the next frame is whole.
    struct Case {
        sdlfaults::Call call;
        bool drawn;
        const char* traceText;
    };
    for (const Case& c : {Case{sdlfaults::Call::GetWindowSurface, false, "SDL_GetWindowSurface failed"},
                          Case{sdlfaults::Call::UpdateWindowSurfaceRects, true, "SDL_UpdateWindowSurfaceRects failed"}}) {
        sdlfaults::Scope scope;
        TempDataHome home;
        SteppedSdlPlatform sdl(320, 200);
        const Renderer& r = sdl.renderer();
        ASSERT_STREQ(r.drawer().name(), "software");
        auto moving = at(picture(40, 40, 0xFFE04040, 0xFF40E040), 10, 10);
        sdl.stage().addChild(moving);
        sdl.frame();
        sdl.frame();
        EXPECT_TRUE(r.lastFrame().regions.empty());
        moving->x += 5;
        sdlfaults::failNext(c.call);
        sdl.frame();
        EXPECT_EQ(r.lastFrame().regions.empty(), !c.drawn) << c.traceText;
        EXPECT_FALSE(r.lastFrame().whole) << c.traceText;
        EXPECT_EQ(r.failedFrames(), c.drawn ? 1 : 0) << c.traceText;
        EXPECT_TRUE(traced(sdl, c.traceText));
        sdl.frame();
        EXPECT_TRUE(r.lastFrame().whole) << c.traceText;
        EXPECT_EQ(r.failedFrames(), 0) << c.traceText;
        sdl.stage().removeChildren();
    }
}
