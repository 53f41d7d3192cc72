#pragma once
// Sound playback: a sound (synthesized PCM) plays on a channel; a channel that plays to its end
// dispatches SoundComplete later on the UI thread; stop delivers no completion.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Events.h"

namespace platform {

// 16-bit PCM, interleaved, at 44.1 kHz. A sound may still be on its way, made on another thread:
// until it is ready only its name may be read.
struct SoundData {
    SoundData() = default;
    // A copy of the sound (of one on its way: once it is made); the copy is ready.
    SoundData(const SoundData& other);
    SoundData& operator=(const SoundData&) = delete;

    std::string name;
    int sampleRate = 44100;
    int channels = 2;
    std::vector<int16_t> samples;
    // Length in milliseconds (of a sound on its way: once it is made).
    double durationMs() const;

    // True once the samples are all there (at once for a sound made where it is asked for).
    bool ready() const { return mReady.load(std::memory_order_acquire); }
    // ready(); when not, the UI thread's loop is woken (an empty task posted) as the sound becomes
    // ready, so that a sound waited for starts then, however still the screen is.
    bool readyElseWake() const;
    // Waits until the sound is ready (tests and tools: the UI thread never waits for a sound).
    const SoundData& waitReady() const;
    // For the maker on another thread: the samples are on their way, then they are all there.
    void setPending() { mReady.store(false, std::memory_order_relaxed); }
    void setReady();

private:
    std::atomic<bool> mReady{true};
    mutable std::atomic<bool> mWaitedFor{false};
};

using SoundDataPtr = std::shared_ptr<const SoundData>;

class SoundSystem;

class SoundChannel : public EventDispatcher {
public:
    // Stops the sound; no SoundComplete follows. Nothing when it has ended already.
    void stop();
    bool playing() const { return mPlaying; }
    const std::string& soundName() const { return mName; }

private:
    friend class SoundSystem;
    SoundSystem* mSystem = nullptr;
    int mVoice = -1;
    bool mPlaying = false;
    std::string mName;
    // A sound asked for before it was ready: it starts when it is (loops as asked).
    std::shared_ptr<const SoundData> mWaiting;
    int mLoops = 0;
};

using SoundChannelPtr = std::shared_ptr<SoundChannel>;

// What plays the samples: SDL_mixer in the app, a recording backend in tests.
class SoundBackend {
public:
    virtual ~SoundBackend() = default;
    // Starts a sound; loops = how many times it repeats after the first play (-1 = forever).
    // Returns a voice number, or -1 when it cannot play (no device: silence).
    virtual int play(const SoundDataPtr& sound, int loops) = 0;
    virtual void stop(int voice) = 0;
    // The backend reports that a voice played to its end by calling SoundSystem::voiceFinished on the
    // UI thread (a backend on another thread posts it through Platform::post).
};

class SoundSystem {
public:
    explicit SoundSystem(SoundBackend* backend) : mBackend(backend) {}
    // Plays a sound once (loops 0) or repeatedly; the channel's SoundComplete comes when it ends.
    // A sound not ready yet starts when it is (its channel plays meanwhile); nothing waits for it.
    SoundChannelPtr play(const SoundDataPtr& sound, int loops = 0);
    // Starts the sounds asked for before they were ready that are ready now (once a loop step).
    void startReady();
    // Whether play waits for a sound that is not ready (the tests' platform, on its virtual clock,
    // so that a sound starts where it was asked for); off in the app.
    void setWaitForSounds(bool wait) { mWaitForSounds = wait; }
    // Called by the backend on the UI thread; a stale or stopped voice is ignored.
    void voiceFinished(int voice);
    void setBackend(SoundBackend* backend) { mBackend = backend; }
    SoundBackend* backend() const { return mBackend; }

private:
    friend class SoundChannel;
    void start(const SoundChannelPtr& channel, const SoundDataPtr& sound, int loops);
    void stopChannel(SoundChannel& channel);
    SoundBackend* mBackend;
    bool mWaitForSounds = false;
    std::vector<std::weak_ptr<SoundChannel>> mChannels;
    // Held: a sound played and forgotten at once still starts when it is ready.
    std::vector<SoundChannelPtr> mWaiting;
};

} // namespace platform
