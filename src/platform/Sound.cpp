/*
 * Starts, delays, stops and completes sounds, each play request getting its own channel. A sound
 * that is ready goes straight to the backend; one still being made is parked with its channel in
 * mWaiting until startReady finds it ready. The maker's thread and the UI thread meet only in the
 * two atomic flags of SoundData. The voice number ties a started channel to the backend, and
 * voiceFinished uses it to find the channel to notify.
 */
#include "platform/Sound.h"

#include <algorithm>

#include "platform/Platform.h"

namespace platform {

double SoundData::durationMs() const
{
    waitReady();
    if (sampleRate <= 0 || channels <= 0)
        return 0;
    // Whole frames only: 88200 samples on 2 channels are 44100 frames, at 44100 Hz 1000 ms.
    return static_cast<double>(samples.size() / static_cast<size_t>(channels)) * 1000.0 / sampleRate;
}

// Members initialize in declaration order, so the wait inside sampleRate's initializer comes
// before channels and samples are read.
SoundData::SoundData(const SoundData& other)
    : name(other.name), sampleRate(other.waitReady().sampleRate), channels(other.channels), samples(other.samples)
{
}

const SoundData& SoundData::waitReady() const
{
    mReady.wait(false, std::memory_order_acquire);
    return *this;
}

void SoundData::setReady()
{
    // Both flags in one order on both threads (sequentially consistent): either the maker sees that
    // the sound is waited for, or the UI thread sees it ready.
    mReady.store(true);
    mReady.notify_all();
    if (mWaitedFor.load())
        Platform::postToCurrent([] {});  // the step that runs it starts the sound
}

bool SoundData::readyElseWake() const
{
    // Must come before the load: the other way round, a sound finished in between would be neither
    // started now nor announced.
    mWaitedFor.store(true);
    return mReady.load();
}

void SoundChannel::stop()
{
    if (!mPlaying)
        return;
    mWaiting.reset();  // a sound not started yet never starts
    if (mSystem)
        mSystem->stopChannel(*this);
    mPlaying = false;
    mVoice = -1;
}

SoundChannelPtr SoundSystem::play(const SoundDataPtr& sound, int loops)
{
    auto channel = std::make_shared<SoundChannel>();
    channel->mSystem = this;
    channel->mName = sound ? sound->name : std::string();
    if (sound && !sound->ready()) {
        if (mWaitForSounds) {
            sound->waitReady();
        } else if (!sound->readyElseWake()) {
            // Set while still waiting, because stop() ignores a channel that is not playing.
            channel->mPlaying = true;
            channel->mWaiting = sound;
            channel->mLoops = loops;
            mWaiting.push_back(channel);
            return channel;
        }
    }
    start(channel, sound, loops);
    return channel;
}

void SoundSystem::startReady()
{
    for (size_t i = 0; i < mWaiting.size();) {
        SoundChannelPtr c = mWaiting[i];
        if (c->mWaiting && !c->mWaiting->ready()) {
            ++i;
            continue;
        }
        // The index stays, as the next entry moves into this place.
        mWaiting.erase(mWaiting.begin() + static_cast<std::ptrdiff_t>(i));
        if (!c->mWaiting)
            continue;  // stopped meanwhile
        const SoundDataPtr sound = std::move(c->mWaiting);
        // start() sets it again only if the backend gives a voice.
        c->mPlaying = false;
        start(c, sound, c->mLoops);
    }
}

void SoundSystem::start(const SoundChannelPtr& channel, const SoundDataPtr& sound, int loops)
{
    int voice = (mBackend && sound) ? mBackend->play(sound, loops) : -1;
    if (voice < 0)
        return;  // no device: silence, and so no completion either
    channel->mVoice = voice;
    channel->mPlaying = true;
    // Drop channels that are gone before remembering the new one.
    mChannels.erase(std::remove_if(mChannels.begin(), mChannels.end(),
                                   [](const std::weak_ptr<SoundChannel>& w) {
                                       auto c = w.lock();
                                       return !c || !c->mPlaying;
                                   }),
                    mChannels.end());
    mChannels.push_back(channel);
}

void SoundSystem::voiceFinished(int voice)
{
    for (auto& w : mChannels) {
        auto c = w.lock();
        if (c && c->mPlaying && c->mVoice == voice) {
            // Cleared before the dispatch, so a listener that calls stop() on this channel does
            // nothing.
            c->mPlaying = false;
            c->mVoice = -1;
            Event e(EventType::SoundComplete);
            c->dispatch(e);
            // A listener may have played another sound and changed mChannels, so the loop must not
            // go on.
            return;
        }
    }
}

void SoundSystem::stopChannel(SoundChannel& channel)
{
    if (mBackend && channel.mVoice >= 0)
        mBackend->stop(channel.mVoice);
}

} // namespace platform
