// Contact sheets for the eye: every picture at its real size, and the four screens put together
// from the pictures at their layout places, drawn by the real renderer and saved under the build
// folder (art/*.png).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "art/Art.h"
#include "platform/Bitmap.h"
#include "platform/Container.h"
#include "platform/TextField.h"
#include "support/ContactSheetFixture.h"

using namespace platform;

namespace {

// Lays pictures out under a shared root and saves the result as PNG sheets to be judged by eye;
// the tests assert nothing about the pixels themselves. One test packs the picture table onto
// shelves, the other rebuilds the screens from fixed coordinates and picture sizes. What is added
// later lies on top, so the order of the calls is the order of the layers. The root keeps its
// children after a save and must be emptied before the next sheet.
class ContactSheetsForALook : public ContactSheetFixture {
protected:
    // Hands the bitmap back so that a caller can still change it, as the star rows do with alpha.
    // The name must be in the picture table, since an unknown one gives a null picture.
    BitmapPtr put(const std::string& name, double x, double y, double scale = 1)
    {
        return putPicture(art::picture(name), x, y, scale);
    }
    void text(const std::string& s, double x, double y, uint32_t color)
    {
        auto t = std::make_shared<TextField>();
        t->setText(s);
        t->setSize(40);
        t->setColor(color);
        t->x = x;
        t->y = y;
        root->addChild(t);
    }
    // A line of equation glyphs from x; returns the x after it.
    double glyphs(const std::vector<std::string>& names, double x, double y)
    {
        // Glyphs stand edge to edge: each one moves x on by its own picture's width, with no gap
        // added.
        for (const std::string& n : names) {
            put(n, x, y);
            x += art::picture(n)->width();
        }
        return x;
    }
};

} // namespace

TEST_F(ContactSheetsForALook, EveryPictureAtItsRealSize)
{
    // Shelves of pictures in table order, on one whole sheet and on pages of at most 1200 x 1000
    // (to be looked at one to one); the five backgrounds go on a sheet of their own at half size.
    struct Place {
        std::string name;
        double x, y;
        int page;
    };
    std::vector<Place> places;
    const int pageWidth = 1200, pageHeight = 1000, gap = 16;
    Shelves shelves(pageWidth, pageHeight, gap);
    for (const art::PictureSpec& s : art::pictureTable()) {
        // The backgrounds are told apart by their width of 1480, which would not fit on a page
        // 1200 wide.
        if (s.width == 1480) {
            continue;
        }
        const Shelves::Place p = shelves.place(s.width, s.height);
        places.push_back({s.name, p.x, p.y, p.page});
    }
    const std::vector<double> pageHeights = shelves.pageHeights();
    // Index of the last page, not the number of pages, hence the loops up to and including it.
    const int page = static_cast<int>(pageHeights.size()) - 1;

    double offset = 0;
    for (int p = 0; p <= page; ++p) {
        for (const Place& pl : places) {
            if (pl.page == p) {
                const auto& pic = art::picture(pl.name);
                // The checker goes in before the picture so that it shows through the transparent
                // parts.
                checker(pl.x, offset + pl.y, pic->width(), pic->height());
                put(pl.name, pl.x, offset + pl.y);
            }
        }
        // After the last page the offset is the sum of all page heights, which is the height of
        // the joint sheet.
        offset += pageHeights[static_cast<size_t>(p)];
    }
    save("contact_sheet.png", pageWidth, static_cast<int>(offset), 0xFFFFFFFF);

    for (int p = 0; p <= page; ++p) {
        // Takes away the joint sheet on the first pass and the previous page on later ones;
        // otherwise they would be drawn beneath this page.
        root->removeChildren();
        for (const Place& pl : places) {
            if (pl.page == p) {
                const auto& pic = art::picture(pl.name);
                checker(pl.x, pl.y, pic->width(), pic->height());
                put(pl.name, pl.x, pl.y);
            }
        }
        save("contact_sheet_page" + std::to_string(p + 1) + ".png", pageWidth,
             static_cast<int>(pageHeights[static_cast<size_t>(p)]), 0xFFFFFFFF);
    }

    root->removeChildren();
    int i = 0;
    for (const char* n : {"ImgBg", "ImgTaskBg", "ImgInfoBg", "ImgReportBg", "ImgBoardBlank"}) {
        // Two columns, filled row by row: i = 3 goes to (760, 510) and i = 4 to (0, 1020). At 740
        // x 500 each, with gaps of 20 and 10, the five fit into 1500 x 1530.
        const double bx = (i % 2) * 760;
        const double by = (i / 2) * 510;
        checker(bx, by, 740, 500);
        put(n, bx, by, 0.5);
        ++i;
    }
    save("backgrounds_half_size.png", 1500, 1530, 0xFFFFFFFF);

    // Small pictograms and markers at twice their size, for their details.
    root->removeChildren();
    Shelves details(pageWidth, 0, gap);
    for (const char* n : {"ImgBtnReset", "ImgBtnReport", "ImgBtnTaskViewButtonLayout2", "ImgBtnTaskViewMathEU",
                          "ImgBtnBadgePondrel_Google", "ImgBtnBadgeAppZorvel100_Amazon", "ImgReportHeader",
                          "ImgProgressGreen", "ImgProgressRed", "ImgProgressGrey", "ImgBtnInfoH", "ImgStar"}) {
        const auto& pic = art::picture(n);
        // The room is reserved at twice the size because put scales the picture by 2; with the
        // plain size neighbours would overlap.
        const Shelves::Place p = details.place(2.0 * pic->width(), 2.0 * pic->height());
        put(n, p.x, p.y, 2);
    }
    save("details_twice_size.png", pageWidth, static_cast<int>(details.height()), 0xFFE8EEF4);
}

TEST_F(ContactSheetsForALook, TheFourScreensAtTheirLayoutPlaces)
{
    // Main screen: background, tree, info button, plus tab's buttons with star rows, tabs, sun, clouds.
    put("ImgBg", -100, -100);
    put("ImgTreeTrunk", 940, 590);
    put("ImgTreeLeavesT", 940, 530);
    put("ImgTreeLeavesLT", 910, 595);
    put("ImgTreeLeavesL", 875, 630);
    put("ImgTreeLeavesR", 1010, 610);
    put("ImgBtnInfo", 1280 - art::picture("ImgBtnInfo")->width(), 800 - art::picture("ImgBtnInfo")->height());
    const int bh = art::picture("ImgBtnPlus1")->height();
    const int bw = art::picture("ImgBtnPlus1")->width();
    const char* buttons[3] = {"ImgBtnPlus1", "ImgBtnPlus2H", "ImgBtnPlus3"};
    const double sw = art::picture("ImgStar")->width();
    const double sh = art::picture("ImgStar")->height();
    for (int r = 0; r < 3; ++r) {
        const double y = 180 + r * (bh + 15);
        put(buttons[r], 10, y);
        const double rx = 10 + bw + 15;
        const double ry = y + 10;
        const double scale[3] = {0.8, 0.85, 0.9};
        // Each star starts after the scaled widths of those before it, plus 8 for every gap. The
        // factors repeat the scales above and must change with them.
        const double sx[3] = {0, sw * 0.8 + 8, sw * 0.8 + 8 + sw * 0.85 + 8};
        // The rows get 3, 2 and 1 stars from top to bottom.
        for (int s = 0; s < 3 - r; ++s) {
            // Centres the star on the height of the largest, 0.9: a star at 0.8 moves down by (0.9
            // - 0.8) / 2 = 0.05 of the full height.
            auto star = put("ImgStar", rx + sx[s], ry + (sh * 0.9 - sh * scale[s]) / 2, scale[s]);
            // The second star of the middle row is faded, to show how a dimmed star looks beside a
            // full one.
            star->alpha = (r == 1 && s == 1) ? 0.3 : 1;
        }
        if (r == 0) {
            put("ImgSparkle", rx + 233, ry - 26);
        }
    }
    // Below three buttons and the two gaps of 15 between them, with 20 more to spare.
    const double tabY = 180 + 3 * bh + 2 * 15 + 20;
    const double tw = art::picture("ImgBtnPlusMode")->width();
    put("ImgBtnPlusModeH", 10, tabY);
    put("ImgBtnMinusMode", 10 + tw + 30, tabY);
    put("ImgBtnMultiplyMode_EN", 10 + 2 * (tw + 30), tabY);
    put("ImgBtnDivideMode_EN", 10 + 3 * (tw + 30), tabY);
    put("ImgSun", 1045, -60);
    put("ImgCloud3Small", 915, 5);
    // At x 1400 this cloud starts to the right of the 1280 wide sheet.
    put("ImgCloud4Small", 1400, 50);
    put("ImgCloud1", 60, 20);
    put("ImgCloud2", 500, 70);
    save("screen_main.png", 1280, 800);

    // Task screen, layout 1 (the set ending in 2): "23 + 18 = 41" with the second operand read.
    root->removeChildren();
    put("ImgTaskBg", -100, -100);
    double x = glyphs({"Img2", "Img3", "ImgPlus"}, 30, 325);
    // A space of 300 is kept open for the written operand, and the rest of the equation goes on
    // after it.
    const double home = x + 300;
    // The two digits are taken as 200 wide together, which leaves (300 - 200) / 2 = 50 on either
    // side.
    glyphs({"Img1", "Img8"}, x + (300 - 200) / 2.0, 325);
    glyphs({"ImgEquals", "Img4", "Img1"}, home, 325);
    put("ImgBtnBack", -100, -100);
    put("ImgBtnBadgePondrel_Google", 640 - art::picture("ImgBtnBadgePondrel_Google")->width() / 2.0,
        800 - art::picture("ImgBtnBadgePondrel_Google")->height() - 5);
    const int m = art::picture("ImgProgressGrey")->width();
    // Twenty markers with nineteen gaps of 15 between them.
    const double barWidth = 19 * (m + 15) + m;
    for (int i = 0; i < 20; ++i) {
        // Markers 0 to 2 and 4 are green, 3 is red and 5 to 19 are grey. The bar is centred
        // between x 154 and the right edge, at 154 + 563 = 717.
        put(i < 5 ? (i == 3 ? "ImgProgressRed" : "ImgProgressGreen") : "ImgProgressGrey",
            154 + (1280 - 154) / 2.0 - barWidth / 2 + i * (m + 15), 15);
    }
    const int ah = art::picture("ImgBtnClear2")->height();
    const int aw = art::picture("ImgBtnClear2")->width();
    // The button's lower edge is at 895, 5 short of the background's edge at 900, so the part
    // below 800 is cut off on the sheet.
    put("ImgBtnClear2", -100, 800 + 100 - 5 - ah);
    put("ImgBtnAccept2", 1280 + 100 - 5 - aw, 800 + 100 - 5 - ah);
    save("screen_task_layout1.png", 1280, 800);

    // Task screen, layout 2 (the plain set): "? · 4 = 28" with the first operand asked.
    root->removeChildren();
    put("ImgTaskBg", -100, -100);
    // The question mark stands 100 to the left of the rest, which keeps its place at 380.
    glyphs({"ImgQuestion"}, 380 - 100, 325);
    glyphs({"ImgMultiply", "Img4", "ImgEquals", "Img2", "Img8"}, 380, 325);
    put("ImgBtnBackH", -100, -100);
    // The sizes measured from ImgBtnClear2 serve for this screen's buttons too, so the placing
    // relies on the pictures being equally large.
    put("ImgBtnRecognizeDisabled", -100, 800 + 100 - 5 - ah);
    put("ImgBtnClearH", 1280 + 100 - 5 - aw, 800 + 100 - 5 - ah);
    save("screen_task_layout2.png", 1280, 800);

    // Info screen.
    root->removeChildren();
    put("ImgInfoBg", -100, -100);
    put("ImgLogo", 640 - art::picture("ImgLogo")->width() / 2.0, 20);
    put("ImgBtnBack", -100, -100);
    const int lw = art::picture("ImgBtnLinkAppZorvel100_Google")->width();
    // Two buttons in each half of the screen, 60 from the outer edge and 60 from the middle line
    // at 640. One measured width serves for all of them.
    put("ImgBtnLinkAppZorvel100_Google", 60, 210);
    put("ImgBtnLinkAppZorvel10x10_Google", 640 - lw - 60, 210);
    put("ImgBtnLinkAppPondrel_Google", 640 + 60, 210);
    put("ImgBtnLinkAppZorvel_Google", 1280 - lw - 60, 210);
    const int rw = art::picture("ImgBtnReport")->width();
    const int vw = art::picture("ImgBtnTaskViewButtonLayout1")->width();
    // This row and the next leave 35 on either side of the middle, a gap of 70 between the two
    // buttons.
    put("ImgBtnReport", 640 - 35 - rw, 520);
    put("ImgBtnTaskViewButtonLayout1", 640 + 35, 520);
    put("ImgBtnTaskViewMathUS", 640 - vw - 35, 660);
    put("ImgBtnResetDisabled", 640 + 35, 660);
    save("screen_info.png", 1280, 800);

    // Report screen: two modes with entries, a few rows.
    root->removeChildren();
    put("ImgReportBg", -100, -100);
    put("ImgBtnBack", -100, -100);
    const int fw = art::picture("ImgFrame")->width();
    const int fh = art::picture("ImgFrame")->height();
    const double fx = 640 - fw / 2.0;
    const double scrollX = fx + fw + 40;
    put("ImgBtnScrollUp", scrollX, 10);
    // Lines the button's lower edge up with that of the frame, which starts at y 10.
    put("ImgBtnScrollDownH", scrollX, 10 + fh - art::picture("ImgBtnScrollDown")->height());
    const int mh = art::picture("ImgBtnPlusMode")->height();
    const double mx = scrollX + art::picture("ImgBtnScrollUp")->width() / 2.0 - art::picture("ImgBtnPlusMode")->width() / 2.0;
    // Four buttons and three gaps of 6 make 4 * mh + 18. Half of that, 2 * mh + 9, above the
    // frame's middle centres the column.
    const double top = 10 + fh / 2.0 - 2 * mh - 9;
    put("ImgBtnPlusMode", mx, top);
    put("ImgBtnMinusModeH", mx, top + (mh + 6));
    put("ImgBtnMultiplyMode_EN", mx, top + 2 * (mh + 6));
    put("ImgBtnDivideMode_EN", mx, top + 3 * (mh + 6));
    const char* rows[][5] = {{"12", "- ?", "= 4", "0", "3"}, {"?", "- 7", "= 15", "1", "2"}, {"50", "- 25", "= ?", "2", "1"},
                             {"9", "- ?", "= 3", "4", "1"},  {"31", "- 8", "= ?", "0", "1"}, {"?", "- 30", "= 70", "3", "1"},
                             {"64", "- ?", "= 60", "1", "1"}, {"18", "- 9", "= ?", "5", "1"}, {"77", "- ?", "= 7", "2", "1"},
                             {"45", "- 5", "= ?", "3", "1"}, {"20", "- ?", "= 2", "9", "1"}};
    // Offsets of the five fields within a row, matched by index with the colours below and the
    // strings above.
    const double fieldX[5] = {0, 55, 145, 300, 390};
    const uint32_t colors[5] = {0x000000, 0x000000, 0x000000, 0x008800, 0xCC0000};
    for (int r = 0; r < 11; ++r) {
        for (int f = 0; f < 5; ++f) {
            // The first row is at y 105 and the others follow every 50, so the eleventh is at 605.
            text(rows[r][f], fx + 40 + fieldX[f], 10 + 90 + 5 + 50 * r, colors[f]);
        }
    }
    // Added after the texts so that the frame lies over the rows, with the header on top of both.
    put("ImgFrame", fx, 10);
    put("ImgReportHeader", fx + 325, 42);
    save("screen_report.png", 1280, 800);
}
