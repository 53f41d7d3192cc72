#pragma once
// The game's eight one-shot sounds. Each play starts a new playback of the whole sound, so the same
// sound can overlap itself (two explosions in one frame); nothing loops, is stopped or waited for.
#include "platform/Sound.h"

class ZV_SoundManager {
public:
    // Synthesizes (or takes the shared) eight sounds; nothing plays yet.
    ZV_SoundManager();

    // The back button, the device back key and a panel's restart button.
    void playClick();
    // The won panel appears.
    void playWon();
    // The lost panel appears.
    void playLost();
    // A bird leaves the sling.
    void playWhoosh();
    // A bird hits something that is neither a bird nor a target.
    void playBirdPoof();
    // A target is hit, or a cart reaches the base.
    void playExplosion();
    // The split button is pressed.
    void playSplit();
    // The crumple of the catalogue; the game itself never plays it.
    void playTrash();

    // The sounds, one per catalogue sound.
    platform::SoundDataPtr mSndClick;
    platform::SoundDataPtr mSndWon;
    platform::SoundDataPtr mSndLost;
    platform::SoundDataPtr mSndWhoosh;
    platform::SoundDataPtr mSndPoof;
    platform::SoundDataPtr mSndExplosion;
    platform::SoundDataPtr mSndSplit;
    platform::SoundDataPtr mSndTrash;

private:
    static void play(const platform::SoundDataPtr& sound);
};
