// The one table of the trainer's pictures: name, size and painter, in catalogue order, and the
// shared, lazily painted pictures made from it.
#include "art/Art.h"
#include "art/Painters.h"
#include "art/PictureTable.h"

namespace art {

namespace {

// Sizes in design units (one pixel per unit). The layouts of the screens fix them:
// backgrounds lie at (-100, -100) and fill 100 units beyond every edge of the 1280 x 800 design;
constexpr Size BACKGROUND{1480, 1000};
// clouds stay under 110 high so that at their start heights (20, 70, 5, 50 below the top edge) and
// at any re-entry height (up to 70) they end above the first row of task-type buttons at y 180;
constexpr Size CLOUD_1{240, 100};
constexpr Size CLOUD_2{280, 105};
constexpr Size CLOUD_3_SMALL{160, 70};
constexpr Size CLOUD_4_SMALL{140, 62};
// the sun starts 60 above the top edge: 230 high ends at 170, above the first row (it turns, so
// everything is drawn inside its circle);
constexpr Size SUN{230, 230};
// the tree's parts stand at fixed places at the lower right (trunk at (940, 590));
constexpr Size LEAVES_T{130, 130};
constexpr Size LEAVES_LT{100, 100};
constexpr Size LEAVES_L{110, 110};
constexpr Size LEAVES_R{120, 120};
constexpr Size TRUNK{120, 220};
// star and sparkle fit the sparkle points (sparkle centres on the tips of the scaled stars);
constexpr Size STAR{117, 113};
constexpr Size SPARKLE{142, 128};
// the info button lies flush in the bottom-right corner, its margin inside the image;
constexpr Size INFO_BUTTON{130, 130};
// three rows of task-type buttons from y 180 with gaps of 15, the tabs 20 below them (to 730);
constexpr Size TASK_TYPE_BUTTON{300, 130};
// four tabs from x 10 with gaps of 30 end at 700, clear of the tree; four of them stacked with gaps
// of 6 fit the report frame's middle between the scroll buttons;
constexpr Size TAB{150, 110};
constexpr Size LOGO{560, 170};
// the back button's outer 100 units lie beyond the top and left edges;
constexpr Size BACK_BUTTON{245, 235};
// the task screen's corner buttons: outer 100 (left) or 95 (right) and 95 (bottom) units beyond
// the edges; one size for all 18 so that the two sets mirror each other;
constexpr Size ACTION_BUTTON{265, 245};
// the info screen's two rows at y 520 and 660;
constexpr Size INFO_ACTION{200, 120};
constexpr Size TOGGLE{200, 120};
// four links in one row at y 210: link 1 at x 60 and link 3 ending 60 left of the centre line meet
// only when they are 260 wide;
constexpr Size STORE_LINK{250, 250};
// the task screen's badge sits centred 5 above the bottom edge, between the corner buttons;
constexpr Size STORE_BADGE{240, 84};
// the report frame: its window's height minus 130 is the scroll window of 500;
constexpr Size REPORT_FRAME{900, 630};
constexpr Size REPORT_HEADER{180, 50};
// scroll buttons at the frame's top and bottom corners, short enough to leave the middle to the
// stacked mode buttons;
constexpr Size SCROLL_BUTTON{120, 80};
// 24 markers 15 apart fit between x 154 and 1280 when at most 32 wide;
constexpr Size PROGRESS_MARKER{32, 32};
// equation glyphs share one height; with these widths the longest line (three-digit numbers in
// every place) fits the design width in every variant, and a sign keeps a clear space on each side;
constexpr Size DIGIT_GLYPH{100, 150};
constexpr Size SIGN_GLYPH{120, 150};

using Entry = PaintedEntry;

const std::vector<Entry>& entries()
{
    static const std::vector<Entry> table = {
        {"ImgBg", BACKGROUND, [](cairo_t* cr, int w, int h) { paintMainBackground(cr, w, h); }},
        {"ImgCloud1", CLOUD_1, [](cairo_t* cr, int w, int h) { paintCloud(cr, w, h, 1); }},
        {"ImgCloud2", CLOUD_2, [](cairo_t* cr, int w, int h) { paintCloud(cr, w, h, 2); }},
        {"ImgCloud3Small", CLOUD_3_SMALL, [](cairo_t* cr, int w, int h) { paintCloud(cr, w, h, 3); }},
        {"ImgCloud4Small", CLOUD_4_SMALL, [](cairo_t* cr, int w, int h) { paintCloud(cr, w, h, 4); }},
        {"ImgSun", SUN, [](cairo_t* cr, int w, int h) { paintSun(cr, w, h); }},
        {"ImgTreeLeavesLT", LEAVES_LT, [](cairo_t* cr, int w, int h) { paintLeaves(cr, w, h, 1); }},
        {"ImgTreeLeavesL", LEAVES_L, [](cairo_t* cr, int w, int h) { paintLeaves(cr, w, h, 2); }},
        {"ImgTreeLeavesR", LEAVES_R, [](cairo_t* cr, int w, int h) { paintLeaves(cr, w, h, 3); }},
        {"ImgTreeLeavesT", LEAVES_T, [](cairo_t* cr, int w, int h) { paintLeaves(cr, w, h, 0); }},
        {"ImgTreeTrunk", TRUNK, [](cairo_t* cr, int w, int h) { paintTrunk(cr, w, h); }},
        {"ImgStar", STAR, [](cairo_t* cr, int w, int h) { paintStar(cr, w, h); }},
        {"ImgSparkle", SPARKLE, [](cairo_t* cr, int w, int h) { paintSparkle(cr, w, h); }},
        {"ImgBtnInfo", INFO_BUTTON, [](cairo_t* cr, int w, int h) { paintInfoButton(cr, w, h, Look::Normal); }},
        {"ImgBtnInfoH", INFO_BUTTON, [](cairo_t* cr, int w, int h) { paintInfoButton(cr, w, h, Look::Pressed); }},
        {"ImgBtnPlus1", TASK_TYPE_BUTTON, [](cairo_t* cr, int w, int h) { paintTaskTypeButton(cr, w, h, 0, 0, false, Look::Normal); }},
        {"ImgBtnPlus1H", TASK_TYPE_BUTTON, [](cairo_t* cr, int w, int h) { paintTaskTypeButton(cr, w, h, 0, 0, false, Look::Pressed); }},
        {"ImgBtnPlus2", TASK_TYPE_BUTTON, [](cairo_t* cr, int w, int h) { paintTaskTypeButton(cr, w, h, 0, 1, false, Look::Normal); }},
        {"ImgBtnPlus2H", TASK_TYPE_BUTTON, [](cairo_t* cr, int w, int h) { paintTaskTypeButton(cr, w, h, 0, 1, false, Look::Pressed); }},
        {"ImgBtnPlus3", TASK_TYPE_BUTTON, [](cairo_t* cr, int w, int h) { paintTaskTypeButton(cr, w, h, 0, 2, false, Look::Normal); }},
        {"ImgBtnMinus1", TASK_TYPE_BUTTON, [](cairo_t* cr, int w, int h) { paintTaskTypeButton(cr, w, h, 1, 0, false, Look::Normal); }},
        {"ImgBtnMinus2", TASK_TYPE_BUTTON, [](cairo_t* cr, int w, int h) { paintTaskTypeButton(cr, w, h, 1, 1, false, Look::Normal); }},
        {"ImgBtnMinus3", TASK_TYPE_BUTTON, [](cairo_t* cr, int w, int h) { paintTaskTypeButton(cr, w, h, 1, 2, false, Look::Normal); }},
        {"ImgBtnMinus3H", TASK_TYPE_BUTTON, [](cairo_t* cr, int w, int h) { paintTaskTypeButton(cr, w, h, 1, 2, false, Look::Pressed); }},
        {"ImgBtnMultiply1", TASK_TYPE_BUTTON, [](cairo_t* cr, int w, int h) { paintTaskTypeButton(cr, w, h, 2, 0, false, Look::Normal); }},
        {"ImgBtnMultiply2", TASK_TYPE_BUTTON, [](cairo_t* cr, int w, int h) { paintTaskTypeButton(cr, w, h, 2, 1, false, Look::Normal); }},
        {"ImgBtnMultiply2H", TASK_TYPE_BUTTON, [](cairo_t* cr, int w, int h) { paintTaskTypeButton(cr, w, h, 2, 1, false, Look::Pressed); }},
        {"ImgBtnMultiply3", TASK_TYPE_BUTTON, [](cairo_t* cr, int w, int h) { paintTaskTypeButton(cr, w, h, 2, 2, false, Look::Normal); }},
        {"ImgBtnMultiply1_EN", TASK_TYPE_BUTTON, [](cairo_t* cr, int w, int h) { paintTaskTypeButton(cr, w, h, 2, 0, true, Look::Normal); }},
        {"ImgBtnMultiply2_EN", TASK_TYPE_BUTTON, [](cairo_t* cr, int w, int h) { paintTaskTypeButton(cr, w, h, 2, 1, true, Look::Normal); }},
        {"ImgBtnMultiply2H_EN", TASK_TYPE_BUTTON, [](cairo_t* cr, int w, int h) { paintTaskTypeButton(cr, w, h, 2, 1, true, Look::Pressed); }},
        {"ImgBtnMultiply3_EN", TASK_TYPE_BUTTON, [](cairo_t* cr, int w, int h) { paintTaskTypeButton(cr, w, h, 2, 2, true, Look::Normal); }},
        {"ImgBtnDivide1", TASK_TYPE_BUTTON, [](cairo_t* cr, int w, int h) { paintTaskTypeButton(cr, w, h, 3, 0, false, Look::Normal); }},
        {"ImgBtnDivide2", TASK_TYPE_BUTTON, [](cairo_t* cr, int w, int h) { paintTaskTypeButton(cr, w, h, 3, 1, false, Look::Normal); }},
        {"ImgBtnDivide3", TASK_TYPE_BUTTON, [](cairo_t* cr, int w, int h) { paintTaskTypeButton(cr, w, h, 3, 2, false, Look::Normal); }},
        {"ImgBtnDivide3H", TASK_TYPE_BUTTON, [](cairo_t* cr, int w, int h) { paintTaskTypeButton(cr, w, h, 3, 2, false, Look::Pressed); }},
        {"ImgBtnDivide1_EN", TASK_TYPE_BUTTON, [](cairo_t* cr, int w, int h) { paintTaskTypeButton(cr, w, h, 3, 0, true, Look::Normal); }},
        {"ImgBtnDivide2_EN", TASK_TYPE_BUTTON, [](cairo_t* cr, int w, int h) { paintTaskTypeButton(cr, w, h, 3, 1, true, Look::Normal); }},
        {"ImgBtnDivide3_EN", TASK_TYPE_BUTTON, [](cairo_t* cr, int w, int h) { paintTaskTypeButton(cr, w, h, 3, 2, true, Look::Normal); }},
        {"ImgBtnDivide3H_EN", TASK_TYPE_BUTTON, [](cairo_t* cr, int w, int h) { paintTaskTypeButton(cr, w, h, 3, 2, true, Look::Pressed); }},
        {"ImgBtnPlusMode", TAB, [](cairo_t* cr, int w, int h) { paintTab(cr, w, h, 0, false, Look::Normal); }},
        {"ImgBtnPlusModeH", TAB, [](cairo_t* cr, int w, int h) { paintTab(cr, w, h, 0, false, Look::Pressed); }},
        {"ImgBtnMinusMode", TAB, [](cairo_t* cr, int w, int h) { paintTab(cr, w, h, 1, false, Look::Normal); }},
        {"ImgBtnMinusModeH", TAB, [](cairo_t* cr, int w, int h) { paintTab(cr, w, h, 1, false, Look::Pressed); }},
        {"ImgBtnMultiplyMode", TAB, [](cairo_t* cr, int w, int h) { paintTab(cr, w, h, 2, false, Look::Normal); }},
        {"ImgBtnMultiplyModeH", TAB, [](cairo_t* cr, int w, int h) { paintTab(cr, w, h, 2, false, Look::Pressed); }},
        {"ImgBtnMultiplyMode_EN", TAB, [](cairo_t* cr, int w, int h) { paintTab(cr, w, h, 2, true, Look::Normal); }},
        {"ImgBtnMultiplyModeH_EN", TAB, [](cairo_t* cr, int w, int h) { paintTab(cr, w, h, 2, true, Look::Pressed); }},
        {"ImgBtnDivideMode", TAB, [](cairo_t* cr, int w, int h) { paintTab(cr, w, h, 3, false, Look::Normal); }},
        {"ImgBtnDivideModeH", TAB, [](cairo_t* cr, int w, int h) { paintTab(cr, w, h, 3, false, Look::Pressed); }},
        {"ImgBtnDivideMode_EN", TAB, [](cairo_t* cr, int w, int h) { paintTab(cr, w, h, 3, true, Look::Normal); }},
        {"ImgBtnDivideModeH_EN", TAB, [](cairo_t* cr, int w, int h) { paintTab(cr, w, h, 3, true, Look::Pressed); }},
        {"ImgInfoBg", BACKGROUND, [](cairo_t* cr, int w, int h) { paintInfoBackground(cr, w, h); }},
        {"ImgLogo", LOGO, [](cairo_t* cr, int w, int h) { paintLogo(cr, w, h); }},
        {"ImgBtnBack", BACK_BUTTON, [](cairo_t* cr, int w, int h) { paintCornerButton(cr, w, h, Action::Back, Corner::TopLeft, Look::Normal); }},
        {"ImgBtnBackH", BACK_BUTTON, [](cairo_t* cr, int w, int h) { paintCornerButton(cr, w, h, Action::Back, Corner::TopLeft, Look::Pressed); }},
        {"ImgBtnReset", INFO_ACTION, [](cairo_t* cr, int w, int h) { paintInfoAction(cr, w, h, 0, Look::Normal); }},
        {"ImgBtnResetH", INFO_ACTION, [](cairo_t* cr, int w, int h) { paintInfoAction(cr, w, h, 0, Look::Pressed); }},
        {"ImgBtnResetDisabled", INFO_ACTION, [](cairo_t* cr, int w, int h) { paintInfoAction(cr, w, h, 0, Look::Disabled); }},
        {"ImgBtnReport", INFO_ACTION, [](cairo_t* cr, int w, int h) { paintInfoAction(cr, w, h, 1, Look::Normal); }},
        {"ImgBtnReportH", INFO_ACTION, [](cairo_t* cr, int w, int h) { paintInfoAction(cr, w, h, 1, Look::Pressed); }},
        {"ImgBtnReportDisabled", INFO_ACTION, [](cairo_t* cr, int w, int h) { paintInfoAction(cr, w, h, 1, Look::Disabled); }},
        {"ImgBtnTaskViewButtonLayout1", TOGGLE, [](cairo_t* cr, int w, int h) { paintLayoutToggle(cr, w, h, 1); }},
        {"ImgBtnTaskViewButtonLayout2", TOGGLE, [](cairo_t* cr, int w, int h) { paintLayoutToggle(cr, w, h, 2); }},
        {"ImgBtnTaskViewMathEU", TOGGLE, [](cairo_t* cr, int w, int h) { paintNotationToggle(cr, w, h, false); }},
        {"ImgBtnTaskViewMathUS", TOGGLE, [](cairo_t* cr, int w, int h) { paintNotationToggle(cr, w, h, true); }},
        {"ImgBtnLinkAppVindle_Amazon", STORE_LINK, [](cairo_t* cr, int w, int h) { paintStoreLink(cr, w, h, App::Vindle, Store::Amazon); }},
        {"ImgBtnLinkAppKelvory_Amazon", STORE_LINK, [](cairo_t* cr, int w, int h) { paintStoreLink(cr, w, h, App::Kelvory, Store::Amazon); }},
        {"ImgBtnLinkAppOstrap_Amazon", STORE_LINK, [](cairo_t* cr, int w, int h) { paintStoreLink(cr, w, h, App::Ostrap, Store::Amazon); }},
        {"ImgBtnLinkAppPondrel_Amazon", STORE_LINK, [](cairo_t* cr, int w, int h) { paintStoreLink(cr, w, h, App::Pondrel, Store::Amazon); }},
        {"ImgBtnLinkAppVindle_Google", STORE_LINK, [](cairo_t* cr, int w, int h) { paintStoreLink(cr, w, h, App::Vindle, Store::Google); }},
        {"ImgBtnLinkAppKelvory_Google", STORE_LINK, [](cairo_t* cr, int w, int h) { paintStoreLink(cr, w, h, App::Kelvory, Store::Google); }},
        {"ImgBtnLinkAppOstrap_Google", STORE_LINK, [](cairo_t* cr, int w, int h) { paintStoreLink(cr, w, h, App::Ostrap, Store::Google); }},
        {"ImgBtnLinkAppPondrel_Google", STORE_LINK, [](cairo_t* cr, int w, int h) { paintStoreLink(cr, w, h, App::Pondrel, Store::Google); }},
        {"ImgBtnLinkAppZorvel_Google", STORE_LINK, [](cairo_t* cr, int w, int h) { paintStoreLink(cr, w, h, App::Zorvel, Store::Google); }},
        {"ImgBtnLinkAppZorvel10x10_Google", STORE_LINK, [](cairo_t* cr, int w, int h) { paintStoreLink(cr, w, h, App::Zorvel10x10, Store::Google); }},
        {"ImgBtnLinkAppZorvel10_Google", STORE_LINK, [](cairo_t* cr, int w, int h) { paintStoreLink(cr, w, h, App::Zorvel10, Store::Google); }},
        {"ImgBtnLinkAppZorvel20_Google", STORE_LINK, [](cairo_t* cr, int w, int h) { paintStoreLink(cr, w, h, App::Zorvel20, Store::Google); }},
        {"ImgBtnLinkAppZorvel100_Google", STORE_LINK, [](cairo_t* cr, int w, int h) { paintStoreLink(cr, w, h, App::Zorvel100, Store::Google); }},
        {"ImgBtnLinkAppZorvel_Amazon", STORE_LINK, [](cairo_t* cr, int w, int h) { paintStoreLink(cr, w, h, App::Zorvel, Store::Amazon); }},
        {"ImgBtnLinkAppZorvel10x10_Amazon", STORE_LINK, [](cairo_t* cr, int w, int h) { paintStoreLink(cr, w, h, App::Zorvel10x10, Store::Amazon); }},
        {"ImgBtnLinkAppZorvel10_Amazon", STORE_LINK, [](cairo_t* cr, int w, int h) { paintStoreLink(cr, w, h, App::Zorvel10, Store::Amazon); }},
        {"ImgBtnLinkAppZorvel20_Amazon", STORE_LINK, [](cairo_t* cr, int w, int h) { paintStoreLink(cr, w, h, App::Zorvel20, Store::Amazon); }},
        {"ImgBtnLinkAppZorvel100_Amazon", STORE_LINK, [](cairo_t* cr, int w, int h) { paintStoreLink(cr, w, h, App::Zorvel100, Store::Amazon); }},
        {"ImgBtnBadgeAppZorvel100_Amazon", STORE_BADGE, [](cairo_t* cr, int w, int h) { paintStoreBadge(cr, w, h, App::Zorvel100, Store::Amazon); }},
        {"ImgBtnBadgeAppZorvel100_Google", STORE_BADGE, [](cairo_t* cr, int w, int h) { paintStoreBadge(cr, w, h, App::Zorvel100, Store::Google); }},
        {"ImgBtnBadgePondrel_Amazon", STORE_BADGE, [](cairo_t* cr, int w, int h) { paintStoreBadge(cr, w, h, App::Pondrel, Store::Amazon); }},
        {"ImgBtnBadgePondrel_Google", STORE_BADGE, [](cairo_t* cr, int w, int h) { paintStoreBadge(cr, w, h, App::Pondrel, Store::Google); }},
        {"ImgReportBg", BACKGROUND, [](cairo_t* cr, int w, int h) { paintReportBackground(cr, w, h); }},
        {"ImgFrame", REPORT_FRAME, [](cairo_t* cr, int w, int h) { paintReportFrame(cr, w, h); }},
        {"ImgReportHeader", REPORT_HEADER, [](cairo_t* cr, int w, int h) { paintReportHeader(cr, w, h); }},
        {"ImgBtnScrollUp", SCROLL_BUTTON, [](cairo_t* cr, int w, int h) { paintScrollButton(cr, w, h, true, Look::Normal); }},
        {"ImgBtnScrollUpH", SCROLL_BUTTON, [](cairo_t* cr, int w, int h) { paintScrollButton(cr, w, h, true, Look::Pressed); }},
        {"ImgBtnScrollDown", SCROLL_BUTTON, [](cairo_t* cr, int w, int h) { paintScrollButton(cr, w, h, false, Look::Normal); }},
        {"ImgBtnScrollDownH", SCROLL_BUTTON, [](cairo_t* cr, int w, int h) { paintScrollButton(cr, w, h, false, Look::Pressed); }},
        {"ImgTaskBg", BACKGROUND, [](cairo_t* cr, int w, int h) { paintTaskBackground(cr, w, h); }},
        {"ImgProgressRed", PROGRESS_MARKER, [](cairo_t* cr, int w, int h) { paintProgressMarker(cr, w, h, 2); }},
        {"ImgProgressGreen", PROGRESS_MARKER, [](cairo_t* cr, int w, int h) { paintProgressMarker(cr, w, h, 1); }},
        {"ImgProgressGrey", PROGRESS_MARKER, [](cairo_t* cr, int w, int h) { paintProgressMarker(cr, w, h, 0); }},
        {"ImgPlus", SIGN_GLYPH, [](cairo_t* cr, int w, int h) { paintSignGlyph(cr, w, h, 0); }},
        {"ImgMinus", SIGN_GLYPH, [](cairo_t* cr, int w, int h) { paintSignGlyph(cr, w, h, 1); }},
        {"ImgMultiply", SIGN_GLYPH, [](cairo_t* cr, int w, int h) { paintSignGlyph(cr, w, h, 4); }},
        {"ImgDivide", SIGN_GLYPH, [](cairo_t* cr, int w, int h) { paintSignGlyph(cr, w, h, 5); }},
        {"ImgMultiplyEN", SIGN_GLYPH, [](cairo_t* cr, int w, int h) { paintSignGlyph(cr, w, h, 2); }},
        {"ImgDivideEN", SIGN_GLYPH, [](cairo_t* cr, int w, int h) { paintSignGlyph(cr, w, h, 3); }},
        {"ImgEquals", SIGN_GLYPH, [](cairo_t* cr, int w, int h) { paintSignGlyph(cr, w, h, 6); }},
        {"ImgQuestion", DIGIT_GLYPH, [](cairo_t* cr, int w, int h) { paintDigitGlyph(cr, w, h, '?'); }},
        {"ImgBoardBlank", BACKGROUND, [](cairo_t* cr, int w, int h) { paintBoardBlank(cr, w, h); }},
        {"Img0", DIGIT_GLYPH, [](cairo_t* cr, int w, int h) { paintDigitGlyph(cr, w, h, '0'); }},
        {"Img1", DIGIT_GLYPH, [](cairo_t* cr, int w, int h) { paintDigitGlyph(cr, w, h, '1'); }},
        {"Img2", DIGIT_GLYPH, [](cairo_t* cr, int w, int h) { paintDigitGlyph(cr, w, h, '2'); }},
        {"Img3", DIGIT_GLYPH, [](cairo_t* cr, int w, int h) { paintDigitGlyph(cr, w, h, '3'); }},
        {"Img4", DIGIT_GLYPH, [](cairo_t* cr, int w, int h) { paintDigitGlyph(cr, w, h, '4'); }},
        {"Img5", DIGIT_GLYPH, [](cairo_t* cr, int w, int h) { paintDigitGlyph(cr, w, h, '5'); }},
        {"Img6", DIGIT_GLYPH, [](cairo_t* cr, int w, int h) { paintDigitGlyph(cr, w, h, '6'); }},
        {"Img7", DIGIT_GLYPH, [](cairo_t* cr, int w, int h) { paintDigitGlyph(cr, w, h, '7'); }},
        {"Img8", DIGIT_GLYPH, [](cairo_t* cr, int w, int h) { paintDigitGlyph(cr, w, h, '8'); }},
        {"Img9", DIGIT_GLYPH, [](cairo_t* cr, int w, int h) { paintDigitGlyph(cr, w, h, '9'); }},
        {"ImgBtnRecognize", ACTION_BUTTON, [](cairo_t* cr, int w, int h) { paintCornerButton(cr, w, h, Action::Recognize, Corner::BottomLeft, Look::Normal); }},
        {"ImgBtnRecognizeH", ACTION_BUTTON, [](cairo_t* cr, int w, int h) { paintCornerButton(cr, w, h, Action::Recognize, Corner::BottomLeft, Look::Pressed); }},
        {"ImgBtnRecognizeDisabled", ACTION_BUTTON, [](cairo_t* cr, int w, int h) { paintCornerButton(cr, w, h, Action::Recognize, Corner::BottomLeft, Look::Disabled); }},
        {"ImgBtnClear", ACTION_BUTTON, [](cairo_t* cr, int w, int h) { paintCornerButton(cr, w, h, Action::Clear, Corner::BottomRight, Look::Normal); }},
        {"ImgBtnClearH", ACTION_BUTTON, [](cairo_t* cr, int w, int h) { paintCornerButton(cr, w, h, Action::Clear, Corner::BottomRight, Look::Pressed); }},
        {"ImgBtnClearDisabled", ACTION_BUTTON, [](cairo_t* cr, int w, int h) { paintCornerButton(cr, w, h, Action::Clear, Corner::BottomRight, Look::Disabled); }},
        {"ImgBtnAccept", ACTION_BUTTON, [](cairo_t* cr, int w, int h) { paintCornerButton(cr, w, h, Action::Accept, Corner::BottomLeft, Look::Normal); }},
        {"ImgBtnAcceptH", ACTION_BUTTON, [](cairo_t* cr, int w, int h) { paintCornerButton(cr, w, h, Action::Accept, Corner::BottomLeft, Look::Pressed); }},
        {"ImgBtnAcceptDisabled", ACTION_BUTTON, [](cairo_t* cr, int w, int h) { paintCornerButton(cr, w, h, Action::Accept, Corner::BottomLeft, Look::Disabled); }},
        {"ImgBtnRecognize2", ACTION_BUTTON, [](cairo_t* cr, int w, int h) { paintCornerButton(cr, w, h, Action::Recognize, Corner::BottomRight, Look::Normal); }},
        {"ImgBtnRecognizeH2", ACTION_BUTTON, [](cairo_t* cr, int w, int h) { paintCornerButton(cr, w, h, Action::Recognize, Corner::BottomRight, Look::Pressed); }},
        {"ImgBtnRecognizeDisabled2", ACTION_BUTTON, [](cairo_t* cr, int w, int h) { paintCornerButton(cr, w, h, Action::Recognize, Corner::BottomRight, Look::Disabled); }},
        {"ImgBtnClear2", ACTION_BUTTON, [](cairo_t* cr, int w, int h) { paintCornerButton(cr, w, h, Action::Clear, Corner::BottomLeft, Look::Normal); }},
        {"ImgBtnClearH2", ACTION_BUTTON, [](cairo_t* cr, int w, int h) { paintCornerButton(cr, w, h, Action::Clear, Corner::BottomLeft, Look::Pressed); }},
        {"ImgBtnClearDisabled2", ACTION_BUTTON, [](cairo_t* cr, int w, int h) { paintCornerButton(cr, w, h, Action::Clear, Corner::BottomLeft, Look::Disabled); }},
        {"ImgBtnAccept2", ACTION_BUTTON, [](cairo_t* cr, int w, int h) { paintCornerButton(cr, w, h, Action::Accept, Corner::BottomRight, Look::Normal); }},
        {"ImgBtnAcceptH2", ACTION_BUTTON, [](cairo_t* cr, int w, int h) { paintCornerButton(cr, w, h, Action::Accept, Corner::BottomRight, Look::Pressed); }},
        {"ImgBtnAcceptDisabled2", ACTION_BUTTON, [](cairo_t* cr, int w, int h) { paintCornerButton(cr, w, h, Action::Accept, Corner::BottomRight, Look::Disabled); }},
    };
    return table;
}

} // namespace

const std::vector<PictureSpec>& pictureTable()
{
    static const std::vector<PictureSpec> specs = pictureSpecs(entries());
    return specs;
}

platform::PicturePtr picture(const std::string& name)
{
    // Pictures are made on first request; each paints itself on first use of its pixels.
    static SharedPictures pictures(pictureTable());
    return pictures.get(name);
}

} // namespace art
