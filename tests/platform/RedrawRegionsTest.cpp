// Redraw regions of the software renderer on small display trees: each kind of change, applied
// alone between two frames, gives the pixels of a whole redraw; a frame with no change draws and
// presents nothing; what must draw the whole target does; only a buffer's ink is blended.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/Container.h"
#include "platform/HeadlessPlatform.h"
#include "platform/Picture.h"
#include "platform/PushButton.h"
#include "platform/Shape.h"
#include "platform/TextField.h"
#include "support/RedrawCheck.h"
#include "support/SteppedSdlPlatform.h"

using namespace platform;

namespace {

PicturePtr picture(int w, int h, uint32_t argb, uint32_t middle)
{
    return std::make_shared<Picture>("p", w, h, [=](PixelBuffer& p) {
        p.fill(argb);
        p.fillRect({w / 4, h / 4, w / 2, h / 2}, middle);
    });
}

BitmapPtr at(PicturePtr pic, double x, double y, bool smooth = false)
{
    auto b = std::make_shared<Bitmap>(std::move(pic), smooth);
    b->x = x;
    b->y = y;
    return b;
}

// A small scene with every kind of display object, overlapping, some turned and scaled.
struct Scene {
    HeadlessPlatform app{200, 150};
    BitmapPtr background = at(picture(200, 150, 0xFF204060, 0xFF305070), 0, 0);
    BitmapPtr a = at(picture(40, 30, 0xFFE04040, 0x80FFFF00), 30, 30);
    BitmapPtr b = at(picture(40, 30, 0xC040E040, 0xFF000000), 50, 40, true);
    std::shared_ptr<Container> view = std::make_shared<Container>();
    BitmapPtr inView = at(picture(60, 60, 0xFF4040E0, 0x40FFFFFF), 0, 0);
    std::shared_ptr<PixelBuffer> ink = std::make_shared<PixelBuffer>(80, 60);
    BitmapPtr board = std::make_shared<Bitmap>(ink, true);
    std::shared_ptr<TextField> text = std::make_shared<TextField>();
    std::shared_ptr<Shape> shape = std::make_shared<Shape>();
    std::shared_ptr<PushButton> button;

    Scene()
    {
        Stage& s = app.stage();
        s.addChild(background);
        s.addChild(a);
        s.addChild(b);
        b->rotation = 20;
        view->x = 120;
        view->y = 10;
        view->scrollRect = Rect{10, 10, 50, 40};
        view->addChild(inView);
        s.addChild(view);
        board->x = 10.5;
        board->y = 80;
        board->scaleX = board->scaleY = 1.3;
        s.addChild(board);
        text->setSize(14);
        text->setColor(0xFFFFFF);
        text->setText("12 + 7");
        text->x = 100;
        text->y = 100;
        s.addChild(text);
        shape->beginFill(0xFFCC00, 0.6);
        shape->drawRoundRect(0, 0, 30, 20, 8, 8);
        shape->x = 150;
        shape->y = 120;
        s.addChild(shape);
        auto look = [](uint32_t c) { return at(picture(24, 16, c, c), 0, 0); };
        button = std::make_shared<PushButton>(look(0xFF808080), look(0xFFA0A0A0), look(0xFFFFFFFF), look(0xFF000000));
        button->x = 20;
        button->y = 120;
        s.addChild(button);
    }
};

struct Change {
    const char* name;
    std::function<void(Scene&)> apply;
    // Whether the change shows: an upright copy moved within its pixel draws the same.
    bool shows = true;
};

TEST(RedrawRegions, EachKindOfChangeGivesThePixelsOfAWholeRedraw)
{
    const std::vector<Change> changes = {
        {"moved within its pixel", [](Scene& s) { s.a->x += 0.4; }, false},
        {"moved on by part of a pixel into the next", [](Scene& s) { s.a->x += 0.7; }},
        {"moved", [](Scene& s) { s.a->x += 7; s.a->y -= 3; }},
        {"turned", [](Scene& s) { s.b->rotation += 7; }},
        {"scaled", [](Scene& s) { s.a->scaleX = 1.5; }},
        {"mirrored", [](Scene& s) { s.a->scaleX = -1; }},
        {"faded", [](Scene& s) { s.b->alpha = 0.4; }},
        {"hidden", [](Scene& s) { s.a->visible = false; }},
        {"shown", [](Scene& s) { s.a->visible = true; }},
        {"sent below", [](Scene& s) { s.app.stage().setChildIndex(s.b, 1); }},
        {"brought on top again", [](Scene& s) { s.app.stage().setChildIndex(s.b, 2); }},
        {"removed", [](Scene& s) { s.app.stage().removeChild(s.a); }},
        {"added", [](Scene& s) { s.app.stage().addChildAt(s.a, 3); }},
        {"clip scrolled", [](Scene& s) { s.view->scrollRect = Rect{14, 3, 50, 40}; }},
        {"clip narrowed", [](Scene& s) { s.view->scrollRect = Rect{14, 3, 30, 40}; }},
        {"clipped content moved", [](Scene& s) { s.inView->x = -12; }},
        {"container moved", [](Scene& s) { s.view->x -= 15; }},
        {"inked", [](Scene& s) { s.ink->fillRect({20, 20, 9, 9}, 0xFFFFFFFF); }},
        {"inked half", [](Scene& s) { s.ink->fillRect({40, 30, 9, 9}, 0x80FF00FF); }},
        {"ink through its pixels", [](Scene& s) {
             s.ink->data()[10 * 80 + 70] = 0xFF00FFFF;
             s.ink->markChanged({70, 10, 1, 1});
         }},
        {"wiped", [](Scene& s) { s.ink->fill(0); }},
        {"board upright", [](Scene& s) { s.board->scaleX = s.board->scaleY = 1; }},
        {"inked upright", [](Scene& s) { s.ink->fillRect({5, 5, 9, 9}, 0xFFFFFFFF); }},
        {"text changed", [](Scene& s) { s.text->setText("12 + 17"); }},
        {"text coloured", [](Scene& s) { s.text->setColor(0xFF0000); }},
        {"shape redrawn", [](Scene& s) {
             s.shape->clear();
             s.shape->beginFill(0x00CCFF, 1);
             s.shape->drawRoundRect(-10, 0, 40, 25, 8, 8);
         }},
        {"button hovered", [](Scene& s) { s.app.pointerMove(25, 125); }},
        {"button pressed", [](Scene& s) { s.app.pointerDown(25, 125); }},
        {"button released", [](Scene& s) { s.app.pointerUp(25, 125); }},
        {"stage scaled", [](Scene& s) { s.app.stage().scaleX = s.app.stage().scaleY = 0.8; }},
        {"background gone", [](Scene& s) { s.app.stage().removeChild(s.background); }},
    };
    Scene scene;
    RedrawCheck check(200, 150);
    ASSERT_TRUE(check.frame(scene.app.stage(), "first"));
    EXPECT_TRUE(check.regionRenderer().lastFrame().whole);
    for (const Change& c : changes) {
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
    std::string dataHome = (std::filesystem::temp_directory_path() / "pondrel-redraw-XXXXXX").string();
    ASSERT_NE(mkdtemp(dataHome.data()), nullptr);
    struct DataHome {
        std::string folder;
        const char* old = std::getenv("XDG_DATA_HOME");
        std::string oldValue = old ? old : "";
        explicit DataHome(std::string f) : folder(std::move(f)) { setenv("XDG_DATA_HOME", folder.c_str(), 1); }
        ~DataHome()
        {
            old ? setenv("XDG_DATA_HOME", oldValue.c_str(), 1) : unsetenv("XDG_DATA_HOME");
            std::filesystem::remove_all(folder);
        }
    } home(dataHome);
    SteppedSdlPlatform sdl(320, 200);
    const Renderer& r = sdl.renderer();
    if (!r.software())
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
