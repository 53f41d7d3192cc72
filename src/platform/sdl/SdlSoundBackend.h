#pragma once
// Plays sounds with SDL_mixer. The mixer's end-of-channel callback runs on the audio thread and only
// posts the voice's completion to the UI queue; a voice number (never reused) tells a completion of
// the sound now on a channel from one of a stopped or replaced sound. With no sound device it retries
// with the dummy driver, and when that fails too every sound is silence.
#include <array>
#include <atomic>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/Sound.h"

struct Mix_Chunk;

namespace platform {

class Platform;

class SdlSoundBackend : public SoundBackend {
public:
    // Opens the audio device (or the dummy one); completions are posted to the platform's UI queue.
    explicit SdlSoundBackend(Platform& platform);
    // Halts every channel and closes the device; completions still queued are dropped.
    ~SdlSoundBackend() override;
    SdlSoundBackend(const SdlSoundBackend&) = delete;
    SdlSoundBackend& operator=(const SdlSoundBackend&) = delete;

    // Starts the sound on a free mixer channel; -1 (silence) with no device or no free channel.
    int play(const SoundDataPtr& sound, int loops) override;
    // Halts the voice's channel; its completion is never delivered.
    void stop(int voice) override;

    // True when a device (real or dummy) is open; false means silence.
    bool isOpen() const { return mOpen; }
    // The audio driver in use ("" when none).
    const std::string& driver() const { return mDriver; }

    // Number of mixer channels, the sounds that can play at once.
    static constexpr int CHANNELS = 16;

private:
    // A sound's samples in the mixer's format; the chunk points into them (the mixer does not own
    // them): into the sound's own samples when they are in that format already, else into a
    // converted copy. The sound is held so that its samples stay and its address is never reused by
    // another while it is cached.
    struct Loaded {
        SoundDataPtr owner;
        std::vector<uint8_t> bytes;  // the converted copy, empty when none was needed
        Mix_Chunk* chunk = nullptr;
    };

    static void channelFinished(int channel);
    Mix_Chunk* chunkFor(const SoundDataPtr& sound);
    void finished(int voice);
    bool openDevice();

    Platform& mPlatform;
    bool mOpen = false;
    std::string mDriver;
    int mFrequency = 44100;
    uint16_t mFormat = 0;
    int mChannels = 2;
    // The voice on each mixer channel (0 = none); written by the UI thread before a channel starts and
    // taken by the audio thread when it ends.
    std::array<std::atomic<int>, CHANNELS> mChannelVoice{};
    // Voices started and neither stopped nor finished (UI thread only).
    std::unordered_set<int> mActive;
    std::unordered_map<const SoundData*, Loaded> mLoaded;
    int mNextVoice = 1;
};

} // namespace platform
