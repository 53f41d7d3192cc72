// A small window program for the window test of the SDL platform: one coloured button-sized bitmap
// whose clicks are printed to standard output; Escape quits. The window's last frame is saved as PNG
// when PONDREL_SCREENSHOT names a file.
#include <cstdio>
#include <exception>
#include <memory>

#include "platform/Bitmap.h"
#include "platform/Container.h"
#include "platform/Picture.h"
#include "platform/sdl/SdlPlatform.h"

using namespace platform;

namespace {

class SmokeButton : public Container {
public:
    SmokeButton()
    {
        auto picture = std::make_shared<Picture>("smokeButton", 240, 120, [](PixelBuffer& p) {
            p.fill(0xFF2E86DE);
            p.fillRect({8, 8, 224, 104}, 0xFFFFC93C);
        });
        addChild(std::make_shared<Bitmap>(picture));
        listen(EventType::Click, this, &SmokeButton::onClick);
    }

private:
    void onClick(PointerEvent& e)
    {
        std::printf("click %.0f %.0f\n", e.localX, e.localY);
        std::fflush(stdout);
    }
};

} // namespace

int main()
{
    try {
        SdlPlatform app;
        auto button = std::make_shared<SmokeButton>();
        button->x = 100;
        button->y = 100;
        app.stage().addChild(button);
        std::puts("ready");
        std::fflush(stdout);
        app.run();
        std::puts("quit");
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sdl_smoke: %s\n", e.what());
        return 1;
    }
}
