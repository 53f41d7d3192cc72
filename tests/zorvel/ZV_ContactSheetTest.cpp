// Contact sheets of the game's pictures for the eye: every picture at its real size, the small
// physics pictures enlarged, and the game screen's first frames put together at the layout places,
// drawn by the real renderer and saved under the build folder (art/game_*.png).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "art/Art.h"
#include "platform/Bitmap.h"
#include "platform/Container.h"
#include "support/ContactSheetFixture.h"

using namespace platform;

namespace {

class GameContactSheetsForALook : public ContactSheetFixture {
protected:
    static PicturePtr pic(const std::string& name)
    {
        PicturePtr p = art::gamePicture(name);
        EXPECT_NE(p, nullptr) << name;
        return p ? p : art::gamePicture("ImgStar");
    }
    BitmapPtr put(const std::string& name, double x, double y, double scale = 1, bool trainer = false)
    {
        return putPicture(trainer ? art::picture(name) : pic(name), x, y, scale);
    }
    // A picture centred on (x, y), turned by deg degrees, as the scene places its image holders.
    void putCentred(const std::string& name, double x, double y, double deg = 0, double scale = 1)
    {
        auto holder = std::make_shared<Container>();
        auto b = std::make_shared<Bitmap>(pic(name), true);
        b->x = -pic(name)->width() / 2.0;
        b->y = -pic(name)->height() / 2.0;
        holder->addChild(b);
        holder->x = x;
        holder->y = y;
        holder->rotation = deg;
        holder->scaleX = holder->scaleY = scale;
        root->addChild(holder);
    }
    // A cart as the scene builds it: body at (x, y), wheels 40 either side on its lower edge, the
    // target welded at (15, -34) and a plank of the given level over its left end.
    void cart(double x, double y, int defence)
    {
        putCentred("ImgPhysicsBrick110x12", x, y - 1);
        putCentred("ImgPhysicsWheel20", x + 40, y + 6, 30);
        putCentred("ImgPhysicsWheel20", x - 40, y + 6, 75);
        putCentred("ImgTarget", x + 15, y - 34);
        if (defence > 0) {
            putCentred("ImgDefence" + std::to_string(defence), x - 45, y - 5 * defence - 7);
        }
    }
    double glyphs(const std::vector<std::string>& names, double x, double y)
    {
        for (const std::string& n : names) {
            put(n, x, y);
            x += pic(n)->width();
        }
        return x;
    }
};

} // namespace

TEST_F(GameContactSheetsForALook, EveryGamePictureAtItsRealSizeAndTheSmallOnesEnlarged)
{
    const int pageWidth = 1400, gap = 14;
    Shelves shelves(pageWidth, 0, gap);
    for (const art::PictureSpec& s : art::gamePictureTable()) {
        if (s.width == 1480) {
            continue;
        }
        const Shelves::Place p = shelves.place(s.width, s.height);
        checker(p.x, p.y, s.width, s.height, 8);
        put(s.name, p.x, p.y);
    }
    save("game_contact_sheet.png", pageWidth, static_cast<int>(shelves.height()), 0xFFFFFFFF);

    root->removeChildren();
    put("ImgBg", 0, 0, 0.5);
    save("game_background_half_size.png", 740, 500, 0xFFFFFFFF);

    // The pictures that follow bodies, at four times their size.
    root->removeChildren();
    double x = gap;
    for (const char* n : {"Bird", "BirdInSling", "BirdTrjectory", "ImgPhysicsWheel20", "ImgTarget", "ImgPhysicsBrick110x12",
                          "ImgDefence1", "ImgDefence3", "ImgDefence6"}) {
        const PicturePtr p = pic(n);
        checker(x, gap, 4.0 * p->width(), 4.0 * p->height(), 8);
        put(n, x, gap, 4);
        x += 4 * p->width() + gap;
    }
    save("game_physics_four_times.png", static_cast<int>(x), 260, 0xFFE8EEF4);
}

TEST_F(GameContactSheetsForALook, TheGameScreenAtItsLayoutPlaces)
{
    // A running level: "23 + ? = 41" with the pen writing in the gap, a bird in the sling, one in
    // flight with its dots, three carts rolling in, a puff and a cart explosion.
    put("ImgBg", -100, -100);
    cart(400, 773, 0);
    cart(700, 773, 2);
    cart(1010, 773, 4);
    put("ImgSling", 122, 632);
    putCentred("BirdInSling", 150, 650);
    for (int i = 0; i < 9; ++i) {
        putCentred("BirdTrjectory", 200 + i * 45, 600 - i * 30 + i * i * 2.6);
    }
    put("ImgSlingFront", 122, 636);
    const PicturePtr split = pic("ImgBtn_SplitBird");
    put("ImgBtn_SplitBird", 160 - split->width() / 2.0, 650 - split->height() - 30);
    putCentred("Bird", 560, 430, 25);
    putCentred("ImgExplosionPff", 330, 770, 0, 0.7);
    putCentred("ImgExplosionCartFire", 900, 700, 0, 0.9);
    double x = glyphs({"Img2", "Img3", "ImgPlus"}, 200, 150);
    glyphs({"ImgEquals", "Img4", "Img1"}, x + 300, 150);
    put("ImgBtnBack", -100, -100);
    const PicturePtr badge = art::picture("ImgBtnBadgeAppZorvel100_Google");
    put("ImgBtnBadgeAppZorvel100_Google", 1280 - badge->width() - 5, 5, 1, true);
    save("game_screen_running.png", 1280, 800, 0xFFFFFFFF);

    // The won panel over an ended run, with two stars; a wrong reading in the task line's place.
    root->removeChildren();
    put("ImgBg", -100, -100);
    cart(1200, 773, 1);
    put("ImgSling", 122, 632);
    put("ImgSlingFront", 122, 636);
    const PicturePtr panel = pic("ImgYouWonPanel");
    const double px = 640 - panel->width() / 2.0;
    put("ImgYouWonPanel", px, 200);
    const PicturePtr stars = pic("ImgYouWonStars2");
    put("ImgYouWonStars2", px + (panel->width() - stars->width()) / 2.0, 200 + (160 - stars->height()) / 2.0);
    const PicturePtr restart = pic("ImgBtn_Restart");
    put("ImgBtn_Restart", px + (panel->width() - restart->width()) / 2.0, 200 + 160);
    glyphs({"Img7", "ImgMinus", "Img2", "ImgEquals", "Img4W", "ImgQuestion"}, 200, 20);
    put("ImgBtnBackH", -100, -100);
    save("game_screen_won.png", 1280, 800, 0xFFFFFFFF);

    // The lost panel while the base's explosion still plays.
    root->removeChildren();
    put("ImgBg", -100, -100);
    put("ImgSling", 122, 632);
    put("ImgSlingFront", 122, 636);
    putCentred("ImgExplosionBaseCloud", 210, 690, 0, 0.8);
    putCentred("ImgExplosionBaseSpark", 210, 690, 0, 0.6);
    put("ImgYouLostPanel", px, 200);
    put("ImgBtn_Restart_H", px + (panel->width() - restart->width()) / 2.0, 200 + 160);
    save("game_screen_lost.png", 1280, 800, 0xFFFFFFFF);

    // The main screen's game slots over the trainer's main background: a live slot with its strip,
    // and the disabled images 14 further left.
    root->removeChildren();
    put("ImgBg", -100, -100, 1, true);
    const PicturePtr slot = pic("ImgBtn_1");
    const PicturePtr strip = pic("ImgStars_0");
    const double sx = 1280 - 20 - slot->width();
    for (int row = 0; row < 3; ++row) {
        const double y = 180 + row * 145;
        put(row == 1 ? "ImgBtn_1_H" : "ImgBtn_1", sx, y);
        put("ImgStars_" + std::to_string(row + 1), sx + (slot->width() - strip->width()) / 2.0, y + slot->height() - 4);
        put("ImgBtn_Disabled", sx - 14 - slot->width() - 20, y);
    }
    save("game_slots_on_main_screen.png", 1280, 800, 0xFFFFFFFF);
}
