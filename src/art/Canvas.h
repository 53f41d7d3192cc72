#pragma once
// Painting helpers shared by the picture painters (inside src/art only: the rest of the system sees
// pictures through platform types). Units are pixels of the picture, one per design unit.
#include <cairo.h>

#include <functional>
#include <string>

#include "platform/PixelBuffer.h"

namespace art {

// A painter draws the whole picture of w x h pixels on a cleared, transparent Cairo surface.
using CairoPainter = std::function<void(cairo_t* cr, int w, int h)>;

// Runs a painter on a premultiplied surface of the buffer's size and stores the result in the buffer
// as straight ARGB (the one conversion of every picture).
void paintInto(platform::PixelBuffer& out, const CairoPainter& painter);

struct Rgb {
    double r = 0, g = 0, b = 0;
};

// 0xRRGGBB to a colour.
constexpr Rgb rgb(unsigned hex)
{
    return {((hex >> 16) & 0xFF) / 255.0, ((hex >> 8) & 0xFF) / 255.0, (hex & 0xFF) / 255.0};
}
// Linear mix: t = 0 gives a, 1 gives b.
Rgb mix(Rgb a, Rgb b, double t);
// Towards black (amount 0 to 1) or white.
inline Rgb darker(Rgb c, double amount) { return mix(c, Rgb{0, 0, 0}, amount); }
inline Rgb lighter(Rgb c, double amount) { return mix(c, Rgb{1, 1, 1}, amount); }

void setColor(cairo_t* cr, Rgb c, double alpha = 1);

// The palette.
namespace palette {
inline constexpr Rgb skyTop = rgb(0x6EC6F5);
inline constexpr Rgb skyLow = rgb(0xBDE8FF);
inline constexpr Rgb grassLight = rgb(0x7CC85A);
inline constexpr Rgb grassDark = rgb(0x4E9A3A);
inline constexpr Rgb sun = rgb(0xFFD23F);
inline constexpr Rgb plus = rgb(0xF26B5B);
inline constexpr Rgb minus = rgb(0x4FA3E0);
inline constexpr Rgb multiply = rgb(0x8E6CD9);
inline constexpr Rgb divide = rgb(0xF5A623);
inline constexpr Rgb white = rgb(0xFFFFFF);
inline constexpr Rgb ink = rgb(0x2E3A59);
inline constexpr Rgb right = rgb(0x2FA84F);
inline constexpr Rgb wrong = rgb(0xE0413A);
inline constexpr Rgb disabled = rgb(0xB8BFC9);
inline constexpr Rgb paper = rgb(0xFFFCF2);
} // namespace palette

struct Box {
    double x = 0, y = 0, w = 0, h = 0;
    double cx() const { return x + w / 2; }
    double cy() const { return y + h / 2; }
};

// A rounded rectangle path.
void roundRect(cairo_t* cr, Box b, double radius);
// A vertical linear gradient from top colour to bottom colour over [y0, y1], set as the source.
void verticalGradient(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double alpha = 1);

// How a button face looks.
enum class Look { Normal, Pressed, Disabled };

// A rounded button face with outline, gloss and (normal look only) a soft lower shadow; a pressed face
// sits 4 units lower and a little darker, a disabled face is grey. Returns the face as drawn, for the
// pictogram on it.
Box buttonFace(cairo_t* cr, Box face, Rgb color, Look look, double radius = -1);
// The ink of a pictogram on a face of this look (white on colour, lighter grey when disabled).
Rgb pictogramInk(Look look);

// Text in the system's one face (DejaVu Sans Bold): digits and signs only.
// Draws text with its ink centred on cx and its baseline at baseline, a light outline of the given
// width under a fill.
void drawText(cairo_t* cr, const std::string& utf8, double cx, double baseline, double size, Rgb fill,
              Rgb outline, double outlineWidth);
// Sets the system's face and size on the context.
void useFont(cairo_t* cr, double size);

// A filled path given by fn with a light outline and an optional soft shadow.
void fillOutlined(cairo_t* cr, const std::function<void()>& path, Rgb fill, Rgb outline, double outlineWidth);

// Pictograms, centred on (cx, cy) in a square of side s, in one ink.
void iconArrowLeft(cairo_t* cr, double cx, double cy, double s, Rgb ink);
void iconArrowUp(cairo_t* cr, double cx, double cy, double s, Rgb ink);
void iconArrowDown(cairo_t* cr, double cx, double cy, double s, Rgb ink);
void iconEraser(cairo_t* cr, double cx, double cy, double s, Rgb ink, Rgb sleeve);
void iconEye(cairo_t* cr, double cx, double cy, double s, Rgb ink, Rgb pupil);
void iconCheck(cairo_t* cr, double cx, double cy, double s, Rgb ink);
void iconCross(cairo_t* cr, double cx, double cy, double s, Rgb ink);
void iconInfo(cairo_t* cr, double cx, double cy, double s, Rgb ink);
void iconTrash(cairo_t* cr, double cx, double cy, double s, Rgb ink);
void iconResetArrow(cairo_t* cr, double cx, double cy, double s, Rgb ink);
void iconSheet(cairo_t* cr, double cx, double cy, double s, Rgb ink, Rgb paper);
// A five-pointed star with rounded tips filling the box (tip up).
void starPath(cairo_t* cr, Box b, double innerRatio = 0.5);
// The game's bird, looking right, about s wide.
void drawBird(cairo_t* cr, double cx, double cy, double s);

// Operation signs as shapes (so that they sit exactly centred): 0 plus, 1 minus, 2 cross, 3 obelus,
// 4 dot, 5 colon, 6 equals; drawn in a square of side s with bars weight x s thick.
void signPath(cairo_t* cr, int sign, double cx, double cy, double s, double weight = 0.2);
void drawSign(cairo_t* cr, int sign, double cx, double cy, double s, Rgb fill, Rgb outline, double outlineWidth,
              double weight = 0.2);
// The colour of a sign code (plus, minus and the two notations of times and divided each their own;
// equals in ink).
Rgb signColor(int sign);

// A five-petalled flower of petal distance r centred on (x, y), with a sun-yellow heart.
void flower(cairo_t* cr, double x, double y, double r, Rgb petals);

// Deterministic pseudo-random numbers for scenery (same picture on every run).
class Dice {
public:
    explicit Dice(unsigned seed) : mState(seed * 2654435761u + 1) {}
    // Uniform in [0, 1).
    double next();
    double range(double lo, double hi) { return lo + (hi - lo) * next(); }

private:
    unsigned mState;
};

} // namespace art
