// The picture pipeline: lookups by name paint nothing, pictures are shared and painted once, pixels
// come out as straight alpha; sounds are synthesized once and shared.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "art/Art.h"

namespace {

int alphaOf(uint32_t p) { return static_cast<int>(p >> 24); }
int maxChannel(uint32_t p) { return std::max({(p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF}); }

} // namespace

// Kept first in the test program: no other test has painted anything yet.
TEST(ArtPipeline, LookingPicturesUpPaintsNothingUntilPixelsAreRead)
{
    for (const art::PictureSpec& spec : art::pictureTable()) {
        platform::PicturePtr p = art::picture(spec.name);
        ASSERT_NE(p, nullptr) << spec.name;
        EXPECT_FALSE(p->isPainted()) << spec.name;
    }
    platform::PicturePtr star = art::picture("ImgStar");
    star->pixels();
    EXPECT_TRUE(star->isPainted());
    EXPECT_FALSE(art::picture("ImgSparkle")->isPainted());
}

TEST(ArtPipeline, OnePictureObjectPerNameAndNoneForUnknownNames)
{
    EXPECT_EQ(art::picture("ImgBg"), art::picture("ImgBg"));
    EXPECT_NE(art::picture("Img0"), art::picture("Img1"));
    EXPECT_EQ(art::picture("ImgNoSuchPicture"), nullptr);
    EXPECT_EQ(art::picture(""), nullptr);
    EXPECT_EQ(art::picture("SndBg"), nullptr);  // a sound is not a picture
}

TEST(ArtPipeline, TableNamesAreUniqueAndEveryPictureHasItsTableSize)
{
    std::set<std::string> names;
    for (const art::PictureSpec& spec : art::pictureTable()) {
        EXPECT_TRUE(names.insert(spec.name).second) << "twice: " << spec.name;
        const platform::PixelBuffer& px = art::picture(spec.name)->pixels();
        EXPECT_EQ(px.width(), spec.width) << spec.name;
        EXPECT_EQ(px.height(), spec.height) << spec.name;
    }
}

TEST(ArtPipeline, SemiTransparentPixelsKeepTheirFullColour)
{
    // Premultiplied pixels stored as they are would darken every soft edge: the sparkle's glow and
    // the clouds' rims are light colours at low opacity.
    for (const char* name : {"ImgSparkle", "ImgCloud1"}) {
        const platform::PixelBuffer& px = art::picture(name)->pixels();
        int soft = 0;
        for (int i = 0; i < px.width() * px.height(); ++i) {
            const uint32_t p = px.data()[i];
            if (alphaOf(p) > 8 && alphaOf(p) < 128) {
                ++soft;
                EXPECT_GT(maxChannel(p), 150) << name << " pixel " << i;
            }
        }
        EXPECT_GT(soft, 20) << name;
    }
}

TEST(ArtPipeline, EveryPictureButTheBlankBoardShowsSomething)
{
    for (const art::PictureSpec& spec : art::pictureTable()) {
        const platform::PixelBuffer& px = art::picture(spec.name)->pixels();
        const int n = px.width() * px.height();
        const int opaque = static_cast<int>(std::count_if(px.data(), px.data() + n, [](uint32_t p) { return alphaOf(p) > 200; }));
        if (spec.name == "ImgBoardBlank") {
            EXPECT_EQ(opaque, 0);
        } else {
            EXPECT_GT(opaque, n / 40) << spec.name;
        }
    }
}

TEST(ArtPipeline, SoundsAreMadeOnceAndUnknownNamesGiveNone)
{
    ASSERT_EQ(art::soundNames(), (std::vector<std::string>{"SndBg", "SndStar", "SndTrash"}));
    for (const std::string& name : art::soundNames()) {
        platform::SoundDataPtr s = art::sound(name);
        ASSERT_NE(s, nullptr) << name;
        EXPECT_EQ(s, art::sound(name));
        EXPECT_EQ(s->name, name);
    }
    EXPECT_EQ(art::sound("ImgBg"), nullptr);
    EXPECT_EQ(art::sound("SndNone"), nullptr);
}
