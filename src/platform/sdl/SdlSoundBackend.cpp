#include "platform/sdl/SdlSoundBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "platform/Platform.h"

namespace platform {

namespace {

// The mixer's callback takes no user data; one backend exists at a time.
std::atomic<SdlSoundBackend*> gBackend{nullptr};

constexpr int FREQUENCY = 44100;
constexpr int CHUNK_SAMPLES = 1024;

// Points the process's standard error at /dev/null while it lives. A system audio library that
// finds no device writes its own complaints straight to the stream, a dozen lines SDL cannot turn
// off; the backend says what it means in one line of its own instead.
class QuietStandardError {
public:
    QuietStandardError()
    {
        std::fflush(stderr);
        mSaved = dup(STDERR_FILENO);
        const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (mSaved >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~QuietStandardError()
    {
        if (mSaved < 0) return;
        std::fflush(stderr);
        dup2(mSaved, STDERR_FILENO);
        close(mSaved);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int mSaved = -1;
};

} // namespace

SdlSoundBackend::SdlSoundBackend(Platform& platform) : mPlatform(platform)
{
    for (auto& v : mChannelVoice) v.store(0);
    mCloseTimer.listen(EventType::Timer, this, &SdlSoundBackend::onCloseTimer);
    mHasDevice = findDevice();
    if (!mHasDevice) return;
    gBackend.store(this);
    closeDevice();  // silent until the first sound; the start does not wait for the close
}

SdlSoundBackend::~SdlSoundBackend()
{
    // No completions from here on: halting fires the callback too.
    gBackend.store(nullptr);
    closeDevice();
    finishClosing();
    for (auto& [key, loaded] : mLoaded) Mix_FreeChunk(loaded.chunk);
    mLoaded.clear();
    if (mHasDevice) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlSoundBackend::openDevice()
{
    // No format changes allowed: SDL converts for the device, so our 44.1 kHz stereo PCM plays as is,
    // and every opening has the same format (the chunks made for one stay right for the next).
    finishClosing();
    if (Mix_OpenAudioDevice(FREQUENCY, AUDIO_S16SYS, 2, CHUNK_SAMPLES, nullptr, 0) != 0) return false;
    Mix_AllocateChannels(CHANNELS);
    Mix_ChannelFinished(&SdlSoundBackend::channelFinished);
    mDeviceOpen = true;
    return true;
}

void SdlSoundBackend::closeDevice()
{
    mCloseTimer.reset();
    if (!mDeviceOpen) return;
    // Nothing plays; the halt on closing reports nothing.
    Mix_ChannelFinished(nullptr);
    for (auto& v : mChannelVoice) v.store(0);
    mDeviceOpen = false;
    // The UI thread makes no mixer or audio call until finishClosing has joined this thread.
    mClosing = std::thread([] { Mix_CloseAudio(); });
}

void SdlSoundBackend::finishClosing()
{
    if (mClosing.joinable()) mClosing.join();
}

bool SdlSoundBackend::startAudio(const char* driver)
{
    if (driver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
    bool ok = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (ok && !openDevice()) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        ok = false;
    }
    if (driver) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    const char* used = ok ? SDL_GetCurrentAudioDriver() : nullptr;
    mDriver = used ? used : "";
    return ok;
}

bool SdlSoundBackend::findDevice()
{
    bool ok = false;
    {
        const QuietStandardError quiet;
        ok = startAudio(nullptr);
    }
    if (!ok) {
        // Sounds still run their course (and report their ends) on the dummy driver, in silence.
        const std::string why = SDL_GetError();
        ok = startAudio("dummy");
        mPlatform.notice("sound: no sound device, running silent (" + why + ")");
    }
    if (!ok) return false;
    Uint16 format = 0;
    Mix_QuerySpec(&mFrequency, &format, &mChannels);
    mFormat = format;
    return true;
}

bool SdlSoundBackend::reopenDevice()
{
    if (openDevice()) return true;
    // The device went away while closed (unplugged, its server gone): sounds go on in silence on the
    // dummy driver, so that their completions still come.
    const std::string why = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    mHasDevice = startAudio("dummy");
    mPlatform.notice("sound: the sound device is gone, running silent (" + why + ")");
    return mHasDevice;
}

void SdlSoundBackend::closeWhenSilent()
{
    if (mActive.empty() && mDeviceOpen && !mCloseTimer.running()) mCloseTimer.start();
}

void SdlSoundBackend::onCloseTimer()
{
    if (mActive.empty()) closeDevice();
}

Mix_Chunk* SdlSoundBackend::chunkFor(const SoundDataPtr& sound)
{
    auto it = mLoaded.find(sound.get());
    if (it != mLoaded.end()) return it->second.chunk;

    Loaded loaded;
    loaded.owner = sound;
    const auto* raw = reinterpret_cast<const uint8_t*>(sound->samples.data());
    const size_t bytes = sound->samples.size() * sizeof(int16_t);
    // The mixer plays raw chunks without conversion, so a sound in another layout is converted here.
    SDL_AudioCVT cvt;
    const int need = SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(sound->channels), sound->sampleRate,
                                       mFormat, static_cast<Uint8>(mChannels), mFrequency);
    if (need < 0) return nullptr;
    if (need == 0) {
        // Shared with the sound: the mixer only reads the samples.
        loaded.chunk = Mix_QuickLoad_RAW(const_cast<uint8_t*>(raw), static_cast<Uint32>(bytes));
    } else {
        loaded.bytes.assign(raw, raw + bytes);
        cvt.len = static_cast<int>(bytes);
        loaded.bytes.resize(bytes * static_cast<size_t>(cvt.len_mult));
        cvt.buf = loaded.bytes.data();
        if (SDL_ConvertAudio(&cvt) != 0) return nullptr;
        loaded.bytes.resize(static_cast<size_t>(cvt.len_cvt));
        if (loaded.bytes.empty()) return nullptr;
        loaded.chunk = Mix_QuickLoad_RAW(loaded.bytes.data(), static_cast<Uint32>(loaded.bytes.size()));
    }
    if (!loaded.chunk) return nullptr;
    Mix_Chunk* chunk = loaded.chunk;
    // The chunk points into the sound's samples or into loaded.bytes, whose heap block stays put
    // when the entry moves.
    mLoaded.emplace(sound.get(), std::move(loaded));
    return chunk;
}

int SdlSoundBackend::play(const SoundDataPtr& sound, int loops)
{
    if (!mHasDevice || !sound || sound->samples.empty() || sound->channels <= 0 || sound->sampleRate <= 0) return -1;
    mCloseTimer.reset();
    if (!mDeviceOpen && !reopenDevice()) return -1;
    const int voice = startVoice(sound, loops);
    if (voice < 0) closeWhenSilent();  // the device may have opened for nothing
    return voice;
}

int SdlSoundBackend::startVoice(const SoundDataPtr& sound, int loops)
{
    Mix_Chunk* chunk = chunkFor(sound);
    if (!chunk) return -1;
    // A channel is free once its last sound's completion was taken; the voice is set before the channel
    // starts, so even a sound that ends at once is reported.
    int channel = -1;
    for (int i = 0; i < CHANNELS; ++i) {
        if (mChannelVoice[i].load() == 0 && !Mix_Playing(i)) {
            channel = i;
            break;
        }
    }
    if (channel < 0) return -1;
    const int voice = mNextVoice++;
    mChannelVoice[channel].store(voice);
    if (Mix_PlayChannel(channel, chunk, loops) < 0) {
        mChannelVoice[channel].store(0);
        return -1;
    }
    mActive.insert(voice);
    return voice;
}

void SdlSoundBackend::stop(int voice)
{
    if (voice <= 0) return;
    mActive.erase(voice);
    for (int i = 0; i < CHANNELS; ++i) {
        int expected = voice;
        if (mChannelVoice[i].compare_exchange_strong(expected, 0)) {
            Mix_HaltChannel(i);  // its callback now finds no voice and posts nothing
            break;
        }
    }
    closeWhenSilent();
}

void SdlSoundBackend::channelFinished(int channel)
{
    // Audio thread: no Mix_* calls here, only a post to the UI queue.
    SdlSoundBackend* self = gBackend.load();
    if (!self || channel < 0 || channel >= CHANNELS) return;
    const int voice = self->mChannelVoice[channel].exchange(0);
    // The task finds the backend again on the UI thread: it may be gone by then.
    if (voice != 0) {
        Platform::postToCurrent([voice] {
            if (SdlSoundBackend* backend = gBackend.load()) backend->finished(voice);
        });
    }
}

void SdlSoundBackend::finished(int voice)
{
    // A voice stopped after its end was posted is no longer active: its completion is dropped.
    if (mActive.erase(voice) > 0) mPlatform.sound().voiceFinished(voice);
    // After the completion's listeners, which may have started the next sound (the music's loop).
    closeWhenSilent();
}

} // namespace platform
