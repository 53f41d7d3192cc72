#pragma once
// The platform for tests: virtual clock, seeded or scripted random, a temporary store folder,
// recording sound (a sound still being made is waited for), URL and trace sinks, pointer and key injection in screen pixels through the real
// hit test. No window; screenshots come from the software renderer (platform/sdl/Screenshot.h).
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace platform {

// A sound backend that records what plays; a sound ends on the virtual clock after its duration.
class RecordingSoundBackend : public SoundBackend {
public:
    struct Play {
        std::string name;
        int loops;
        int voice;
        double startMs;
        bool stopped = false;
    };
    int play(const SoundDataPtr& sound, int loops) override;
    void stop(int voice) override;
    const std::vector<Play>& plays() const { return mPlays; }
    // Names of the sounds playing now.
    std::vector<std::string> playing() const;
    void clear() { mPlays.clear(); }

private:
    friend class HeadlessPlatform;
    struct Voice { int id; SoundDataPtr sound; int loops; double endMs; bool active; };
    std::vector<Play> mPlays;
    std::vector<Voice> mVoices;
    int mNextVoice = 1;
};

class HeadlessPlatform : public Platform {
public:
    // Screen size in pixels; the store folder is a new temporary folder unless one is given (a
    // restart test reuses a folder).
    explicit HeadlessPlatform(int screenWidth = 1280, int screenHeight = 800, std::string dataFolder = "");
    ~HeadlessPlatform() override;  // removes a temporary store folder it made itself

    // Runs the loop on the virtual clock for ms milliseconds: every due timer tick in time order and
    // a frame event every 1000/60 ms, with the clock reading each event's time.
    void advance(double ms);
    // Runs one step at the current time without a frame event (delivers queued input, the UI event
    // queue, due timers).
    void runStep() { stepParts(false); }

    // Pointer injection in screen pixels; each call is delivered at once through a step (a move is
    // therefore never coalesced with another unless queueMove is used).
    void pointerDown(double sx, double sy);
    void pointerMove(double sx, double sy);
    void pointerUp(double sx, double sy);
    void pointerLeave();
    // A down and up at one place.
    void tap(double sx, double sy);
    // Queues a move without delivering it: several queued moves are coalesced to the latest at the
    // next step, as a real frame does.
    void queueMove(double sx, double sy) { queuePointerMove(sx, sy); }

    // Device events.
    void pressKey(int keyCode) { keyDown(keyCode); }
    void resize(int width, int height) { resizeScreen(width, height); }
    void goToBackground() { enterBackground(); }
    void comeToForeground() { enterForeground(); }
    void setDeviceLanguage(std::string lang) { mLanguage = std::move(lang); }

    void openURL(const std::string& url) override { mUrls.push_back(url); }
    std::string deviceLanguage() const override { return mLanguage; }

    const std::vector<std::string>& openedUrls() const { return mUrls; }
    // Trace lines and notices written so far, in order (echoed to standard error only when
    // PONDREL_TRACE is set, so that the tests' output stays quiet).
    std::vector<std::string> traces() const;
    // The notices among traces(), in order.
    std::vector<std::string> notices() const;
    // True when some trace line so far equals line.
    bool hasTrace(const std::string& line) const;
    void clearTraces();
    RecordingSoundBackend& soundRecorder() { return mSoundBackend; }

    // Runs steps at the current virtual time (no frame events, the clock stands still) until pred
    // holds or realTimeoutMs of real time passed; for replies of worker and loader threads.
    bool runUntil(const std::function<bool()>& pred, double realTimeoutMs = 5000);

protected:
    // Sounds of the recorder that reached their end by now report it through the UI event queue.
    void pollInput() override;
    void writeTrace(const std::string& line) override;
    void writeNotice(const std::string& line) override;

private:
    friend class Platform;
    RecordingSoundBackend mSoundBackend;
    std::string mLanguage = "en";
    std::vector<std::string> mUrls;
    bool mOwnsFolder = false;
    mutable std::mutex mTraceLinesMutex;
    std::vector<std::string> mTraceLines;
    std::vector<std::string> mNoticeLines;
    int64_t mFrames = 0;  // frame events run so far; frame n comes at n x 1000/60 ms
};

} // namespace platform
