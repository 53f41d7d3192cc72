#pragma once
// The platform of the app: an SDL window with its renderer, mouse and touch as one pointer, the back
// key, the app's life cycle, locale, URLs, the data and module folders, SDL_mixer sound and the main
// loop: 60 frames per second while something listens for frames, else asleep until a timer is due
// or an event comes.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/Platform.h"
#include "platform/StepPacer.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace platform {

class DataFolderLock;
class PixelBuffer;
class Renderer;
class SdlSoundBackend;

class SdlPlatform : public Platform {
public:
    // Another copy of the program runs with the same data folder (what() is the one line to say).
    struct AlreadyRunning : std::runtime_error {
        explicit AlreadyRunning(const std::string& folder);
    };

    // Finds the data folder and locks it (throws AlreadyRunning when another copy holds it), then
    // opens a resizable window of width x height pixels; throws std::runtime_error when there is
    // no display (and no SDL_VIDEODRIVER asked for another driver) or the window cannot be made.
    // Sound falls back to silence instead. The window's title is also its class (X11's WM_CLASS);
    // appId, the desktop entry's id, is its Wayland application id.
    explicit SdlPlatform(int width = 1280, int height = 800, const std::string& title = "Pondrel",
                         const std::string& appId = "");
    // Writes pending store changes, then lets the data folder go; SIGTERM, SIGINT and SIGHUP go back
    // to their handlers.
    ~SdlPlatform() override;

    // Runs the loop until a quit is requested (the back key's default, the window's close, SIGTERM,
    // SIGINT or SIGHUP): one step per frame at 60 frames per second while something listens for
    // frames, else a step when a timer is due or an event comes (input at most once a frame), asleep
    // in between (StepPacer.h); pending store changes are written at the end.
    void run();

    void openURL(const std::string& url) override;
    std::string deviceLanguage() const override;

    // SDL's id of the window (events carry it).
    uint32_t windowId() const;
    // The window's icon, which the desktop shows in its task bar and window switcher (straight ARGB
    // pixels, copied).
    void setWindowIcon(const PixelBuffer& pixels);
    SdlSoundBackend& soundBackend() { return *mSound; }
    // What draws the window's frames (tests and benchmarks read what it drew).
    const Renderer& renderer() const { return *mRenderer; }
    // A GPU frame that failed is drawn whole again; after this many in a row the software drawer
    // takes over.
    static constexpr int FAILED_FRAMES = 3;

    // Frames per second of the loop.
    static constexpr double FRAME_RATE = 60.0;
    // The environment variable naming a PNG file: the window's last frame is saved there at quit
    // (never inside the data folder, where it could take a store's place).
    static constexpr const char* SCREENSHOT_ENV = "PONDREL_SCREENSHOT";

protected:
    // Reads the clock and turns SDL's events into input (the step then skips a timer backlog).
    void pollInput() override;
    // Draws the stage into the window and shows it.
    void draw() override;

private:
    enum class PointerSource { None, Mouse, Finger };

    void handleEvent(const SDL_Event& e);
    // Sleeps as the pacer asked: until the time, or until an event comes.
    void sleep(const StepPacer::Wait& wait);
    double elapsedMs() const;
    void saveScreenshot();
    void drawInSoftware();

    // Held from before the stores are read until the platform is gone.
    std::unique_ptr<DataFolderLock> mDataFolderLock;
    SDL_Window* mWindow = nullptr;
    SDL_Renderer* mSdlRenderer = nullptr;
    std::unique_ptr<Renderer> mRenderer;
    std::unique_ptr<SdlSoundBackend> mSound;
    uint64_t mClockStart = 0;
    // The one pointer: the mouse or the first finger; everything else is ignored while it is down.
    PointerSource mPointer = PointerSource::None;
    int64_t mTouchId = 0;
    int64_t mFingerId = 0;
    std::string mScreenshotPath;
    // Reads what the quit signals' handler writes, and wakes the loop for it.
    std::thread mSignalWatcher;
    // Frames drawn since the heap's free pages were last given back, and how often that is done
    // (every ten seconds; it takes about a millisecond).
    int mFramesSinceTrim = 0;
    static constexpr int TRIM_FRAMES = 600;
};

} // namespace platform
