// The sound manager on the recording sound backend: the music loop, stopping, the star sound and
// the music after it, and the trash sound over the music.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "fakes/FakeTrainerHost.h"
#include "support/HeadlessFixture.h"
#include "utils/SoundManager.h"

namespace {

class SoundManagerTest : public HeadlessFixture {
protected:
    std::shared_ptr<FakeTrainerHost> app = std::make_shared<FakeTrainerHost>();
    SoundManager sounds{*app};

    platform::RecordingSoundBackend& recorder() { return hp().soundRecorder(); }
    // How many times a sound was started so far.
    int starts(const std::string& name)
    {
        int n = 0;
        for (const auto& p : recorder().plays()) {
            n += p.name == name ? 1 : 0;
        }
        return n;
    }
    bool playing(const std::string& name)
    {
        for (const std::string& n : recorder().playing()) {
            if (n == name) {
                return true;
            }
        }
        return false;
    }
    double musicMs() const { return sounds.mBgMusic->durationMs(); }
    double starMs() const { return sounds.mStarSound->durationMs(); }
};

} // namespace

TEST_F(SoundManagerTest, MusicStartsOnceAndLoopsByStartingAgainAtItsEnd)
{
    sounds.playBgMusic();
    sounds.playBgMusic();
    EXPECT_EQ(starts("SndBg"), 1);
    EXPECT_TRUE(sounds.mIsBgMusicPlaying);
    EXPECT_EQ(recorder().plays().front().loops, 0);  // played once; the manager starts it again

    advance(musicMs() + 50);
    EXPECT_EQ(starts("SndBg"), 2);
    EXPECT_TRUE(playing("SndBg"));
    advance(musicMs());
    EXPECT_EQ(starts("SndBg"), 3);
    EXPECT_EQ(recorder().playing().size(), 1u);
}

TEST_F(SoundManagerTest, StoppingMusicThatIsOffDoesNothingAndAStoppedLoopNeverComesBack)
{
    sounds.stopBgMusic();
    EXPECT_TRUE(recorder().plays().empty());
    EXPECT_FALSE(sounds.mIsBgMusicPlaying);

    sounds.playBgMusic();
    advance(1000);
    sounds.stopBgMusic();
    EXPECT_FALSE(sounds.mIsBgMusicPlaying);
    EXPECT_TRUE(recorder().plays().back().stopped);
    advance(2 * musicMs());
    EXPECT_EQ(starts("SndBg"), 1);
    EXPECT_TRUE(recorder().playing().empty());

    // And it can be started again, from its beginning.
    sounds.playBgMusic();
    EXPECT_EQ(starts("SndBg"), 2);
}

TEST_F(SoundManagerTest, AfterTheStarSoundTheMusicComesBackOnlyOnMusicScreensInTheForeground)
{
    struct Case {
        int view;
        bool inBackground;
        bool musicAfter;
    };
    const Case cases[] = {
        {TrainerHost::VIEW_MAIN, false, true},
        {TrainerHost::VIEW_INFO, false, true},
        {TrainerHost::VIEW_REPORT, false, true},
        {TrainerHost::VIEW_TASK, false, false},        // a series started meanwhile
        {TrainerHost::VIEW_GAME_ZORVEL, false, false},
        {TrainerHost::VIEW_MAIN, true, false},         // the app went to the background meanwhile
        {TrainerHost::VIEW_INFO, true, false},
    };
    for (const Case& c : cases) {
        sounds.stopBgMusic();
        recorder().clear();
        app->mCurrentView = TrainerHost::VIEW_MAIN;
        app->mAppIsDeactivated = false;

        sounds.playBgMusic();
        sounds.playStarSound();
        EXPECT_FALSE(sounds.mIsBgMusicPlaying);
        EXPECT_FALSE(playing("SndBg"));
        EXPECT_TRUE(playing("SndStar"));

        app->mCurrentView = c.view;
        app->mAppIsDeactivated = c.inBackground;
        advance(starMs() + 50);
        EXPECT_EQ(sounds.mIsBgMusicPlaying, c.musicAfter) << "view " << c.view << " background " << c.inBackground;
        EXPECT_EQ(playing("SndBg"), c.musicAfter) << "view " << c.view;
        // Started anew from its beginning, not resumed.
        EXPECT_EQ(starts("SndBg"), c.musicAfter ? 2 : 1);
    }
}

TEST_F(SoundManagerTest, TheMusicStartedAtTheEndOfAFadeInStopsForTheStarAndResumesAfterIt)
{
    // Back on the main screen after a series that earned a star.
    sounds.playBgMusic();
    sounds.playStarSound();
    advance(starMs() / 2);
    EXPECT_EQ(starts("SndBg"), 1);
    EXPECT_FALSE(playing("SndBg"));
    advance(starMs());
    EXPECT_EQ(starts("SndBg"), 2);
    EXPECT_EQ(starts("SndStar"), 1);
    // The star sound plays once: nothing restarts it.
    advance(3 * starMs());
    EXPECT_EQ(starts("SndStar"), 1);
}

TEST_F(SoundManagerTest, TheTrashSoundPlaysOverTheMusic)
{
    sounds.playBgMusic();
    sounds.playTrashSound();
    EXPECT_TRUE(playing("SndBg"));
    EXPECT_TRUE(playing("SndTrash"));
    EXPECT_TRUE(sounds.mIsBgMusicPlaying);
    advance(2000);
    EXPECT_TRUE(playing("SndBg"));
    EXPECT_EQ(starts("SndTrash"), 1);
    EXPECT_EQ(starts("SndBg"), 1);
}

TEST_F(SoundManagerTest, TheThreeSoundsAreTheCatalogues)
{
    ASSERT_NE(sounds.mBgMusic, nullptr);
    ASSERT_NE(sounds.mStarSound, nullptr);
    ASSERT_NE(sounds.mTrashSound, nullptr);
    EXPECT_EQ(sounds.mBgMusic->name, "SndBg");
    EXPECT_EQ(sounds.mStarSound->name, "SndStar");
    EXPECT_EQ(sounds.mTrashSound->name, "SndTrash");
}
