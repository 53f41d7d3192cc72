// Paints what the desktop shows of the program, for its install: the icon at every size the window
// and the menus take (icons/hicolor/<n>x<n>/apps/<name>.png, each painted at its size) and the main
// screen as a child first sees it (screenshots/main.png), drawn on the headless platform by the
// software renderer that the tests' screenshots use. The build runs it; the install copies its
// output.
// Usage: pondrel_desktop_art <output folder> <icon name>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>

#include "PondrelFree.h"
#include "art/Art.h"
#include "platform/HeadlessPlatform.h"
#include "platform/sdl/Screenshot.h"

namespace fs = std::filesystem;

namespace {

bool save(const platform::PixelBuffer& pixels, const fs::path& file)
{
    fs::create_directories(file.parent_path());
    if (platform::Screenshot::savePng(pixels, file.string()))
        return true;
    std::fprintf(stderr, "pondrel_desktop_art: cannot write %s\n", file.c_str());
    return false;
}

bool paintIcons(const fs::path& out, const std::string& name)
{
    // A size no longer painted must not linger in the folder that the install copies.
    fs::remove_all(out / "icons");
    bool ok = true;
    auto paint = [&](int side) {
        const std::string size = std::to_string(side) + "x" + std::to_string(side);
        ok = save(art::iconPicture(side)->pixels(), out / "icons" / "hicolor" / size / "apps" / (name + ".png")) && ok;
    };
    for (int side : art::ICON_SIZES) paint(side);
    for (int side : art::MENU_ICON_SIZES) paint(side);
    return ok;
}

// The main screen of a first start, once it has faded in and its scenery has moved a little: the
// whole application on the virtual clock, over an empty store folder of its own.
bool paintMainScreen(const fs::path& out)
{
    platform::HeadlessPlatform platform(PondrelFree::GAME_WIDTH, PondrelFree::GAME_HEIGHT);
    // No worker module: the main screen reads nothing.
    platform.setModuleFolder((out / "no-modules").string());
    auto app = std::make_shared<PondrelFree>();
    platform.stage().addChild(app);
    platform.advance(2500);
    const bool ok = save(platform::Screenshot::take(platform.stage()), out / "screenshots" / "main.png");
    platform.stage().removeChildren();
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: pondrel_desktop_art <output folder> <icon name>\n", stderr);
        return 2;
    }
    try {
        const fs::path out = argv[1];
        const bool icons = paintIcons(out, argv[2]);
        const bool screen = paintMainScreen(out);
        return icons && screen ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pondrel_desktop_art: %s\n", e.what());
        return 1;
    }
}
