#include "platform/Sound.h"

#include <algorithm>

namespace platform {

double SoundData::durationMs() const
{
    if (sampleRate <= 0 || channels <= 0)
        return 0;
    return static_cast<double>(samples.size() / static_cast<size_t>(channels)) * 1000.0 / sampleRate;
}

void SoundChannel::stop()
{
    if (!mPlaying)
        return;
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
    int voice = (mBackend && sound) ? mBackend->play(sound, loops) : -1;
    if (voice < 0)
        return channel;  // no device: silence, and so no completion either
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
    return channel;
}

void SoundSystem::voiceFinished(int voice)
{
    for (auto& w : mChannels) {
        auto c = w.lock();
        if (c && c->mPlaying && c->mVoice == voice) {
            c->mPlaying = false;
            c->mVoice = -1;
            Event e(EventType::SoundComplete);
            c->dispatch(e);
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
