#pragma once
// Plays sounds with SDL_mixer. The mixer's end-of-channel callback runs on the audio thread and only
// posts the voice's completion to the UI queue; a voice number (never reused) tells a completion of
// the sound now on a channel from one of a stopped or replaced sound. With no sound device it retries
// with the dummy driver, and when that fails too every sound is silence.
// The device is open only while sounds play: it opens when a sound starts (the sound is in the first
// buffer mixed) and closes a little after the last one ended, so that a silent program has no audio
// thread to wake. SDL's close waits for the device to drain two buffers (46 ms at 1024 frames), so it
// runs on a short thread of its own, never in a frame or in the start-up; the next call into the mixer
// waits for it.
#include <array>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/Sound.h"
#include "platform/Timer.h"

struct Mix_Chunk;

namespace platform {

class Platform;

class SdlSoundBackend : public SoundBackend {
public:
    // Finds an audio device (or the dummy one) and leaves it closed until a sound plays; completions
    // are posted to the platform's UI queue.
    explicit SdlSoundBackend(Platform& platform);
    // Halts every channel and closes the device; completions still queued are dropped.
    ~SdlSoundBackend() override;
    SdlSoundBackend(const SdlSoundBackend&) = delete;
    SdlSoundBackend& operator=(const SdlSoundBackend&) = delete;

    // Starts the sound on a free mixer channel, opening the device first when it is closed; -1
    // (silence) with no device or no free channel.
    int play(const SoundDataPtr& sound, int loops) override;
    // Halts the voice's channel; its completion is never delivered.
    void stop(int voice) override;

    // True when sounds can play (on a real or the dummy device); false means silence.
    bool hasDevice() const { return mHasDevice; }
    // True while the device is open for sounds: from a sound's start until CLOSE_AFTER_MS after the
    // last end (its close may still be finishing on its own thread).
    bool deviceOpen() const { return mDeviceOpen; }
    // The audio driver in use ("" when none).
    const std::string& driver() const { return mDriver; }

    // Number of mixer channels, the sounds that can play at once.
    static constexpr int CHANNELS = 16;
    // Milliseconds of silence before the device closes: a real device's own buffer plays out first,
    // and sounds in quick succession share one opening.
    static constexpr double CLOSE_AFTER_MS = 250;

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
    // Starts the sound on a free channel of the open device; the voice, or -1.
    int startVoice(const SoundDataPtr& sound, int loops);
    void finished(int voice);
    // Brings the audio subsystem up on the driver named (nullptr: SDL's choice) and opens the device.
    bool startAudio(const char* driver);
    // Opens the device on the first usable driver, else the dummy one (saying so); false: silence.
    bool findDevice();
    // Opens the device of the driver found and sets up the mixer's channels; false when it fails.
    bool openDevice();
    // Opens the device again for a sound; when the driver's device is gone, the dummy one.
    bool reopenDevice();
    // Stops the device taking sounds and closes it on the closing thread.
    void closeDevice();
    // Waits for a close in progress; every call into the mixer or SDL's audio comes after it.
    void finishClosing();
    // With nothing playing, the device closes CLOSE_AFTER_MS later unless a sound starts meanwhile.
    void closeWhenSilent();
    void onCloseTimer();

    Platform& mPlatform;
    bool mHasDevice = false;
    bool mDeviceOpen = false;
    Timer mCloseTimer{CLOSE_AFTER_MS, 1};
    // The device's close in progress, if any (joined by finishClosing).
    std::thread mClosing;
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
