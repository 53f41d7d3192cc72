// The game's catalogue: every name gives its own picture or sound at its size, apart from the
// trainer's catalogue even where the names repeat.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "art/Art.h"
#include "support/HeadlessFixture.h"
#include "utils/AssetFactory.h"
#include "zorvel/utils/ZV_AssetFactory.h"

namespace {

// Checks the game's asset catalogue from three sides: the list of names kept here, the tables in
// art, and what the factory hands out. The first test proves that list and tables hold the same
// names, so the later ones may walk either. The second creates images and sounds through the
// factory and compares sizes, sharing and smoothing, and the third compares the game's pictures
// with the trainer's under equal names. A name added to the game has to be entered in this list as
// well as in the tables, and the expected counts raised with it.
const std::vector<const char*>& catalogue()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // good across tests. It holds pointers to the factory's texts, not copies.
    static const std::vector<const char*> names = {
        ZV_AssetFactory::SndClick,
        ZV_AssetFactory::SndWon,
        ZV_AssetFactory::SndLost,
        ZV_AssetFactory::SndWhoosh,
        ZV_AssetFactory::SndPoof,
        ZV_AssetFactory::SndExplosion,
        ZV_AssetFactory::SndSplit,
        ZV_AssetFactory::SndTrash,
        ZV_AssetFactory::ImgBg,
        ZV_AssetFactory::ImgBtnBack,
        ZV_AssetFactory::ImgBtnBackH,
        ZV_AssetFactory::ImgYouWonPanel,
        ZV_AssetFactory::ImgYouLostPanel,
        ZV_AssetFactory::ImgYouWonStars1,
        ZV_AssetFactory::ImgYouWonStars2,
        ZV_AssetFactory::ImgYouWonStars3,
        ZV_AssetFactory::ImgYouWonSingleBigStar,
        ZV_AssetFactory::ImgBtn_Restart,
        ZV_AssetFactory::ImgBtn_Restart_H,
        ZV_AssetFactory::ImgBtn_1,
        ZV_AssetFactory::ImgBtn_1_H,
        ZV_AssetFactory::ImgBtn_Disabled,
        ZV_AssetFactory::ImgStars_0,
        ZV_AssetFactory::ImgStars_1,
        ZV_AssetFactory::ImgStars_2,
        ZV_AssetFactory::ImgStars_3,
        ZV_AssetFactory::ImgStar,
        ZV_AssetFactory::Img0,
        ZV_AssetFactory::Img1,
        ZV_AssetFactory::Img2,
        ZV_AssetFactory::Img3,
        ZV_AssetFactory::Img4,
        ZV_AssetFactory::Img5,
        ZV_AssetFactory::Img6,
        ZV_AssetFactory::Img7,
        ZV_AssetFactory::Img8,
        ZV_AssetFactory::Img9,
        ZV_AssetFactory::Img0W,
        ZV_AssetFactory::Img1W,
        ZV_AssetFactory::Img2W,
        ZV_AssetFactory::Img3W,
        ZV_AssetFactory::Img4W,
        ZV_AssetFactory::Img5W,
        ZV_AssetFactory::Img6W,
        ZV_AssetFactory::Img7W,
        ZV_AssetFactory::Img8W,
        ZV_AssetFactory::Img9W,
        ZV_AssetFactory::ImgQuestion,
        ZV_AssetFactory::ImgPlus,
        ZV_AssetFactory::ImgMinus,
        ZV_AssetFactory::ImgEquals,
        ZV_AssetFactory::ImgMultiplyEN,
        ZV_AssetFactory::ImgDivideEN,
        ZV_AssetFactory::ImgMultiply,
        ZV_AssetFactory::ImgDivide,
        ZV_AssetFactory::ImgSling,
        ZV_AssetFactory::ImgSlingFront,
        ZV_AssetFactory::ImgBtn_SplitBird,
        ZV_AssetFactory::BirdInSling,
        ZV_AssetFactory::BirdTrjectory,
        ZV_AssetFactory::Bird,
        ZV_AssetFactory::ImgPhysicsBrick110x12,
        ZV_AssetFactory::ImgPhysicsWheel20,
        ZV_AssetFactory::ImgTarget,
        ZV_AssetFactory::ImgDefence1,
        ZV_AssetFactory::ImgDefence2,
        ZV_AssetFactory::ImgDefence3,
        ZV_AssetFactory::ImgDefence4,
        ZV_AssetFactory::ImgDefence5,
        ZV_AssetFactory::ImgDefence6,
        ZV_AssetFactory::ImgDefence7,
        ZV_AssetFactory::ImgDefence8,
        ZV_AssetFactory::ImgDefence9,
        ZV_AssetFactory::ImgDefence10,
        ZV_AssetFactory::ImgExplosionPff,
        ZV_AssetFactory::ImgExplosionCartFire,
        ZV_AssetFactory::ImgExplosionCartSpark,
        ZV_AssetFactory::ImgExplosionCartCloud,
        ZV_AssetFactory::ImgExplosionBaseFire,
        ZV_AssetFactory::ImgExplosionBaseSpark,
        ZV_AssetFactory::ImgExplosionBaseCloud,
    };
    return names;
}

// Searching backwards from position 0 can match only at the very start, so this is a prefix test:
// "SndTrash" passes, while "BirdInSling" counts as a picture.
bool isSound(const std::string& name) { return name.rfind("Snd", 0) == 0; }

} // namespace

TEST(ZV_AssetFactory, HoldsEightSoundsAndSeventyThreePicturesExactlyAsTheTablesDo)
{
    // 8 sounds and 73 pictures make 81; a different length ends the test before the sets are
    // compared.
    ASSERT_EQ(catalogue().size(), 81u);
    std::set<std::string> pictures, sounds;
    for (const char* n : catalogue()) {
        (isSound(n) ? sounds : pictures).insert(n);
    }
    std::set<std::string> table;
    for (const art::PictureSpec& s : art::gamePictureTable()) {
        // A set swallows repeats, so a name listed twice in the table would go unnoticed in the
        // comparison below; the failed insert reveals it.
        EXPECT_TRUE(table.insert(s.name).second) << "twice: " << s.name;
    }
    EXPECT_EQ(pictures, table);
    // The two calls must refer to one and the same container, since iterators taken from two
    // separate copies would not form a range.
    EXPECT_EQ(sounds, std::set<std::string>(art::gameSoundNames().begin(), art::gameSoundNames().end()));
    EXPECT_EQ(sounds.size(), 8u);
}

using ZV_AssetFactoryImages = HeadlessFixture;

TEST_F(ZV_AssetFactoryImages, EveryUseMakesANewImageOfTheSharedPictureAtItsTableSize)
{
    for (const art::PictureSpec& s : art::gamePictureTable()) {
        platform::BitmapPtr a = ZV_AssetFactory::create(s.name.c_str());
        // The second argument turns smoothing on. The image made just before must stay unsmoothed,
        // which shows that the flag belongs to the image and not to the shared picture.
        platform::BitmapPtr b = ZV_AssetFactory::create(s.name.c_str(), true);
        ASSERT_NE(a, nullptr) << s.name;
        EXPECT_NE(a, b) << s.name;
        // Compares pointers, not pixels: both images must hold the very same picture object.
        EXPECT_EQ(a->picture(), b->picture()) << s.name;
        EXPECT_FALSE(a->smoothing) << s.name;
        EXPECT_TRUE(b->smoothing) << s.name;
        EXPECT_EQ(a->picture()->pixels().width(), s.width) << s.name;
        EXPECT_EQ(a->picture()->pixels().height(), s.height) << s.name;
    }
    for (const char* n : catalogue()) {
        if (isSound(n)) {
            EXPECT_EQ(ZV_AssetFactory::create(n), nullptr) << n;
            ASSERT_NE(ZV_AssetFactory::sound(n), nullptr) << n;
            // Unlike images, which are new on every call, a sound asked for twice is the same
            // object.
            EXPECT_EQ(ZV_AssetFactory::sound(n), ZV_AssetFactory::sound(n)) << n;
        } else {
            // Pictures need only this half here, as the loop over the table has already created
            // each of them.
            EXPECT_EQ(ZV_AssetFactory::sound(n), nullptr) << n;
        }
    }
    // A name outside the game's table gives null, with no fallback to the trainer's pictures.
    EXPECT_EQ(ZV_AssetFactory::create("ImgBtnInfo"), nullptr);  // a trainer picture only
    EXPECT_EQ(ZV_AssetFactory::create("ImgNoSuchPicture"), nullptr);
}

TEST(ZV_AssetFactory, NamesSharedWithTheTrainerShowTheGamesOwnPictures)
{
    for (const char* n : {"ImgBg", "ImgBtnBack", "ImgBtnBackH", "Img0", "Img7", "ImgQuestion", "ImgPlus", "ImgStar",
                          "ImgMultiplyEN"}) {
        platform::PicturePtr game = art::gamePicture(n);
        platform::PicturePtr trainer = art::picture(n);
        // Without these two null checks, a name missing from just one catalogue would pass as
        // "different" below.
        ASSERT_NE(game, nullptr) << n;
        ASSERT_NE(trainer, nullptr) << n;
        EXPECT_NE(game, trainer) << n;
    }
    EXPECT_NE(art::gameSound("SndTrash"), nullptr);
}
