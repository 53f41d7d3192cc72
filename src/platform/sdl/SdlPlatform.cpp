#include "platform/sdl/SdlPlatform.h"

#include <SDL.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "platform/DataFolder.h"
#include "platform/PixelBuffer.h"
#include "platform/Renderer.h"
#include "platform/StepPacer.h"
#include "platform/sdl/GpuDrawer.h"
#include "platform/sdl/Screenshot.h"
#include "platform/sdl/SoftwareDrawer.h"
#include "platform/sdl/SdlSoundBackend.h"

namespace platform {

namespace {

// SDL's folders end with a separator; ours do not.
std::string folderOf(char* path, const char* fallback)
{
    std::string folder = path ? path : fallback;
    SDL_free(path);
    while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
    return folder;
}

// Whether SDL's software renderer draws instead of an accelerated one. On a desktop without a GPU
// the accelerated renderer is GL rasterized on the CPU (Mesa's llvmpipe): measured at the main
// screen it brings some 65 MB of driver and thirty threads and takes seven times the CPU of the
// software renderer for the same frames. A GPU shows as a DRM render node. SDL_RENDER_DRIVER still
// picks any renderer.
bool preferSoftwareRenderer()
{
#if defined(__linux__) && !defined(__ANDROID__)
    if (SDL_getenv("SDL_RENDER_DRIVER")) return false;
    std::error_code ec;
    for (std::filesystem::directory_iterator it("/dev/dri", ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
        if (it->path().filename().string().rfind("renderD", 0) == 0) return false;
    }
    return true;
#else
    return false;
#endif
}

// The window's own surface, which the software drawer draws into; null when SDL cannot give one.
SDL_Surface* windowSurface(SDL_Window* window)
{
    // A surface of the window's own pixels, not one that SDL would show through a GL texture
    // (which would load the driver after all).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_GetWindowSurface(window);
}

// A termination signal (SIGTERM, SIGINT, SIGHUP as a terminal or session closes) that arrived; the
// loop sees it and quits as the back key does. A handler may not call SDL, and the loop may be
// asleep with nothing due: the handler also writes a byte into a pipe, whose reader, a thread of
// ours, wakes the loop.
volatile std::sig_atomic_t gQuitSignal = 0;
// The pipe, made once for the process (a handler may still write to it after a platform went).
int gSignalPipe[2] = {-1, -1};
constexpr char SIGNAL_BYTE = 's';
constexpr char STOP_BYTE = 'x';

extern "C" void onQuitSignal(int)
{
    gQuitSignal = 1;
    const int saved = errno;
    if (gSignalPipe[1] >= 0) {
        [[maybe_unused]] const ssize_t n = write(gSignalPipe[1], &SIGNAL_BYTE, 1);  // a full pipe wakes anyway
    }
    errno = saved;
}

// Reads the pipe until told to stop: each signal posts an empty task, which wakes the loop.
void watchQuitSignals()
{
    pthread_setname_np(pthread_self(), "quit signals");
    for (;;) {
        char c = 0;
        const ssize_t n = read(gSignalPipe[0], &c, 1);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0 || c == STOP_BYTE) return;
        Platform::postToCurrent([] {});
    }
}

// The signals that end the program through its loop, and what handled them before.
constexpr int QUIT_SIGNALS[] = {SIGTERM, SIGINT, SIGHUP};
void (*gPreviousHandlers[std::size(QUIT_SIGNALS)])(int) = {};

// Catches the signals; the thread returned reads the pipe (none when it cannot be made: a signal
// then waits for the loop's next step).
std::thread catchQuitSignals()
{
    gQuitSignal = 0;
    std::thread watcher;
    if (gSignalPipe[0] < 0 && pipe2(gSignalPipe, O_CLOEXEC) != 0) gSignalPipe[0] = gSignalPipe[1] = -1;
    if (gSignalPipe[1] >= 0) {
        // The handler must never block on a full pipe.
        fcntl(gSignalPipe[1], F_SETFL, fcntl(gSignalPipe[1], F_GETFL) | O_NONBLOCK);
        watcher = std::thread(watchQuitSignals);
    }
    for (size_t i = 0; i < std::size(QUIT_SIGNALS); ++i) {
        gPreviousHandlers[i] = std::signal(QUIT_SIGNALS[i], onQuitSignal);
        // A signal ignored by whoever started us (SIGINT for a background job) stays ignored.
        if (gPreviousHandlers[i] == SIG_IGN) std::signal(QUIT_SIGNALS[i], SIG_IGN);
    }
    return watcher;
}

void releaseQuitSignals(std::thread& watcher)
{
    for (size_t i = 0; i < std::size(QUIT_SIGNALS); ++i) {
        if (gPreviousHandlers[i] != SIG_ERR) std::signal(QUIT_SIGNALS[i], gPreviousHandlers[i]);
    }
    if (!watcher.joinable()) return;
    // Bytes of signals still unread come first; the pipe has room for many thousands of them.
    while (write(gSignalPipe[1], &STOP_BYTE, 1) != 1 && (errno == EINTR || errno == EAGAIN)) SDL_Delay(1);
    watcher.join();
}

// A library that ends the program itself on a fatal error calls exit (Xlib does when the
// connection to the display is lost): what the stores still hold unwritten goes to the disk on
// the way out. The display tree is not touched, only the stores' files.
extern "C" void writeStoresAtExit()
{
    if (Platform::exists())
        Platform::current().flushStores();
}

// The video drivers that show a window to someone, as a list for SDL's driver hint: all that SDL
// has but the ones that draw nowhere, which it would otherwise pick without a word when no display
// can be reached.
std::string displayDrivers()
{
    std::string list;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const std::string name = SDL_GetVideoDriver(i);
        if (name == "offscreen" || name == "dummy" || name == "evdev") continue;
        list += (list.empty() ? "" : ",") + name;
    }
    return list;
}

// The per-user data folder by the XDG rules, made when missing; empty (with the reason) when there
// is none to be had.
std::string findDataFolder(std::string& why)
{
    const std::string folder = dataFolderPath(SDL_getenv("XDG_DATA_HOME"), SDL_getenv("HOME"), "Pondrel", "PondrelFree");
    if (folder.empty()) {
        why = "neither XDG_DATA_HOME nor HOME is an absolute path";
        return "";
    }
    return makeFolders(folder, why) ? folder : "";
}

// The names by which the desktop ties the window to its menu entry (its name and icon): X11's
// WM_CLASS and Wayland's application id. SDL reads them only from the environment, as its video
// starts and the window is made, so they are put there while the platform is built and taken out
// again, and programs started later (the URL handler) do not inherit them. A name the user set in
// the environment is kept.
class WindowClassNames {
public:
    WindowClassNames(const std::string& wmClass, const std::string& appId)
    {
        put("SDL_VIDEO_X11_WMCLASS", wmClass);
        put("SDL_VIDEO_WAYLAND_WMCLASS", appId);
    }
    ~WindowClassNames()
    {
        for (const char* name : mPut) unsetenv(name);
    }
    WindowClassNames(const WindowClassNames&) = delete;
    WindowClassNames& operator=(const WindowClassNames&) = delete;

private:
    void put(const char* name, const std::string& value)
    {
        if (value.empty() || std::getenv(name)) return;
        if (setenv(name, value.c_str(), 0) == 0) mPut.push_back(name);
    }
    std::vector<const char*> mPut;
};

} // namespace

SdlPlatform::AlreadyRunning::AlreadyRunning(const std::string& folder)
    : std::runtime_error("already running with this data folder (" + folder + ")")
{
}

SdlPlatform::SdlPlatform(int width, int height, const std::string& title, const std::string& appId)
{
    // What the stores hold unwritten also reaches the disk when a library ends the program.
    [[maybe_unused]] static const bool exitHook = std::atexit(writeStoresAtExit) == 0;

#if defined(__GLIBC__)
    // Large blocks (pictures, text and shape drawings, the board) get pages of their own that go
    // back to the system when freed. glibc's default raises this limit to the size of each large
    // block freed, up to 32 MB, after which such blocks come from the heap, and the holes they
    // leave kept the resident size growing in long play although the memory in use stayed flat.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    // The device back key arrives as a key (SDLK_AC_BACK) instead of ending the activity.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // SIGTERM, SIGINT and SIGHUP are ours: they end the program through the loop, with the stores
    // written.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The window's class is its title; the sound server and the screen saver name us alike.
    const WindowClassNames classNames(title, appId);
    SDL_SetHint(SDL_HINT_APP_NAME, title.c_str());
    // A window nobody can see is no start: without a display the program says so and ends, unless
    // a driver was asked for (the tests' dummy driver).
    const char* askedDriver = SDL_getenv("SDL_VIDEODRIVER");
    const bool driverAsked = askedDriver && *askedDriver;
    if (!driverAsked) SDL_SetHint(SDL_HINT_VIDEODRIVER, displayDrivers().c_str());
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        const std::string error = SDL_GetError();
        SDL_Quit();
        if (!driverAsked) throw std::runtime_error("no display to show the window on (" + error + ")");
        throw std::runtime_error("SDL: " + error);
    }

    // One running copy per data folder, held before any store is read: two copies that each read
    // the stores once and write them whole would wipe each other's progress. Without the folder
    // (a read-only home, no home at all) the stores live in memory: the program starts on defaults
    // and writes nowhere, least of all into the folder it was started from.
    std::string why;
    std::string folder = findDataFolder(why);
    if (folder.empty()) {
        notice("no data folder (" + why + "): running on defaults, and nothing is kept after this run");
    } else {
        mDataFolderLock = std::make_unique<DataFolderLock>(folder);
        if (mDataFolderLock->state() == DataFolderLock::State::HeldElsewhere) {
            SDL_Quit();
            throw AlreadyRunning(folder);
        }
        if (mDataFolderLock->state() == DataFolderLock::State::Unavailable)
            trace("data folder not locked (" + mDataFolderLock->error() + ")");
    }
    setDataFolder(folder);

    mWindow = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    if (!mWindow) {
        const std::string error = SDL_GetError();
        SDL_Quit();
        throw std::runtime_error("SDL window: " + error);
    }
    // The drawer is chosen once: the GPU's, unless there is none or what SDL made is not known to
    // be one; then the software drawer.
    bool gpu = false;
    if (!preferSoftwareRenderer()) {
        mSdlRenderer = SDL_CreateRenderer(mWindow, -1, SDL_RENDERER_ACCELERATED);
        SDL_RendererInfo info{};
        if (mSdlRenderer && SDL_GetRendererInfo(mSdlRenderer, &info) != 0) {
            trace(std::string("drawing: SDL_GetRendererInfo failed: ") + SDL_GetError() + "; drawing in software");
            SDL_DestroyRenderer(mSdlRenderer);
            mSdlRenderer = nullptr;
        }
        gpu = mSdlRenderer && (info.flags & SDL_RENDERER_SOFTWARE) == 0;
        // SDL's own software renderer is not used: the software drawer draws the window's surface.
        if (mSdlRenderer && !gpu) {
            SDL_DestroyRenderer(mSdlRenderer);
            mSdlRenderer = nullptr;
        }
    }
    if (gpu) {
        mRenderer = std::make_unique<Renderer>(std::make_unique<GpuDrawer>(mSdlRenderer));
    } else if (windowSurface(mWindow)) {
        mRenderer = std::make_unique<Renderer>(std::make_unique<SoftwareDrawer>(mWindow));
    } else {
        const std::string error = SDL_GetError();
        SDL_DestroyWindow(mWindow);
        SDL_Quit();
        throw std::runtime_error("SDL window surface: " + error);
    }
    // Only what changed is drawn: in software just those rectangles of the window's own surface,
    // which keeps its pixels from one frame to the next; on a GPU the whole frame, and a frame with
    // no change not at all.
    mRenderer->setRedrawRegions(true);
    // A renderer that could not be made may have rebuilt the window on the way (hidden, shown
    // again): those window events are not the app going to the background.
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_WINDOWEVENT);

    setModuleFolder(folderOf(SDL_GetBasePath(), "."));

    int w = 0, h = 0;
    SDL_GetWindowSize(mWindow, &w, &h);
    resizeScreen(w, h);

    mSound = std::make_unique<SdlSoundBackend>(*this);
    setSoundBackend(mSound.get());

    if (const char* shot = SDL_getenv(SCREENSHOT_ENV)) mScreenshotPath = shot;
    mSignalWatcher = catchQuitSignals();
    // A task posted to an empty queue wakes the loop asleep in SDL's wait with an event of ours.
    Uint32 wakeEvent = SDL_RegisterEvents(1);
    if (wakeEvent == static_cast<Uint32>(-1)) wakeEvent = SDL_USEREVENT;
    setQueueWakeUp([wakeEvent] {
        SDL_Event e{};
        e.type = wakeEvent;
        SDL_PushEvent(&e);
    });
    mClockStart = SDL_GetPerformanceCounter();
    setNow(0);
}

SdlPlatform::~SdlPlatform()
{
    // Nothing wakes SDL once it is going.
    setQueueWakeUp(nullptr);
    releaseQuitSignals(mSignalWatcher);
    flushStores();
    // The mixer closes before SDL goes; sounds stopped later (as the display tree dies) are silent.
    setSoundBackend(nullptr);
    mSound.reset();
    mRenderer.reset();
    if (mSdlRenderer) SDL_DestroyRenderer(mSdlRenderer);
    SDL_DestroyWindow(mWindow);
    SDL_Quit();
}

uint32_t SdlPlatform::windowId() const
{
    return SDL_GetWindowID(mWindow);
}

void SdlPlatform::setWindowIcon(const PixelBuffer& pixels)
{
    // SDL reads the pixels through the surface and keeps a converted copy of its own.
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(pixels.data()), pixels.width(),
                                                           pixels.height(), 32, pixels.width() * 4,
                                                           SDL_PIXELFORMAT_ARGB8888);
    if (!icon) {
        trace(std::string("window icon: ") + SDL_GetError());
        return;
    }
    SDL_SetWindowIcon(mWindow, icon);
    SDL_FreeSurface(icon);
}

double SdlPlatform::elapsedMs() const
{
    return static_cast<double>(SDL_GetPerformanceCounter() - mClockStart) * 1000.0 /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

void SdlPlatform::run()
{
    StepPacer pacer(1000.0 / FRAME_RATE);
    while (!quitRequested()) {
        step();
        if (quitRequested()) break;
        // now() is still the time the step began.
        sleep(pacer.next(now(), elapsedMs(), wantsFrames(), hasQueuedTasks(), timers().nextDue()));
    }
    flushStores();
}

void SdlPlatform::sleep(const StepPacer::Wait& wait)
{
    // Whole milliseconds, rounded up: a step comes at the time asked for or just after it.
    const auto msUntil = [this](double t) { return static_cast<int>(std::ceil(t - elapsedMs())); };
    if (!wait.events) {
        const int ms = msUntil(wait.untilMs);
        if (ms > 0) SDL_Delay(static_cast<Uint32>(ms));
        return;
    }
    const int timeout = wait.untilMs < 0 ? -1 : std::max(0, msUntil(wait.untilMs));
    if (timeout == 0) return;
    if (SDL_WaitEventTimeout(nullptr, timeout) == 1) {
        // An event (input, a posted task): its step comes no sooner than asked, nor after a due timer.
        const int ms = msUntil(wait.untilMs < 0 ? wait.notBeforeMs : std::min(wait.untilMs, wait.notBeforeMs));
        if (ms > 0) SDL_Delay(static_cast<Uint32>(ms));
    } else if (timeout < 0) {
        SDL_Delay(static_cast<Uint32>(std::ceil(1000.0 / FRAME_RATE)));  // SDL could not wait: no busy loop
    }
}

void SdlPlatform::pollInput()
{
    setNow(elapsedMs());

    SDL_Event e;
    while (SDL_PollEvent(&e)) handleEvent(e);
    if (gQuitSignal && !quitRequested()) {
        trace("quit signal");
        requestQuit();
    }
}

void SdlPlatform::handleEvent(const SDL_Event& e)
{
    switch (e.type) {
    case SDL_QUIT:
        requestQuit();
        break;
    case SDL_APP_TERMINATING:
        flushStores();
        requestQuit();
        break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
        if (!inBackground()) enterBackground();
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        if (inBackground()) enterForeground();
        break;
    case SDL_RENDER_DEVICE_RESET:
        if (mRenderer) mRenderer->clearCache();  // the textures are gone with the device
        break;
    case SDL_RENDER_TARGETS_RESET:
        if (mRenderer) mRenderer->invalidate();
        break;

    case SDL_WINDOWEVENT:
        if (e.window.windowID != SDL_GetWindowID(mWindow)) break;
        switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            if (e.window.data1 > 0 && e.window.data2 > 0) resizeScreen(e.window.data1, e.window.data2);
            break;
        // Desktops send no app events: a hidden or minimized window is the background.
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_MINIMIZED:
            if (!inBackground()) enterBackground();
            break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
            if (mRenderer) mRenderer->invalidate();
            if (inBackground()) enterForeground();
            break;
        // The window system lost what the window showed (or a new surface came with a new size).
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESIZED:
            if (mRenderer) mRenderer->invalidate();
            break;
        case SDL_WINDOWEVENT_LEAVE:
            if (mPointer == PointerSource::Mouse) mPointer = PointerSource::None;
            if (mPointer == PointerSource::None) queuePointerLeave();
            break;
        default:
            break;
        }
        break;

    // Mouse events that SDL makes from touches are dropped: the finger events are the real ones.
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        if (mPointer != PointerSource::None) break;
        mPointer = PointerSource::Mouse;
        queuePointerDown(e.button.x, e.button.y);
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        if (mPointer != PointerSource::Mouse) break;
        mPointer = PointerSource::None;
        queuePointerUp(e.button.x, e.button.y);
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID || mPointer == PointerSource::Finger) break;
        queuePointerMove(e.motion.x, e.motion.y);
        break;

    // Finger events that SDL makes from the mouse are dropped likewise; the first finger is the pointer.
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const SDL_TouchFingerEvent& f = e.tfinger;
        if (f.touchId == SDL_MOUSE_TOUCHID) break;
        if (e.type == SDL_FINGERDOWN) {
            if (mPointer != PointerSource::None) break;
            mPointer = PointerSource::Finger;
            mTouchId = f.touchId;
            mFingerId = f.fingerId;
        } else if (mPointer != PointerSource::Finger || f.touchId != mTouchId || f.fingerId != mFingerId) {
            break;
        }
        int w = 0, h = 0;
        SDL_GetWindowSize(mWindow, &w, &h);
        const double x = f.x * w;
        const double y = f.y * h;
        if (e.type == SDL_FINGERDOWN) {
            queuePointerDown(x, y);
        } else if (e.type == SDL_FINGERMOTION) {
            queuePointerMove(x, y);
        } else {
            mPointer = PointerSource::None;
            queuePointerUp(x, y);
        }
        break;
    }

    case SDL_KEYDOWN:
        if (e.key.repeat) break;
        // In its place among the pointer events: a tap just before it has opened its screen first.
        if (e.key.keysym.sym == SDLK_AC_BACK || e.key.keysym.sym == SDLK_ESCAPE) queueKeyDown(KeyEvent::BACK_KEY);
        break;
    default:
        break;
    }
}

void SdlPlatform::draw()
{
    if (inBackground() || !mRenderer) return;  // nothing to see
    // The screenshot at quit reads a whole frame (a GPU's back buffer holds none between frames).
    const bool screenshot = !mScreenshotPath.empty() && quitRequested();
    if (screenshot) mRenderer->invalidate();
    mRenderer->draw(stage(), 0xFF000000);
    if (screenshot) saveScreenshot();
    mRenderer->present();
    if (mRenderer->failedFrames() >= FAILED_FRAMES && std::string(mRenderer->drawer().name()) != "software")
        drawInSoftware();
#if defined(__GLIBC__)
    // Now and then the heap's free pages go back to the system: the holes that play leaves between
    // the blocks still in use otherwise stay resident and let the resident size creep up.
    if (++mFramesSinceTrim >= TRIM_FRAMES) {
        mFramesSinceTrim = 0;
        malloc_trim(0);
    }
#endif
}

void SdlPlatform::drawInSoftware()
{
    // Frames that failed again and again on the GPU: the software drawer is known to draw them.
    trace(std::string("drawing: ") + std::to_string(FAILED_FRAMES) + " frames failed on the GPU; drawing in software");
    mRenderer.reset();
    SDL_DestroyRenderer(mSdlRenderer);
    mSdlRenderer = nullptr;
    if (!windowSurface(mWindow)) {
        notice(std::string("no renderer for the window: ") + SDL_GetError());
        return;
    }
    mRenderer = std::make_unique<Renderer>(std::make_unique<SoftwareDrawer>(mWindow));
    mRenderer->setRedrawRegions(true);
}

void SdlPlatform::saveScreenshot()
{
    int w = 0, h = 0;
    if (!mRenderer->drawer().targetSize(w, h) || w <= 0 || h <= 0) return;
    PixelBuffer pixels(w, h);
    if (!mRenderer->drawer().readPixels(pixels)) {
        trace(std::string("screenshot: ") + SDL_GetError());
        return;
    }
    // The window is opaque whatever the back buffer's alpha holds.
    uint32_t* p = pixels.data();
    for (size_t i = 0, n = static_cast<size_t>(w) * h; i < n; ++i) p[i] |= 0xFF000000u;
    std::string error;
    if (pathIsInside(mScreenshotPath, dataFolder())) {
        // The picture would take the place of a store, or sit among them.
        notice("screenshot not written to " + mScreenshotPath + " (the path is inside the data folder)");
    } else if (Screenshot::savePng(pixels, mScreenshotPath, &error)) {
        trace("screenshot written: " + mScreenshotPath);
    } else {
        notice("screenshot not written to " + mScreenshotPath + " (" + error + ")");
    }
    mScreenshotPath.clear();
}

void SdlPlatform::openURL(const std::string& url)
{
    SDL_OpenURL(url.c_str());  // the result is ignored: it succeeds even with no handler
}

std::string SdlPlatform::deviceLanguage() const
{
    std::string language = "en";
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (locales && locales[0].language && locales[0].language[0]) language = locales[0].language;
    SDL_free(locales);
    return language;
}

} // namespace platform
