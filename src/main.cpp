// Entry point: reads the command line, builds the SDL platform and the application object, then
// runs the loop until the back key (Escape on a desktop) or the window's close ends it.
#include <cstdio>
#include <exception>
#include <iterator>
#include <memory>

#include "CommandLine.h"
#include "InstallLayout.h"
#include "PondrelFree.h"
#include "art/Art.h"
#include "platform/sdl/SdlPlatform.h"
#include "zorvel/utils/ZV_GameEngine.h"

int main(int argc, char** argv)
{
    const CommandLine command = CommandLine::parse(argc, argv);
    if (!command.start) {
        std::fputs(command.out.c_str(), stdout);
        std::fputs(command.err.c_str(), stderr);
        return command.exitCode;
    }
    try {
        // The window names itself as the desktop entry does (PONDREL_APP_ID, set by the build).
        platform::SdlPlatform sdl(1280, 800, "Pondrel", PONDREL_APP_ID);
        // Beside the executable in the build folder; under the install's library folder
        // (PONDREL_MODULE_FOLDER_FROM_BIN, relative to the executable's) once installed.
        sdl.setModuleFolder(workerModuleFolder(sdl.moduleFolder(), PONDREL_MODULE_FOLDER_FROM_BIN,
                                               ZV_GameEngine::WORKER_MODULE));
        // The window takes one icon: the largest, which the desktop scales down for a small bar.
        sdl.setWindowIcon(art::iconPicture(*std::rbegin(art::ICON_SIZES))->pixels());
        auto app = std::make_shared<PondrelFree>();
        sdl.stage().addChild(app);
        sdl.run();
        // The display tree goes while the platform still exists: its screens stop timers and sounds.
        sdl.stage().removeChildren();
        app.reset();
        return 0;
    } catch (const platform::SdlPlatform::AlreadyRunning& e) {
        // A second start (a double click on the icon) leaves the running copy and its stores alone.
        std::fprintf(stderr, "pondrel: %s\n", e.what());
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pondrel: %s\n", e.what());
        return 1;
    }
}
