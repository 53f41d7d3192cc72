// The program's icon: one picture per desktop size, each a whole tile with the lilac bird on it, and
// a sheet to look at (art/program_icon.png): each size one to one on a light and a dark bar, and
// enlarged so that single pixels show.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "art/Art.h"
#include "support/ContactSheetFixture.h"

namespace {

int channel(uint32_t argb, int shift) { return static_cast<int>((argb >> shift) & 0xFF); }

// A pixel of the bird's lilac body: blue well above green, red above it (not the ink, the tile or the
// belly).
bool lilac(uint32_t argb)
{
    return channel(argb, 24) > 200 && channel(argb, 0) > channel(argb, 8) + 40 && channel(argb, 16) > channel(argb, 8) + 10;
}

} // namespace

TEST(ProgramIcon, EverySizeIsATileWithTheLilacBirdOnIt)
{
    std::vector<int> sides(std::begin(art::ICON_SIZES), std::end(art::ICON_SIZES));
    sides.insert(sides.end(), std::begin(art::MENU_ICON_SIZES), std::end(art::MENU_ICON_SIZES));
    ASSERT_EQ(art::iconPictureTable().size(), sides.size());
    for (int side : sides) {
        SCOPED_TRACE(side);
        platform::PicturePtr icon = art::iconPicture(side);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon, art::iconPicture(side)) << "shared";
        ASSERT_EQ(icon->width(), side);
        ASSERT_EQ(icon->height(), side);
        const platform::PixelBuffer& px = icon->pixels();
        int opaque = 0, body = 0;
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                opaque += channel(px.getPixel(x, y), 24) == 255;
                body += lilac(px.getPixel(x, y));
            }
        }
        EXPECT_LT(channel(px.getPixel(0, 0), 24), 128) << "rounded corners";
        EXPECT_GT(opaque, side * side * 8 / 10) << "a whole tile, not a speck";
        EXPECT_GT(body, side * side / 10) << "the bird fills the tile";
        EXPECT_TRUE(lilac(px.getPixel(side / 2 - side / 8, side / 2 + side / 8))) << "the body at the tile's middle";
    }
    EXPECT_EQ(art::iconPicture(20), nullptr);
}

using ProgramIconForALook = ContactSheetFixture;

TEST_F(ProgramIconForALook, EachSizeOnLightAndDarkBarsAndEnlarged)
{
    // One to one on a light (checkered) and a dark bar.
    auto onBars = [&](const platform::PicturePtr& icon, double x, int side) {
        checker(x, 16, side, side, side > 48 ? 8 : 4);
        putPicture(icon, x, 16);
        auto bar = std::make_shared<platform::PixelBuffer>(side + 16, side + 16);
        bar->fill(0xFF2B2B33);
        auto dark = std::make_shared<platform::Bitmap>(bar);
        dark->x = x - 8;
        dark->y = 16 + side + 8;
        root->addChild(dark);
        putPicture(icon, x, 16 + side + 16);
    };
    const double zoom = 8;
    double x = 16;
    for (int side : art::ICON_SIZES) {
        platform::PicturePtr icon = art::iconPicture(side);
        onBars(icon, x, side);
        // Enlarged without smoothing: every pixel as a square.
        auto big = putPicture(icon, x, 160, zoom);
        big->smoothing = false;
        x += side * zoom + 24;
    }
    // The menus' sizes, too large to enlarge.
    for (int side : art::MENU_ICON_SIZES) {
        onBars(art::iconPicture(side), x, side);
        x += side + 32;
    }
    save("program_icon.png", static_cast<int>(x), static_cast<int>(160 + 48 * zoom + 16), 0xFFF2F4F8);
}
