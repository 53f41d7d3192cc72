// Redraw regions of the software drawer on small display trees: each kind of change of the region
// table, applied alone between two frames, gives the pixels of a whole redraw; a frame with no
// change draws and presents nothing; what must draw the whole target does; only a buffer's ink is
// blended.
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
    EXPECT_LE(r.lastFrame().area, 12 * 12);
    EXPECT_GE(r.lastFrame().area, 6 * 6);

    // A new background colour, a new size, and invalidate() draw everything.
    canvas.render(scene.app.stage(), 0xFF112233);
    EXPECT_TRUE(r.lastFrame().whole);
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
    int w = 0, h = 0;
    SDL_Renderer* window = SDL_GetRenderer(SDL_GetWindowFromID(sdl.windowId()));
    ASSERT_EQ(SDL_GetRendererOutputSize(window, &w, &h), 0);
    PixelBuffer shown(w, h);
    ASSERT_EQ(SDL_RenderReadPixels(window, nullptr, SDL_PIXELFORMAT_ARGB8888, shown.data(), w * 4), 0);
    const PixelBuffer whole = Screenshot::take(sdl.stage());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            ASSERT_EQ(shown.getPixel(x, y) | 0xFF000000u, whole.getPixel(x, y)) << x << ", " << y;
    sdl.stage().removeChildren();
}

} // namespace

namespace {

bool traced(const HeadlessPlatform& app, const std::string& part)
{
    for (const std::string& line : app.traces())
        if (line.find(part) != std::string::npos)
            return true;
    return false;
}

} // namespace

TEST(RedrawRegions, AFailedSdlCallIsTracedAndTheNextFrameIsWhole)
{
    struct Fault {
        const char* name;
        sdlfaults::Call call;
        std::function<void(Scene&)> change;
        const char* traceText;
    };
    // What each change needs from SDL: a texture for a new picture, a turned picture's texture
    // filled, a buffer's change sent up, the copies.
    const std::vector<Fault> faults = {
        {"a new picture", sdlfaults::Call::CreateTexture,
         [](Scene& s) { s.stage().addChild(at(picture(30, 20, 0xFF00FF00, 0xFF00FF00), 60, 60)); }, "SDL_CreateTexture"},
        {"a new picture filled", sdlfaults::Call::UpdateTexture,
         [](Scene& s) { s.stage().addChild(at(picture(30, 20, 0xFF00FF00, 0xFF00FF00), 60, 60)); }, "SDL_UpdateTexture"},
        {"a picture scaled up", sdlfaults::Call::CreateTexture,
         [](Scene& s) { s.a->scaleX = s.a->scaleY = 2.5; }, "SDL_CreateTexture"},
        {"a turned picture", sdlfaults::Call::LockTexture, [](Scene& s) { s.b->rotation += 9; }, "SDL_LockTexture"},
        {"a change of a scaled buffer", sdlfaults::Call::LockTexture,
         [](Scene& s) { s.ink->fillRect({10, 10, 5, 5}, 0xFFFFFFFF); }, "SDL_LockTexture"},
        {"a buffer's change", sdlfaults::Call::UpdateTexture,
         [](Scene& s) {
             s.board->scaleX = s.board->scaleY = 1;
             s.ink->fillRect({5, 5, 9, 9}, 0xFFFFFFFF);
         },
         "SDL_UpdateTexture"},
        {"a copy", sdlfaults::Call::RenderCopy, [](Scene& s) { s.a->x += 20; }, "SDL_RenderCopy"},
    };
    for (const Fault& f : faults) {
        sdlfaults::Scope scope;
        Scene scene;
        RedrawCheck check(200, 150);
        if (std::string(f.name) == "a buffer's change") {
            // The buffer's texture exists already, upright.
            scene.board->scaleX = scene.board->scaleY = 1;
        }
        ASSERT_TRUE(check.frame(scene.stage(), std::string(f.name) + ": first"));
        f.change(scene);
        sdlfaults::failNext(f.call);
        check.regionFrame(scene.stage());
        EXPECT_EQ(check.regionRenderer().failedFrames(), 1) << f.name;
        EXPECT_GT(sdlfaults::calls(f.call), 0) << f.name;
        EXPECT_TRUE(traced(scene.app, f.traceText)) << f.name;
        ASSERT_TRUE(check.frame(scene.stage(), std::string(f.name) + ": the frame after the failure"));
        EXPECT_TRUE(check.regionRenderer().lastFrame().whole) << f.name;
        EXPECT_EQ(check.regionRenderer().failedFrames(), 0) << f.name;
    }
}

TEST(RedrawRegions, AScaledPictureWhoseTextureCannotBeFilledIsNotDrawn)
{
    // An opaque picture scaled up is copied from its own texture without blending; a texture that
    // could not be filled holds no picture and must not be copied over what lies beneath.
    sdlfaults::Scope scope;
    HeadlessPlatform app(200, 150);
    app.stage().addChild(at(picture(200, 150, 0xFF204060, 0xFF305070), 0, 0));
    auto scaled = at(picture(50, 40, 0xFFFF00FF, 0xFFFF00FF), 100, 40);
    scaled->scaleX = 1.2;
    scaled->scaleY = 1.5;
    app.stage().addChild(scaled);
    Screenshot canvas(200, 150);
    sdlfaults::failAlways(sdlfaults::Call::LockTexture);
    canvas.render(app.stage());
    EXPECT_EQ(canvas.renderer().failedFrames(), 1);
    const PixelBuffer failed = canvas.pixels();
    scaled->visible = false;
    EXPECT_EQ(std::memcmp(failed.data(), Screenshot::take(app.stage()).data(), 200 * 150 * 4), 0);
    sdlfaults::clear();
    scaled->visible = true;
    canvas.render(app.stage());
    EXPECT_EQ(canvas.pixels().getPixel(130, 70), 0xFFFF00FFu);
}

TEST(RedrawRegions, ATargetWhoseSizeCannotBeReadDrawsNothingAndThenWhole)
{
    sdlfaults::Scope scope;
    Scene scene;
    RedrawCheck check(200, 150);
    ASSERT_TRUE(check.frame(scene.stage(), "first"));
    scene.a->x += 20;
    sdlfaults::failNext(sdlfaults::Call::GetRendererOutputSize);
    check.regionFrame(scene.stage());
    EXPECT_TRUE(check.regionRenderer().lastFrame().regions.empty());
    EXPECT_EQ(check.regionRenderer().lastFrame().draws, 0);
    ASSERT_TRUE(check.frame(scene.stage(), "the frame after"));
    EXPECT_TRUE(check.regionRenderer().lastFrame().whole);
}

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

TEST(RedrawRegions, AWindowThatCannotShowTheRectanglesDrawsTheNextFrameWhole)
{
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
    sdlfaults::failNext(sdlfaults::Call::UpdateWindowSurfaceRects);
    sdl.frame();
    EXPECT_FALSE(r.lastFrame().whole);
    EXPECT_EQ(r.failedFrames(), 1);
    sdl.frame();
    EXPECT_TRUE(r.lastFrame().whole);
    EXPECT_EQ(r.failedFrames(), 0);
    sdl.stage().removeChildren();
}
