// The asset catalogue: every name gives its picture or sound, and the names are exactly the
// picture table's.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "art/Art.h"
#include "support/HeadlessFixture.h"
#include "utils/AssetFactory.h"

namespace {

// Checks the asset factory against a hand-kept list of all its names and against the picture
// table. The list ties the two together: its image names must equal the table's names in number,
// spelling and order, and its three sounds are told apart by their prefix. The other tests then
// create images from the table's entries, compare two images of one name, and ask for sounds and
// for names that must give nothing. Adding or removing a picture therefore means changing the
// table, this list at the same position, and the expected total.
const std::vector<const char*>& catalogue()
{
    // Built on the first call and then shared, so callers get a reference to one list that stays
    // valid for the whole run.
    static const std::vector<const char*> names = {
        AssetFactory::SndBg,
        AssetFactory::SndStar,
        AssetFactory::SndTrash,
        AssetFactory::ImgBg,
        AssetFactory::ImgCloud1,
        AssetFactory::ImgCloud2,
        AssetFactory::ImgCloud3Small,
        AssetFactory::ImgCloud4Small,
        AssetFactory::ImgSun,
        AssetFactory::ImgTreeLeavesLT,
        AssetFactory::ImgTreeLeavesL,
        AssetFactory::ImgTreeLeavesR,
        AssetFactory::ImgTreeLeavesT,
        AssetFactory::ImgTreeTrunk,
        AssetFactory::ImgStar,
        AssetFactory::ImgSparkle,
        AssetFactory::ImgBtnInfo,
        AssetFactory::ImgBtnInfoH,
        AssetFactory::ImgBtnPlus1,
        AssetFactory::ImgBtnPlus1H,
        AssetFactory::ImgBtnPlus2,
        AssetFactory::ImgBtnPlus2H,
        AssetFactory::ImgBtnPlus3,
        AssetFactory::ImgBtnMinus1,
        AssetFactory::ImgBtnMinus2,
        AssetFactory::ImgBtnMinus3,
        AssetFactory::ImgBtnMinus3H,
        AssetFactory::ImgBtnMultiply1,
        AssetFactory::ImgBtnMultiply2,
        AssetFactory::ImgBtnMultiply2H,
        AssetFactory::ImgBtnMultiply3,
        AssetFactory::ImgBtnMultiply1_EN,
        AssetFactory::ImgBtnMultiply2_EN,
        AssetFactory::ImgBtnMultiply2H_EN,
        AssetFactory::ImgBtnMultiply3_EN,
        AssetFactory::ImgBtnDivide1,
        AssetFactory::ImgBtnDivide2,
        AssetFactory::ImgBtnDivide3,
        AssetFactory::ImgBtnDivide3H,
        AssetFactory::ImgBtnDivide1_EN,
        AssetFactory::ImgBtnDivide2_EN,
        AssetFactory::ImgBtnDivide3_EN,
        AssetFactory::ImgBtnDivide3H_EN,
        AssetFactory::ImgBtnPlusMode,
        AssetFactory::ImgBtnPlusModeH,
        AssetFactory::ImgBtnMinusMode,
        AssetFactory::ImgBtnMinusModeH,
        AssetFactory::ImgBtnMultiplyMode,
        AssetFactory::ImgBtnMultiplyModeH,
        AssetFactory::ImgBtnMultiplyMode_EN,
        AssetFactory::ImgBtnMultiplyModeH_EN,
        AssetFactory::ImgBtnDivideMode,
        AssetFactory::ImgBtnDivideModeH,
        AssetFactory::ImgBtnDivideMode_EN,
        AssetFactory::ImgBtnDivideModeH_EN,
        AssetFactory::ImgInfoBg,
        AssetFactory::ImgLogo,
        AssetFactory::ImgBtnBack,
        AssetFactory::ImgBtnBackH,
        AssetFactory::ImgBtnReset,
        AssetFactory::ImgBtnResetH,
        AssetFactory::ImgBtnResetDisabled,
        AssetFactory::ImgBtnReport,
        AssetFactory::ImgBtnReportH,
        AssetFactory::ImgBtnReportDisabled,
        AssetFactory::ImgBtnTaskViewButtonLayout1,
        AssetFactory::ImgBtnTaskViewButtonLayout2,
        AssetFactory::ImgBtnTaskViewMathEU,
        AssetFactory::ImgBtnTaskViewMathUS,
        AssetFactory::ImgBtnLinkAppVindle_Amazon,
        AssetFactory::ImgBtnLinkAppKelvory_Amazon,
        AssetFactory::ImgBtnLinkAppOstrap_Amazon,
        AssetFactory::ImgBtnLinkAppPondrel_Amazon,
        AssetFactory::ImgBtnLinkAppVindle_Google,
        AssetFactory::ImgBtnLinkAppKelvory_Google,
        AssetFactory::ImgBtnLinkAppOstrap_Google,
        AssetFactory::ImgBtnLinkAppPondrel_Google,
        AssetFactory::ImgBtnLinkAppZorvel_Google,
        AssetFactory::ImgBtnLinkAppZorvel10x10_Google,
        AssetFactory::ImgBtnLinkAppZorvel10_Google,
        AssetFactory::ImgBtnLinkAppZorvel20_Google,
        AssetFactory::ImgBtnLinkAppZorvel100_Google,
        AssetFactory::ImgBtnLinkAppZorvel_Amazon,
        AssetFactory::ImgBtnLinkAppZorvel10x10_Amazon,
        AssetFactory::ImgBtnLinkAppZorvel10_Amazon,
        AssetFactory::ImgBtnLinkAppZorvel20_Amazon,
        AssetFactory::ImgBtnLinkAppZorvel100_Amazon,
        AssetFactory::ImgBtnBadgeAppZorvel100_Amazon,
        AssetFactory::ImgBtnBadgeAppZorvel100_Google,
        AssetFactory::ImgBtnBadgePondrel_Amazon,
        AssetFactory::ImgBtnBadgePondrel_Google,
        AssetFactory::ImgReportBg,
        AssetFactory::ImgFrame,
        AssetFactory::ImgReportHeader,
        AssetFactory::ImgBtnScrollUp,
        AssetFactory::ImgBtnScrollUpH,
        AssetFactory::ImgBtnScrollDown,
        AssetFactory::ImgBtnScrollDownH,
        AssetFactory::ImgTaskBg,
        AssetFactory::ImgProgressRed,
        AssetFactory::ImgProgressGreen,
        AssetFactory::ImgProgressGrey,
        AssetFactory::ImgPlus,
        AssetFactory::ImgMinus,
        AssetFactory::ImgMultiply,
        AssetFactory::ImgDivide,
        AssetFactory::ImgMultiplyEN,
        AssetFactory::ImgDivideEN,
        AssetFactory::ImgEquals,
        AssetFactory::ImgQuestion,
        AssetFactory::ImgBoardBlank,
        AssetFactory::Img0,
        AssetFactory::Img1,
        AssetFactory::Img2,
        AssetFactory::Img3,
        AssetFactory::Img4,
        AssetFactory::Img5,
        AssetFactory::Img6,
        AssetFactory::Img7,
        AssetFactory::Img8,
        AssetFactory::Img9,
        AssetFactory::ImgBtnRecognize,
        AssetFactory::ImgBtnRecognizeH,
        AssetFactory::ImgBtnRecognizeDisabled,
        AssetFactory::ImgBtnClear,
        AssetFactory::ImgBtnClearH,
        AssetFactory::ImgBtnClearDisabled,
        AssetFactory::ImgBtnAccept,
        AssetFactory::ImgBtnAcceptH,
        AssetFactory::ImgBtnAcceptDisabled,
        AssetFactory::ImgBtnRecognize2,
        AssetFactory::ImgBtnRecognizeH2,
        AssetFactory::ImgBtnRecognizeDisabled2,
        AssetFactory::ImgBtnClear2,
        AssetFactory::ImgBtnClearH2,
        AssetFactory::ImgBtnClearDisabled2,
        AssetFactory::ImgBtnAccept2,
        AssetFactory::ImgBtnAcceptH2,
        AssetFactory::ImgBtnAcceptDisabled2};
    return names;
}

// Searching backwards from position 0 can match only at the very start, so this is a prefix test:
// "SndBg" passes, while a name with "Snd" further in does not.
bool isSound(const std::string& name) { return name.rfind("Snd", 0) == 0; }

} // namespace

class AssetFactoryTest : public HeadlessFixture {};

// The order is compared as well as the content, so a name listed twice, left out or moved to
// another place fails, even if the total still fits.
TEST_F(AssetFactoryTest, TheCatalogueHoldsThreeSoundsAndTheImagesOfThePictureTableInItsOrder)
{
    // The total is 3 sounds and 136 images. It is asserted first, so a missing or extra entry
    // stops the test with a plain number before the long list comparison.
    ASSERT_EQ(catalogue().size(), 139u);
    std::vector<std::string> images;
    int sounds = 0;
    for (const char* name : catalogue()) {
        if (isSound(name)) {
            ++sounds;
        } else {
            // Stored as a string, so that the comparison with the table goes by the text and not
            // by the address of the name.
            images.push_back(name);
        }
    }
    EXPECT_EQ(sounds, 3);
    std::vector<std::string> table;
    for (const art::PictureSpec& spec : art::pictureTable()) {
        table.push_back(spec.name);
    }
    EXPECT_EQ(images, table);
}

// Walks the table and not the list above. Since the test before it holds the two equal, every
// listed image name is covered too.
TEST_F(AssetFactoryTest, EveryImageNameMakesABitmapOfItsPictureAtTheTableSize)
{
    for (const art::PictureSpec& spec : art::pictureTable()) {
        // The name is passed as a plain C string that belongs to the table's entry, which outlives
        // the call.
        platform::BitmapPtr b = AssetFactory::create(spec.name.c_str());
        // The two null checks are assertions because the lines below go through these pointers. A
        // name without a picture then ends the test with that name in the message instead of a
        // crash.
        ASSERT_NE(b, nullptr) << spec.name;
        ASSERT_NE(b->picture(), nullptr) << spec.name;
        // Catches a name wired to another entry's picture, which the size checks alone would miss
        // where two pictures have the same size.
        EXPECT_EQ(b->picture()->name(), spec.name);
        EXPECT_EQ(b->pixelWidth(), spec.width) << spec.name;
        EXPECT_EQ(b->pixelHeight(), spec.height) << spec.name;
    }
}

// Callers may move, hide or otherwise change the image they get, while the drawing behind it
// exists once for all images of that name.
TEST_F(AssetFactoryTest, EachCallMakesANewImageOfTheSharedPicture)
{
    platform::BitmapPtr a = AssetFactory::create(AssetFactory::Img7);
    // The second argument sets smoothing, and the call above shows that it is on when left out.
    platform::BitmapPtr b = AssetFactory::create(AssetFactory::Img7, false);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // Compares the pointers: two separate images, whose picture pointers are nevertheless the same
    // on the next line.
    EXPECT_NE(a, b);
    EXPECT_EQ(a->picture(), b->picture());
    EXPECT_TRUE(a->smoothing);
    EXPECT_FALSE(b->smoothing);
    // Changes one image only. The other must keep its starting values, x 0 and visible, or images
    // of the same name would move and vanish together.
    a->x = 50;
    a->visible = false;
    EXPECT_EQ(b->x, 0);
    EXPECT_TRUE(b->visible);
}

// Images are made anew on each call, but sounds are not: asking twice for one name must return the
// same object.
TEST_F(AssetFactoryTest, SoundNamesGiveSharedSoundsAndUnknownNamesGiveNothing)
{
    for (const char* name : {AssetFactory::SndBg, AssetFactory::SndStar, AssetFactory::SndTrash}) {
        platform::SoundDataPtr s = AssetFactory::sound(name);
        ASSERT_NE(s, nullptr) << name;
        EXPECT_EQ(s, AssetFactory::sound(name));
        // The samples are read through waitReady(), so the check does not depend on the sound
        // being ready when sound() returns.
        EXPECT_FALSE(s->waitReady().samples.empty());
    }
    // The two lookups do not overlap: an image name gives no sound and a sound name gives no
    // image. Both answer with null, as for an unknown name, so a caller that mixes them up has to
    // expect a null pointer.
    EXPECT_EQ(AssetFactory::sound(AssetFactory::ImgBg), nullptr);
    EXPECT_EQ(AssetFactory::create(AssetFactory::SndBg), nullptr);
    EXPECT_EQ(AssetFactory::create("ImgNoSuchImage"), nullptr);
}
