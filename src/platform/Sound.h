#pragma once
// Sound playback: a sound (synthesized PCM) plays on a channel; a channel that plays to its end
// dispatches SoundComplete later on the UI thread; stop delivers no completion.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Events.h"

namespace platform {

// 16-bit PCM, interleaved, at 44.1 kHz.
struct SoundData {
    std::string name;
    int sampleRate = 44100;
    int channels = 2;
    std::vector<int16_t> samples;
    // Length in milliseconds.
    double durationMs() const;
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
    SoundChannelPtr play(const SoundDataPtr& sound, int loops = 0);
    // Called by the backend on the UI thread; a stale or stopped voice is ignored.
    void voiceFinished(int voice);
    void setBackend(SoundBackend* backend) { mBackend = backend; }
    SoundBackend* backend() const { return mBackend; }

private:
    friend class SoundChannel;
    void stopChannel(SoundChannel& channel);
    SoundBackend* mBackend;
    std::vector<std::weak_ptr<SoundChannel>> mChannels;
};

} // namespace platform
