// The game's sounds: each operation starts one new, whole, one-shot playback of its own sound, and
// playbacks overlap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/HeadlessFixture.h"
#include "zorvel/utils/ZV_SoundManager.h"

class ZV_SoundManagerTest : public HeadlessFixture {
protected:
    ZV_SoundManager sounds;
    // The names of the recorded playbacks in recording order, finished ones included, since the
    // recorder was last cleared.
    std::vector<std::string> played() const
    {
        std::vector<std::string> out;
        for (const auto& p : mPlatform->soundRecorder().plays()) {
            out.push_back(p.name);
        }
        return out;
    }
};

TEST_F(ZV_SoundManagerTest, EachOperationPlaysItsSoundOnce)
{
    using Op = void (ZV_SoundManager::*)();
    // Member function pointers let one loop run every operation against its expected sound name.
    const std::vector<std::pair<Op, std::string>> table = {
        {&ZV_SoundManager::playClick, "SndClick"},         {&ZV_SoundManager::playWon, "SndWon"},
        {&ZV_SoundManager::playLost, "SndLost"},           {&ZV_SoundManager::playWhoosh, "SndWhoosh"},
        {&ZV_SoundManager::playBirdPoof, "SndPoof"},       {&ZV_SoundManager::playExplosion, "SndExplosion"},
        {&ZV_SoundManager::playSplit, "SndSplit"},         {&ZV_SoundManager::playTrash, "SndTrash"},
    };
    for (const auto& [op, name] : table) {
        // Without this, the playbacks of earlier rows would still be in the list compared below.
        mPlatform->soundRecorder().clear();
        (sounds.*op)();
        // Comparing the whole list also catches an extra playback, not just a wrong name.
        EXPECT_EQ(played(), std::vector<std::string>{name});
        EXPECT_EQ(mPlatform->soundRecorder().plays().front().loops, 0) << name;
    }
}

TEST_F(ZV_SoundManagerTest, TwoExplosionsInOneFrameOverlapAndBothPlayToTheirEnd)
{
    sounds.playExplosion();
    sounds.playExplosion();
    EXPECT_EQ(mPlatform->soundRecorder().playing(), (std::vector<std::string>{"SndExplosion", "SndExplosion"}));
    // Halfway through, neither playback may have cut off the other.
    advance(sounds.mSndExplosion->durationMs() / 2);
    EXPECT_EQ(mPlatform->soundRecorder().playing().size(), 2u);
    // One and a half durations have now passed, so both must have run out.
    advance(sounds.mSndExplosion->durationMs());
    EXPECT_TRUE(mPlatform->soundRecorder().playing().empty());
    // Finished playbacks stay in `plays()`, which lets the test tell a natural end from a stop.
    for (const auto& p : mPlatform->soundRecorder().plays()) {
        EXPECT_FALSE(p.stopped);
    }
}
