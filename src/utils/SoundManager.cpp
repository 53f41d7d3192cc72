/*
 * Keeps the background music going by chaining single playbacks: the end of one, heard through a
 * completion listener, starts the next. The star sound breaks that chain, and its own completion
 * decides from the host's current screen and background state whether a new chain begins.
 * mIsBgMusicPlaying stands for the whole chain, not for one playback, so starting or stopping
 * twice in a row does nothing more.
 */
#include "utils/SoundManager.h"

#include "platform/Platform.h"
#include "utils/AssetFactory.h"
#include "utils/TrainerHost.h"

using platform::EventType;

SoundManager::SoundManager(TrainerHost& app)
    : mApp(app),
      mBgMusic(AssetFactory::sound(AssetFactory::SndBg)),
      mStarSound(AssetFactory::sound(AssetFactory::SndStar)),
      mTrashSound(AssetFactory::sound(AssetFactory::SndTrash))
{
}

SoundManager::~SoundManager()
{
    // Playbacks may outlive this object: leave no listener behind on them.
    if (mBgMusicChannel) {
        mBgMusicChannel->unlisten(EventType::SoundComplete, this, &SoundManager::onBgMusicComplete);
    }
    if (mStarSoundChannel) {
        mStarSoundChannel->unlisten(EventType::SoundComplete, this, &SoundManager::onStarSoundComplete);
    }
}

void SoundManager::playBgMusic()
{
    if (mIsBgMusicPlaying) {
        return;
    }
    mIsBgMusicPlaying = true;
    playBgMusicOnce();
}

void SoundManager::playBgMusicOnce()
{
    mBgMusicChannel = platform::Platform::current().sound().play(mBgMusic);
    mBgMusicChannel->listen(EventType::SoundComplete, this, &SoundManager::onBgMusicComplete);
}

void SoundManager::onBgMusicComplete(platform::Event& e)
{
    // Taken off the playback that ended, before the member is overwritten with the next one.
    e.currentTarget->unlisten(EventType::SoundComplete, this, &SoundManager::onBgMusicComplete);
    playBgMusicOnce();
}

void SoundManager::stopBgMusic()
{
    if (!mIsBgMusicPlaying) {
        return;
    }
    mIsBgMusicPlaying = false;
    // Unlistened before the stop, so this playback can no longer start the next one.
    mBgMusicChannel->unlisten(EventType::SoundComplete, this, &SoundManager::onBgMusicComplete);
    mBgMusicChannel->stop();
}

void SoundManager::playStarSound()
{
    stopBgMusic();
    mStarSoundChannel = platform::Platform::current().sound().play(mStarSound);
    mStarSoundChannel->listen(EventType::SoundComplete, this, &SoundManager::onStarSoundComplete);
}

void SoundManager::onStarSoundComplete(platform::Event& e)
{
    e.currentTarget->unlisten(EventType::SoundComplete, this, &SoundManager::onStarSoundComplete);
    // Read when the sound ends, not when it starts, so a change of screen during the sound counts.
    const int view = mApp.mCurrentView;
    const bool musicScreen =
        view == TrainerHost::VIEW_MAIN || view == TrainerHost::VIEW_INFO || view == TrainerHost::VIEW_REPORT;
    // Music never starts while the app is in the background; it comes back with the main screen.
    if (musicScreen && !mApp.mAppIsDeactivated) {
        playBgMusic();
    }
}

void SoundManager::playTrashSound()
{
    mTrashSoundChannel = platform::Platform::current().sound().play(mTrashSound);
}
