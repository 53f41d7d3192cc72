#pragma once
// Plays the trainer's three sounds: the endless background music, the star sound of a newly earned
// star and the trash sound of the reset. It decides one thing by itself: whether the music comes
// back after the star sound.
#include "platform/Events.h"
#include "platform/Sound.h"

class TrainerHost;

class SoundManager {
public:
    // Loads the three sounds; nothing plays yet.
    explicit SoundManager(TrainerHost& app);
    ~SoundManager();
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    // Starts the music from its start if it is off; it repeats until stopped.
    void playBgMusic();
    // Stops the music if it is on; nothing otherwise.
    void stopBgMusic();
    // Stops the music and plays the star sound once; when it ends, the music starts again if the
    // main, info or report screen is shown and the app is in the foreground.
    void playStarSound();
    // Plays the trash sound once, over whatever plays.
    void playTrashSound();

    // The playback of the music now running.
    platform::SoundChannelPtr mBgMusicChannel;
    // The music is on.
    bool mIsBgMusicPlaying = false;
    // The last playback of the star and of the trash sound.
    platform::SoundChannelPtr mStarSoundChannel;
    platform::SoundChannelPtr mTrashSoundChannel;
    // The application object: the screen shown and the background flag.
    TrainerHost& mApp;
    // The sounds.
    platform::SoundDataPtr mBgMusic;
    platform::SoundDataPtr mStarSound;
    platform::SoundDataPtr mTrashSound;

private:
    // One playback of the music, whose end starts the next.
    void playBgMusicOnce();
    void onBgMusicComplete(platform::Event& e);
    void onStarSoundComplete(platform::Event& e);
};
