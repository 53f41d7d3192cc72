/*
 * Fetches eight sounds from the asset factory once, at construction, and starts one of them on the
 * current platform's sound output for each named call. The named methods all go through the one
 * static play, so the way a sound is started is decided in a single place.
 */
#include "zorvel/utils/ZV_SoundManager.h"

#include "platform/Platform.h"
#include "zorvel/utils/ZV_AssetFactory.h"

// The initializers stand in the order of the header's fields, which is the order C++ builds them
// in, whatever this list says.
ZV_SoundManager::ZV_SoundManager()
    : mSndClick(ZV_AssetFactory::sound(ZV_AssetFactory::SndClick)),
      mSndWon(ZV_AssetFactory::sound(ZV_AssetFactory::SndWon)),
      mSndLost(ZV_AssetFactory::sound(ZV_AssetFactory::SndLost)),
      mSndWhoosh(ZV_AssetFactory::sound(ZV_AssetFactory::SndWhoosh)),
      mSndPoof(ZV_AssetFactory::sound(ZV_AssetFactory::SndPoof)),
      mSndExplosion(ZV_AssetFactory::sound(ZV_AssetFactory::SndExplosion)),
      mSndSplit(ZV_AssetFactory::sound(ZV_AssetFactory::SndSplit)),
      mSndTrash(ZV_AssetFactory::sound(ZV_AssetFactory::SndTrash))
{
}

void ZV_SoundManager::play(const platform::SoundDataPtr& sound)
{
    // The channel is not kept: a one-shot sound is never stopped and its end is not awaited.
    platform::Platform::current().sound().play(sound);
}

void ZV_SoundManager::playClick() { play(mSndClick); }
void ZV_SoundManager::playWon() { play(mSndWon); }
void ZV_SoundManager::playLost() { play(mSndLost); }
void ZV_SoundManager::playWhoosh() { play(mSndWhoosh); }
void ZV_SoundManager::playBirdPoof() { play(mSndPoof); }
void ZV_SoundManager::playExplosion() { play(mSndExplosion); }
void ZV_SoundManager::playSplit() { play(mSndSplit); }
void ZV_SoundManager::playTrash() { play(mSndTrash); }
