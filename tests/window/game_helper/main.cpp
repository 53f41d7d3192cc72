// A helper of the game's window test, which drives the real program from outside:
//   masks      prints the shapes of the task line's glyphs (digits, plus, equals), by which the test
//              reads the task off the screen: for each glyph a line "name width height", then one
//              line per row, '#' where the picture is mostly opaque, '.' elsewhere;
//   strokes N  prints the pointer paths of the number N written by hand on the game's board, one
//              stroke per line as "x,y x,y ...", in window pixels of a 1280 x 800 window.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/Bitmap.h"
#include "platform/Picture.h"
#include "utils/BoardDigitPaths.h"
#include "zorvel/utils/ZV_AssetFactory.h"

namespace {

void printMasks()
{
    const char* names[] = {ZV_AssetFactory::Img0, ZV_AssetFactory::Img1, ZV_AssetFactory::Img2, ZV_AssetFactory::Img3,
                           ZV_AssetFactory::Img4, ZV_AssetFactory::Img5, ZV_AssetFactory::Img6, ZV_AssetFactory::Img7,
                           ZV_AssetFactory::Img8, ZV_AssetFactory::Img9, ZV_AssetFactory::ImgPlus,
                           ZV_AssetFactory::ImgEquals};
    for (const char* name : names) {
        const platform::PixelBuffer& p = ZV_AssetFactory::create(name)->picture()->pixels();
        std::printf("%s %d %d\n", name, p.width(), p.height());
        for (int y = 0; y < p.height(); ++y) {
            for (int x = 0; x < p.width(); ++x)
                std::putchar((p.getPixel(x, y) >> 24) >= 128 ? '#' : '.');
            std::putchar('\n');
        }
    }
}

void printStrokes(int value)
{
    // Board pixel (bx, by) lies at window (bx - 100, by - 500): the board starts 100 units left of
    // and 500 above the design space.
    for (const fixtures::Polyline& stroke : digitpaths::number(value, 300, 560, 100)) {
        for (const fixtures::Point& p : stroke)
            std::printf("%ld,%ld ", std::lround(p.x - 100), std::lround(p.y - 500));
        std::putchar('\n');
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "masks") == 0) {
        printMasks();
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "strokes") == 0) {
        printStrokes(std::atoi(argv[2]));
        return 0;
    }
    std::fprintf(stderr, "usage: zorvel_window_helper masks | strokes N\n");
    return 2;
}
