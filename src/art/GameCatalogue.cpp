// The one table of the game's pictures: name, size and painter, in catalogue order, and the shared,
// lazily painted pictures made from it. A key space of its own: many names repeat the trainer's.
#include <string>

#include "art/Art.h"
#include "art/GamePainters.h"
#include "art/PictureTable.h"

namespace art {

namespace {

// Sizes in design units (one pixel per unit), fixed by the game screen's layout and its physics:
// the background lies at (-100, -100) like the trainer's and fills the bands beyond every edge;
constexpr Size BACKGROUND{1480, 1000};
// the back button overhangs the top-left corner by 100 units, as the trainer's does;
constexpr Size BACK_BUTTON{245, 235};
// panels stand at y 200, centred on the design width; the stars sit in their top 160 units and the
// restart button at y 160 below them, with room to spare at the panel's foot;
constexpr Size PANEL{640, 360};
constexpr Size PANEL_STARS{360, 130};
constexpr Size RESTART_BUTTON{130, 120};
constexpr Size BIG_STAR{220, 210};
constexpr Size STAR{117, 113};
// the main screen's game slots stand on the task-type rows (145 apart): a slot with its star strip
// overlapping its lower edge by 4 ends before the next row;
constexpr Size START_BUTTON{190, 100};
constexpr Size STAR_STRIP{150, 44};
// task-line glyphs share one height; the longest line of the two levels fits the design width;
constexpr Size DIGIT_GLYPH{76, 110};
constexpr Size SIGN_GLYPH{80, 110};
// the sling's two images stand on the ground at x 122, around the sling's centre (160, 650);
constexpr Size SLING_BACK{76, 148};
constexpr Size SLING_FRONT{76, 144};
// the split button stands centred above the sling with its lower edge 30 above the sling's centre:
// at most 120 high, it ends below y 500, where the board takes the pointer;
constexpr Size SPLIT_BUTTON{96, 84};
// birds fit their body radius of 9 (the sling's bird is also its press area); the preview dots are
// smaller;
constexpr Size BIRD{18, 18};
constexpr Size BIRD_DOT{10, 10};
// cart parts follow physics bodies of exactly these sizes;
constexpr Size BRICK{110, 12};
constexpr Size WHEEL{20, 20};
constexpr Size TARGET{54, 54};
// a defence plank is 12 wide and 10 high per level;
constexpr Size defence(int level) { return {12, 10 * level}; }
// effects are drawn at up to their natural size (the puff at up to 0.95 of it);
constexpr Size PUFF{80, 80};
constexpr Size CART_FIRE{120, 120};
constexpr Size CART_SPARK{140, 140};
constexpr Size CART_CLOUD{160, 160};
constexpr Size BASE_FIRE{220, 220};
constexpr Size BASE_SPARK{240, 240};
constexpr Size BASE_CLOUD{280, 280};

using Entry = PaintedEntry;

CairoPainter digit(char d, bool wrong)
{
    return [d, wrong](cairo_t* cr, int w, int h) { paintGameDigit(cr, w, h, d, wrong); };
}
CairoPainter sign(int code)
{
    return [code](cairo_t* cr, int w, int h) { paintGameSign(cr, w, h, code); };
}
CairoPainter look(void (*painter)(cairo_t*, int, int, Look), Look l)
{
    return [painter, l](cairo_t* cr, int w, int h) { painter(cr, w, h, l); };
}
CairoPainter stars(int earned)
{
    return [earned](cairo_t* cr, int w, int h) { paintStarRow(cr, w, h, earned); };
}
CairoPainter blast(void (*painter)(cairo_t*, int, int, bool), bool big)
{
    return [painter, big](cairo_t* cr, int w, int h) { painter(cr, w, h, big); };
}

std::vector<Entry> makeEntries()
{
    std::vector<Entry> t = {
        {"ImgBg", BACKGROUND, paintGameBackground},
        {"ImgBtnBack", BACK_BUTTON, look(paintGameBackButton, Look::Normal)},
        {"ImgBtnBackH", BACK_BUTTON, look(paintGameBackButton, Look::Pressed)},
        {"ImgYouWonPanel", PANEL, paintWonPanel},
        {"ImgYouLostPanel", PANEL, paintLostPanel},
        {"ImgYouWonStars1", PANEL_STARS, stars(1)},
        {"ImgYouWonStars2", PANEL_STARS, stars(2)},
        {"ImgYouWonStars3", PANEL_STARS, stars(3)},
        {"ImgYouWonSingleBigStar", BIG_STAR, paintBigStar},
        {"ImgBtn_Restart", RESTART_BUTTON, look(paintRestartButton, Look::Normal)},
        {"ImgBtn_Restart_H", RESTART_BUTTON, look(paintRestartButton, Look::Pressed)},
        {"ImgBtn_1", START_BUTTON, look(paintStartButton, Look::Normal)},
        {"ImgBtn_1_H", START_BUTTON, look(paintStartButton, Look::Pressed)},
        {"ImgBtn_Disabled", START_BUTTON, look(paintStartButton, Look::Disabled)},
        {"ImgStars_0", STAR_STRIP, stars(0)},
        {"ImgStars_1", STAR_STRIP, stars(1)},
        {"ImgStars_2", STAR_STRIP, stars(2)},
        {"ImgStars_3", STAR_STRIP, stars(3)},
        {"ImgStar", STAR, paintGameStar},
    };
    for (char d = '0'; d <= '9'; ++d) {
        t.push_back({std::string("Img") + d, DIGIT_GLYPH, digit(d, false)});
    }
    for (char d = '0'; d <= '9'; ++d) {
        t.push_back({std::string("Img") + d + "W", DIGIT_GLYPH, digit(d, true)});
    }
    // Sign codes of signPath: 0 plus, 1 minus, 2 cross, 3 obelus, 4 dot, 5 colon, 6 equals.
    const std::vector<Entry> rest = {
        {"ImgQuestion", DIGIT_GLYPH, digit('?', false)},
        {"ImgPlus", SIGN_GLYPH, sign(0)},
        {"ImgMinus", SIGN_GLYPH, sign(1)},
        {"ImgEquals", SIGN_GLYPH, sign(6)},
        {"ImgMultiplyEN", SIGN_GLYPH, sign(2)},
        {"ImgDivideEN", SIGN_GLYPH, sign(3)},
        {"ImgMultiply", SIGN_GLYPH, sign(4)},
        {"ImgDivide", SIGN_GLYPH, sign(5)},
        {"ImgSling", SLING_BACK, paintSlingBack},
        {"ImgSlingFront", SLING_FRONT, paintSlingFront},
        {"ImgBtn_SplitBird", SPLIT_BUTTON, paintSplitButton},
        {"BirdInSling", BIRD, paintBird},
        {"BirdTrjectory", BIRD_DOT, paintBirdDot},
        {"Bird", BIRD, paintBird},
        {"ImgPhysicsBrick110x12", BRICK, paintCartBody},
        {"ImgPhysicsWheel20", WHEEL, paintCartWheel},
        {"ImgTarget", TARGET, paintTarget},
    };
    t.insert(t.end(), rest.begin(), rest.end());
    for (int level = 1; level <= 10; ++level) {
        t.push_back({"ImgDefence" + std::to_string(level), defence(level), paintDefencePlank});
    }
    const std::vector<Entry> effects = {
        {"ImgExplosionPff", PUFF, paintPuff},
        {"ImgExplosionCartFire", CART_FIRE, blast(paintBlastFire, false)},
        {"ImgExplosionCartSpark", CART_SPARK, blast(paintBlastSpark, false)},
        {"ImgExplosionCartCloud", CART_CLOUD, blast(paintBlastCloud, false)},
        {"ImgExplosionBaseFire", BASE_FIRE, blast(paintBlastFire, true)},
        {"ImgExplosionBaseSpark", BASE_SPARK, blast(paintBlastSpark, true)},
        {"ImgExplosionBaseCloud", BASE_CLOUD, blast(paintBlastCloud, true)},
    };
    t.insert(t.end(), effects.begin(), effects.end());
    return t;
}

const std::vector<Entry>& entries()
{
    static const std::vector<Entry> table = makeEntries();
    return table;
}

} // namespace

const std::vector<PictureSpec>& gamePictureTable()
{
    static const std::vector<PictureSpec> specs = pictureSpecs(entries());
    return specs;
}

platform::PicturePtr gamePicture(const std::string& name)
{
    static SharedPictures pictures(gamePictureTable());
    return pictures.get(name);
}

} // namespace art
