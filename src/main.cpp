// Entry point: builds the SDL platform and the application object, then runs the loop until the
// back key (Escape on a desktop) or the window's close ends it.
#include <cstdio>
#include <exception>
#include <memory>

#include "PondrelFree.h"
#include "platform/sdl/SdlPlatform.h"

int main()
{
    try {
        platform::SdlPlatform sdl;
        auto app = std::make_shared<PondrelFree>();
        sdl.stage().addChild(app);
        sdl.run();
        // The display tree goes while the platform still exists: its screens stop timers and sounds.
        sdl.stage().removeChildren();
        app.reset();
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pondrel: %s\n", e.what());
        return 1;
    }
}
