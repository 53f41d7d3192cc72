// The GPU drawer as the software one is tested: every change of the region table drawn on both
// paths alike, and only when it shows; the window's frame with no change drawing and presenting
// nothing, while an expose, a resize, a restore and a lost device redraw it whole; and what failed
// SDL calls lead to (a whole redraw, then the software drawer).
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "gpu/GpuCanvas.h"
#include "platform/sdl/Screenshot.h"
#include "support/ChangeTable.h"
#include "support/SdlFaults.h"
#include "support/SteppedSdlPlatform.h"

using namespace platform;
using changetable::at;
using changetable::picture;

namespace {


::testing::AssertionResult likeSoftware(GpuCanvas& gpu, Stage& stage, const std::string& scene)
{
    const PixelDifference d = PixelDifference::of(gpu.pixels(), Screenshot::take(stage));
    if (d.withinTolerance())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << scene << " on " << gpu.driver() << ": " << d.text();
}

void pushWindowEvent(uint32_t windowId, uint8_t event)
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = windowId;
    e.window.event = event;
    SDL_PushEvent(&e);
}

} // namespace

TEST(GpuDrawer, EveryChangeOfTheRegionTableIsDrawnAsInSoftwareAndOnlyWhenItShows)
{
    changetable::Scene scene;
    GpuCanvas gpu(changetable::Scene::WIDTH, changetable::Scene::HEIGHT);
    gpu.render(scene.stage());
    EXPECT_TRUE(gpu.renderer().lastFrame().whole);
    ASSERT_TRUE(likeSoftware(gpu, scene.stage(), "first"));
    for (const changetable::Change& c : changetable::changes()) {
        c.apply(scene);
        gpu.render(scene.stage());
        const Renderer::Frame& f = gpu.renderer().lastFrame();
        EXPECT_EQ(f.regions.empty(), !c.shows) << c.name;
        // A GPU's back buffer keeps nothing once shown: what it draws, it draws whole.
        EXPECT_EQ(f.whole, c.shows) << c.name;
        EXPECT_TRUE(likeSoftware(gpu, scene.stage(), c.name));
        gpu.render(scene.stage());
        EXPECT_TRUE(gpu.renderer().lastFrame().regions.empty()) << c.name << " drew again";
        EXPECT_EQ(gpu.renderer().lastFrame().draws, 0) << c.name;
    }
}

TEST(GpuDrawer, TheWindowDrawsAndPresentsNothingWithoutAChangeAndWholeAfterAnExposeAResizeARestoreOrALoss)
{
    sdlfaults::Scope faults;
    SteppedSdlPlatform sdl(320, 200);
    const Renderer& r = sdl.renderer();
    ASSERT_STREQ(r.drawer().name(), "gpu");
    auto moving = at(picture(40, 40, 0xFFE04040, 0xFF40E040), 10, 10);
    sdl.stage().addChild(at(picture(320, 200, 0xFF101010, 0xFF202020), 0, 0));
    sdl.stage().addChild(moving);
    sdl.frame();
    EXPECT_TRUE(r.lastFrame().whole);
    EXPECT_TRUE(r.lastFrame().presented);
    const int presents = sdlfaults::calls(sdlfaults::Call::RenderPresent);
    EXPECT_GE(presents, 1);
    for (int i = 0; i < 5; ++i) {
        sdl.frame();
        EXPECT_TRUE(r.lastFrame().regions.empty());
        EXPECT_EQ(r.lastFrame().draws, 0);
    }
    EXPECT_EQ(sdlfaults::calls(sdlfaults::Call::RenderPresent), presents) << "a frame with no change was presented";
    EXPECT_EQ(sdlfaults::calls(sdlfaults::Call::RenderGeometry), 2) << "only the first frame drew";
    moving->x += 5;
    sdl.frame();
    EXPECT_TRUE(r.lastFrame().whole);
    EXPECT_EQ(sdlfaults::calls(sdlfaults::Call::RenderPresent), presents + 1);

    const auto wholeAfter = [&](const char* what, const std::function<void()>& cause) {
        sdl.frame();
        ASSERT_TRUE(r.lastFrame().regions.empty()) << what;
        const int before = sdlfaults::calls(sdlfaults::Call::RenderPresent);
        cause();
        sdl.frame();
        EXPECT_TRUE(r.lastFrame().whole) << what;
        EXPECT_EQ(sdlfaults::calls(sdlfaults::Call::RenderPresent), before + 1) << what;
    };
    wholeAfter("exposed", [&] { pushWindowEvent(sdl.windowId(), SDL_WINDOWEVENT_EXPOSED); });
    wholeAfter("restored", [&] { pushWindowEvent(sdl.windowId(), SDL_WINDOWEVENT_RESTORED); });
    wholeAfter("resized", [&] { SDL_SetWindowSize(SDL_GetWindowFromID(sdl.windowId()), 300, 180); });
    wholeAfter("targets lost", [&] {
        SDL_Event e{};
        e.type = SDL_RENDER_TARGETS_RESET;
        SDL_PushEvent(&e);
    });
    wholeAfter("device lost", [&] {
        SDL_Event e{};
        e.type = SDL_RENDER_DEVICE_RESET;
        SDL_PushEvent(&e);
    });
    EXPECT_EQ(r.cachedTextureCount(), 2u) << "the textures are made again";
    sdl.stage().removeChildren();
}

TEST(GpuDrawer, AFailedFrameIsDrawnWholeAgainAndFramesThatKeepFailingGoToTheSoftwareDrawer)
{
    sdlfaults::Scope faults;
    SteppedSdlPlatform sdl(320, 200);
    ASSERT_STREQ(sdl.renderer().drawer().name(), "gpu");
    auto moving = at(picture(40, 40, 0xFFE04040, 0xFF40E040), 10, 10);
    sdl.stage().addChild(moving);
    sdl.frame();
    // One failed quad: the frame is drawn whole again.
    moving->x += 5;
    sdlfaults::failNext(sdlfaults::Call::RenderGeometry);
    sdl.frame();
    EXPECT_EQ(sdl.renderer().failedFrames(), 1);
    sdl.frame();
    EXPECT_TRUE(sdl.renderer().lastFrame().whole);
    EXPECT_EQ(sdl.renderer().failedFrames(), 0);
    // A texture that cannot be made, frame after frame: the software drawer takes over, and draws.
    sdlfaults::failAlways(sdlfaults::Call::CreateTexture);
    sdl.stage().addChild(at(picture(30, 30, 0xFF00FF00, 0xFF00FF00), 100, 100));
    for (int i = 0; i < SdlPlatform::FAILED_FRAMES; ++i)
        sdl.frame();
    EXPECT_STREQ(sdl.renderer().drawer().name(), "software");
    bool traced = false;
    for (const std::string& line : sdl.traces())
        traced = traced || line.find("drawing in software") != std::string::npos;
    EXPECT_TRUE(traced);
    sdlfaults::clear();
    sdl.frame();
    EXPECT_TRUE(sdl.renderer().lastFrame().whole);
    EXPECT_EQ(sdl.renderer().failedFrames(), 0);
    EXPECT_GT(sdl.renderer().lastFrame().draws, 0);
    sdl.stage().removeChildren();
}

TEST(GpuDrawer, PixelsThatCannotBeSentUpFailTheFrameAndTheNextIsWhole)
{
    // A texture left holding a buffer's old pixels, or none of a new picture's, must not be shown
    // as the new frame.
    struct Case {
        const char* name;
        void (*change)(changetable::Scene&);
    };
    const Case cases[] = {
        {"a buffer's change", [](changetable::Scene& s) { s.ink->fillRect({5, 5, 9, 9}, 0xFFFFFFFF); }},
        {"a new picture", [](changetable::Scene& s) { s.stage().addChild(at(picture(30, 20, 0xFF00FF00, 0x8000FF00), 60, 60)); }},
    };
    for (const Case& c : cases) {
        sdlfaults::Scope faults;
        changetable::Scene scene;
        GpuCanvas gpu(changetable::Scene::WIDTH, changetable::Scene::HEIGHT);
        gpu.render(scene.stage());
        ASSERT_EQ(gpu.renderer().failedFrames(), 0) << c.name;
        c.change(scene);
        sdlfaults::failNext(sdlfaults::Call::UpdateTexture);
        gpu.render(scene.stage());
        EXPECT_EQ(gpu.renderer().failedFrames(), 1) << c.name;
        EXPECT_GT(sdlfaults::calls(sdlfaults::Call::UpdateTexture), 0) << c.name;
        bool traced = false;
        for (const std::string& line : scene.app.traces())
            traced = traced || line.find("SDL_UpdateTexture") != std::string::npos;
        EXPECT_TRUE(traced) << c.name;
        gpu.render(scene.stage());
        EXPECT_TRUE(gpu.renderer().lastFrame().whole) << c.name;
        EXPECT_EQ(gpu.renderer().failedFrames(), 0) << c.name;
        EXPECT_TRUE(likeSoftware(gpu, scene.stage(), std::string("after a failed upload: ") + c.name));
    }
}

TEST(GpuDrawer, AWindowWhoseRendererCannotBeToldIsDrawnInSoftware)
{
    // Not knowing whether SDL made a GPU's renderer, the window takes the drawer known to be right
    // on any target.
    sdlfaults::Scope faults;
    sdlfaults::failNext(sdlfaults::Call::GetRendererInfo);
    SteppedSdlPlatform sdl(320, 200);
    EXPECT_STREQ(sdl.renderer().drawer().name(), "software");
    sdl.stage().addChild(at(picture(40, 40, 0xFFE04040, 0xFF40E040), 10, 10));
    sdl.frame();
    EXPECT_TRUE(sdl.renderer().lastFrame().whole);
    EXPECT_GT(sdl.renderer().lastFrame().draws, 0);
    sdl.stage().removeChildren();
}
