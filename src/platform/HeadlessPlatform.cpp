/*
 * Drives the platform without a window, on a clock that moves only when advance is called.
 * Injected pointer input is queued and then delivered by a step at the current time, while advance
 * adds the frame events that fall due on the way. Sounds are only recorded: each gets an end time,
 * and pollInput reports it once the clock has reached it. Trace lines are collected under a mutex,
 * and runUntil waits in real time for work that the virtual clock does not govern.
 */
#include "platform/HeadlessPlatform.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace platform {

namespace {
constexpr double kFrameMs = 1000.0 / 60.0;

std::string makeTempFolder()
{
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec)
        base = "/tmp";
    std::string tmpl = (base / "pondrel-store-XXXXXX").string();
    // mkdtemp replaces the X characters in the string's own buffer, so tmpl holds the real folder
    // name afterwards.
    if (!mkdtemp(tmpl.data()))
        return "";
    return tmpl;
}
} // namespace

// --- RecordingSoundBackend ---

int RecordingSoundBackend::play(const SoundDataPtr& sound, int loops)
{
    double now = Platform::exists() ? Platform::current().now() : 0;
    int id = mNextVoice++;
    double length = sound ? sound->durationMs() : 0;
    // loops counts repeats after the first pass: a 500 ms sound with loops 2 started at 1000 ends
    // at 1000 + 500 * 3 = 2500. A negative count plays without end, marked by -1. A null sound has
    // length 0 and is due at once.
    double end = loops < 0 ? -1 : now + length * (loops + 1);
    mVoices.push_back({id, sound, loops, end, true});
    mPlays.push_back({sound ? sound->name : std::string(), loops, id, now, false});
    return id;
}

void RecordingSoundBackend::stop(int voice)
{
    // Entries are marked, not erased, so plays() keeps the full record. An inactive voice is
    // skipped by pollInput, so a stopped sound is not reported as finished.
    for (auto& v : mVoices)
        if (v.id == voice)
            v.active = false;
    for (auto& p : mPlays)
        if (p.voice == voice)
            p.stopped = true;
}

std::vector<std::string> RecordingSoundBackend::playing() const
{
    std::vector<std::string> names;
    for (const auto& v : mVoices)
        if (v.active)
            names.push_back(v.sound ? v.sound->name : std::string());
    return names;
}

// --- HeadlessPlatform ---

HeadlessPlatform::HeadlessPlatform(int screenWidth, int screenHeight, std::string dataFolder)
{
    if (dataFolder.empty()) {
        dataFolder = makeTempFolder();
        // Set only for a folder made here; one passed in survives the destructor, so that a later
        // instance can reuse it.
        mOwnsFolder = !dataFolder.empty();
    }
    setDataFolder(std::move(dataFolder));
    setSoundBackend(&mSoundBackend);
    // A sound starts where the script asked for it, on the virtual clock, even if it was still
    // being made then.
    sound().setWaitForSounds(true);
    setSkipTimerBacklog(false);
    random().seed(1);
    stage().stageWidth = screenWidth > 0 ? screenWidth : 1280;
    stage().stageHeight = screenHeight > 0 ? screenHeight : 800;
}

HeadlessPlatform::~HeadlessPlatform()
{
    // Everything that may still write, stop a sound or trace goes while this object is whole.
    flushStores();
    stage().removeChildren();
    // Members of this class are destroyed before the Platform base, so the base must not be left
    // holding a pointer to mSoundBackend.
    setSoundBackend(nullptr);
    if (mOwnsFolder) {
        std::error_code ec;
        std::filesystem::remove_all(dataFolder(), ec);
    }
}

void HeadlessPlatform::advance(double ms)
{
    double target = now() + (ms > 0 ? ms : 0);
    for (;;) {
        // Computed from the frame count instead of adding up steps, so rounding errors do not
        // accumulate. From 0, advance(50) runs frames at about 16.67, 33.33 and 50; the small
        // tolerance below keeps a frame that falls on the target in this call.
        double frameAt = static_cast<double>(mFrames + 1) * kFrameMs;
        if (frameAt > target + 1e-9)
            break;
        setNow(frameAt);
        ++mFrames;
        stepParts(true);
    }
    // Covers the rest of the span after the last frame, so timers due between that frame and the
    // target still run.
    setNow(target);
    stepParts(false);
}

void HeadlessPlatform::pointerDown(double sx, double sy)
{
    queuePointerDown(sx, sy);
    stepParts(false);
}

void HeadlessPlatform::pointerMove(double sx, double sy)
{
    queuePointerMove(sx, sy);
    stepParts(false);
}

void HeadlessPlatform::pointerUp(double sx, double sy)
{
    queuePointerUp(sx, sy);
    stepParts(false);
}

void HeadlessPlatform::pointerLeave()
{
    queuePointerLeave();
    stepParts(false);
}

void HeadlessPlatform::tap(double sx, double sy)
{
    // The down gets its own step, so its listeners have run before the up is queued.
    pointerDown(sx, sy);
    pointerUp(sx, sy);
}

void HeadlessPlatform::pollInput()
{
    for (auto& v : mSoundBackend.mVoices) {
        if (v.active && v.endMs >= 0 && v.endMs <= now() + 1e-9) {
            // Cleared before posting, so each end is reported once. The id is copied because the
            // posted call runs later, when mVoices may have grown and moved its entries.
            v.active = false;
            int id = v.id;
            post([this, id] { sound().voiceFinished(id); });
        }
    }
}

void HeadlessPlatform::writeTrace(const std::string& line)
{
    {
        // The lock covers only the list; printing happens after it is released.
        std::lock_guard<std::mutex> lock(mTraceLinesMutex);
        mTraceLines.push_back(line);
    }
    if (printsTraces())
        printLine(line);
}

void HeadlessPlatform::writeNotice(const std::string& line)
{
    {
        std::lock_guard<std::mutex> lock(mTraceLinesMutex);
        mTraceLines.push_back(line);
        // Added to both lists under one lock, so a reader does not find a notice missing from the
        // traces.
        mNoticeLines.push_back(line);
    }
    if (printsTraces())
        printLine(line);
}

std::vector<std::string> HeadlessPlatform::traces() const
{
    std::lock_guard<std::mutex> lock(mTraceLinesMutex);
    // The copy is made while the lock is held, so the caller can go through it while other threads
    // add lines.
    return mTraceLines;
}

std::vector<std::string> HeadlessPlatform::notices() const
{
    std::lock_guard<std::mutex> lock(mTraceLinesMutex);
    return mNoticeLines;
}

bool HeadlessPlatform::hasTrace(const std::string& line) const
{
    std::lock_guard<std::mutex> lock(mTraceLinesMutex);
    for (const auto& l : mTraceLines)
        if (l == line)
            return true;
    return false;
}

void HeadlessPlatform::clearTraces()
{
    std::lock_guard<std::mutex> lock(mTraceLinesMutex);
    mTraceLines.clear();
    mNoticeLines.clear();
}

bool HeadlessPlatform::runUntil(const std::function<bool()>& pred, double realTimeoutMs)
{
    auto start = std::chrono::steady_clock::now();
    for (;;) {
        stepParts(false);
        // Tested after a step and before the timeout, so pred is checked at least once even with a
        // timeout of 0.
        if (pred())
            return true;
        double elapsed = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (elapsed > realTimeoutMs)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

} // namespace platform
