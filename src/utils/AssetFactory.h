/*
 * Maps compile-time names to pictures and sounds. A caller passes one of the constants to create()
 * or sound(), and the text it holds is the key for the lookup. Using the constant turns a misspelt
 * name into a compile error, whereas a misspelt literal would only show up as a null result at run
 * time. The suffixes follow patterns that are not complete, so a name put together from parts has
 * to be checked against the list. The class holds no state of its own.
 */
#pragma once
// The trainer's catalogue of pictures and sounds: one name per packed picture or sound, and the two
// operations that make objects from a name. Every call of create() makes a new image object; objects
// made from one name share the picture, painted once on first use.
#include "platform/Bitmap.h"
#include "platform/Sound.h"

class AssetFactory {
public:
    // The class is only a scope for static members, so making an object of it is refused at
    // compile time.
    AssetFactory() = delete;

    // A new image object of the named picture (null for a name not in the catalogue); smoothing
    // filters it when scaled: the screens turn it off for progress markers, backgrounds and scenery.
    static platform::BitmapPtr create(const char* name, bool smoothing = true);
    // The named sound, synthesized once and shared (null for a name not in the catalogue).
    static platform::SoundDataPtr sound(const char* name);

    // Sounds.
    static constexpr const char* SndBg = "SndBg";
    // Sound and picture names are both plain const char*, so the compiler cannot catch a sound
    // name passed to create() or a picture name passed to sound().
    static constexpr const char* SndStar = "SndStar";
    static constexpr const char* SndTrash = "SndTrash";

    // Pictures.
    static constexpr const char* ImgBg = "ImgBg";
    // The text of each constant repeats its identifier. Renaming one side alone would leave the
    // constant and the catalogue key out of step, so both change together with the catalogue.
    static constexpr const char* ImgCloud1 = "ImgCloud1";
    static constexpr const char* ImgCloud2 = "ImgCloud2";
    // The third and fourth cloud names carry Small and have no plain form, so a loop that appends
    // 1 to 4 to ImgCloud would find only the first two.
    static constexpr const char* ImgCloud3Small = "ImgCloud3Small";
    static constexpr const char* ImgCloud4Small = "ImgCloud4Small";
    static constexpr const char* ImgSun = "ImgSun";
    // The leaf names come with the endings LT, L, R and T; there is no RT.
    static constexpr const char* ImgTreeLeavesLT = "ImgTreeLeavesLT";
    static constexpr const char* ImgTreeLeavesL = "ImgTreeLeavesL";
    static constexpr const char* ImgTreeLeavesR = "ImgTreeLeavesR";
    static constexpr const char* ImgTreeLeavesT = "ImgTreeLeavesT";
    static constexpr const char* ImgTreeTrunk = "ImgTreeTrunk";
    static constexpr const char* ImgStar = "ImgStar";
    static constexpr const char* ImgSparkle = "ImgSparkle";
    // A name ending in H is a second form of the name without it. Not every button has one, so the
    // H form must be looked up here and not assumed.
    static constexpr const char* ImgBtnInfo = "ImgBtnInfo";
    static constexpr const char* ImgBtnInfoH = "ImgBtnInfoH";
    static constexpr const char* ImgBtnPlus1 = "ImgBtnPlus1";
    static constexpr const char* ImgBtnPlus1H = "ImgBtnPlus1H";
    static constexpr const char* ImgBtnPlus2 = "ImgBtnPlus2";
    static constexpr const char* ImgBtnPlus2H = "ImgBtnPlus2H";
    // Unlike the first two of its row, this name has no H form.
    static constexpr const char* ImgBtnPlus3 = "ImgBtnPlus3";
    // In the minus row only the third name has an H form.
    static constexpr const char* ImgBtnMinus1 = "ImgBtnMinus1";
    static constexpr const char* ImgBtnMinus2 = "ImgBtnMinus2";
    static constexpr const char* ImgBtnMinus3 = "ImgBtnMinus3";
    static constexpr const char* ImgBtnMinus3H = "ImgBtnMinus3H";
    // In the multiply row only the second name has an H form, here and in the _EN set below.
    static constexpr const char* ImgBtnMultiply1 = "ImgBtnMultiply1";
    static constexpr const char* ImgBtnMultiply2 = "ImgBtnMultiply2";
    static constexpr const char* ImgBtnMultiply2H = "ImgBtnMultiply2H";
    static constexpr const char* ImgBtnMultiply3 = "ImgBtnMultiply3";
    // The _EN ending comes last, after the number and after H, as in ImgBtnMultiply2H_EN. Only the
    // multiply and divide buttons have _EN forms; a plus or minus name with _EN is not in the
    // list.
    static constexpr const char* ImgBtnMultiply1_EN = "ImgBtnMultiply1_EN";
    static constexpr const char* ImgBtnMultiply2_EN = "ImgBtnMultiply2_EN";
    static constexpr const char* ImgBtnMultiply2H_EN = "ImgBtnMultiply2H_EN";
    static constexpr const char* ImgBtnMultiply3_EN = "ImgBtnMultiply3_EN";
    // In the divide row only the third name has an H form, and the _EN set below repeats that
    // pattern.
    static constexpr const char* ImgBtnDivide1 = "ImgBtnDivide1";
    static constexpr const char* ImgBtnDivide2 = "ImgBtnDivide2";
    static constexpr const char* ImgBtnDivide3 = "ImgBtnDivide3";
    static constexpr const char* ImgBtnDivide3H = "ImgBtnDivide3H";
    static constexpr const char* ImgBtnDivide1_EN = "ImgBtnDivide1_EN";
    static constexpr const char* ImgBtnDivide2_EN = "ImgBtnDivide2_EN";
    static constexpr const char* ImgBtnDivide3_EN = "ImgBtnDivide3_EN";
    static constexpr const char* ImgBtnDivide3H_EN = "ImgBtnDivide3H_EN";
    // All four mode buttons have an H form, but only multiply and divide add the _EN pair.
    static constexpr const char* ImgBtnPlusMode = "ImgBtnPlusMode";
    static constexpr const char* ImgBtnPlusModeH = "ImgBtnPlusModeH";
    static constexpr const char* ImgBtnMinusMode = "ImgBtnMinusMode";
    static constexpr const char* ImgBtnMinusModeH = "ImgBtnMinusModeH";
    static constexpr const char* ImgBtnMultiplyMode = "ImgBtnMultiplyMode";
    static constexpr const char* ImgBtnMultiplyModeH = "ImgBtnMultiplyModeH";
    static constexpr const char* ImgBtnMultiplyMode_EN = "ImgBtnMultiplyMode_EN";
    static constexpr const char* ImgBtnMultiplyModeH_EN = "ImgBtnMultiplyModeH_EN";
    static constexpr const char* ImgBtnDivideMode = "ImgBtnDivideMode";
    static constexpr const char* ImgBtnDivideModeH = "ImgBtnDivideModeH";
    static constexpr const char* ImgBtnDivideMode_EN = "ImgBtnDivideMode_EN";
    static constexpr const char* ImgBtnDivideModeH_EN = "ImgBtnDivideModeH_EN";
    static constexpr const char* ImgInfoBg = "ImgInfoBg";
    static constexpr const char* ImgLogo = "ImgLogo";
    static constexpr const char* ImgBtnBack = "ImgBtnBack";
    static constexpr const char* ImgBtnBackH = "ImgBtnBackH";
    // Reset and report come in three forms: plain, H and Disabled. The back button above has no
    // Disabled form.
    static constexpr const char* ImgBtnReset = "ImgBtnReset";
    static constexpr const char* ImgBtnResetH = "ImgBtnResetH";
    static constexpr const char* ImgBtnResetDisabled = "ImgBtnResetDisabled";
    static constexpr const char* ImgBtnReport = "ImgBtnReport";
    static constexpr const char* ImgBtnReportH = "ImgBtnReportH";
    static constexpr const char* ImgBtnReportDisabled = "ImgBtnReportDisabled";
    // These four names have neither an H nor a Disabled form.
    static constexpr const char* ImgBtnTaskViewButtonLayout1 = "ImgBtnTaskViewButtonLayout1";
    static constexpr const char* ImgBtnTaskViewButtonLayout2 = "ImgBtnTaskViewButtonLayout2";
    static constexpr const char* ImgBtnTaskViewMathEU = "ImgBtnTaskViewMathEU";
    static constexpr const char* ImgBtnTaskViewMathUS = "ImgBtnTaskViewMathUS";
    // Every LinkApp name exists with both store endings, so exchanging one ending for the other
    // gives a valid name. The order of the groups differs between the two endings, so position in
    // the list cannot be used to pair them.
    static constexpr const char* ImgBtnLinkAppVindle_Amazon = "ImgBtnLinkAppVindle_Amazon";
    static constexpr const char* ImgBtnLinkAppKelvory_Amazon = "ImgBtnLinkAppKelvory_Amazon";
    static constexpr const char* ImgBtnLinkAppOstrap_Amazon = "ImgBtnLinkAppOstrap_Amazon";
    static constexpr const char* ImgBtnLinkAppPondrel_Amazon = "ImgBtnLinkAppPondrel_Amazon";
    static constexpr const char* ImgBtnLinkAppVindle_Google = "ImgBtnLinkAppVindle_Google";
    static constexpr const char* ImgBtnLinkAppKelvory_Google = "ImgBtnLinkAppKelvory_Google";
    static constexpr const char* ImgBtnLinkAppOstrap_Google = "ImgBtnLinkAppOstrap_Google";
    static constexpr const char* ImgBtnLinkAppPondrel_Google = "ImgBtnLinkAppPondrel_Google";
    static constexpr const char* ImgBtnLinkAppZorvel_Google = "ImgBtnLinkAppZorvel_Google";
    static constexpr const char* ImgBtnLinkAppZorvel10x10_Google = "ImgBtnLinkAppZorvel10x10_Google";
    static constexpr const char* ImgBtnLinkAppZorvel10_Google = "ImgBtnLinkAppZorvel10_Google";
    static constexpr const char* ImgBtnLinkAppZorvel20_Google = "ImgBtnLinkAppZorvel20_Google";
    static constexpr const char* ImgBtnLinkAppZorvel100_Google = "ImgBtnLinkAppZorvel100_Google";
    static constexpr const char* ImgBtnLinkAppZorvel_Amazon = "ImgBtnLinkAppZorvel_Amazon";
    static constexpr const char* ImgBtnLinkAppZorvel10x10_Amazon = "ImgBtnLinkAppZorvel10x10_Amazon";
    static constexpr const char* ImgBtnLinkAppZorvel10_Amazon = "ImgBtnLinkAppZorvel10_Amazon";
    static constexpr const char* ImgBtnLinkAppZorvel20_Amazon = "ImgBtnLinkAppZorvel20_Amazon";
    static constexpr const char* ImgBtnLinkAppZorvel100_Amazon = "ImgBtnLinkAppZorvel100_Amazon";
    // The badge names also exist with both store endings, but this pair has App in the name and
    // the next pair does not, so the two cannot be built from one prefix.
    static constexpr const char* ImgBtnBadgeAppZorvel100_Amazon = "ImgBtnBadgeAppZorvel100_Amazon";
    static constexpr const char* ImgBtnBadgeAppZorvel100_Google = "ImgBtnBadgeAppZorvel100_Google";
    static constexpr const char* ImgBtnBadgePondrel_Amazon = "ImgBtnBadgePondrel_Amazon";
    static constexpr const char* ImgBtnBadgePondrel_Google = "ImgBtnBadgePondrel_Google";
    static constexpr const char* ImgReportBg = "ImgReportBg";
    static constexpr const char* ImgFrame = "ImgFrame";
    static constexpr const char* ImgReportHeader = "ImgReportHeader";
    // The scroll buttons have H forms but no Disabled forms.
    static constexpr const char* ImgBtnScrollUp = "ImgBtnScrollUp";
    static constexpr const char* ImgBtnScrollUpH = "ImgBtnScrollUpH";
    static constexpr const char* ImgBtnScrollDown = "ImgBtnScrollDown";
    static constexpr const char* ImgBtnScrollDownH = "ImgBtnScrollDownH";
    static constexpr const char* ImgTaskBg = "ImgTaskBg";
    static constexpr const char* ImgProgressRed = "ImgProgressRed";
    static constexpr const char* ImgProgressGreen = "ImgProgressGreen";
    static constexpr const char* ImgProgressGrey = "ImgProgressGrey";
    // These are separate from the ImgBtn names: ImgPlus and ImgBtnPlus1 are different keys.
    static constexpr const char* ImgPlus = "ImgPlus";
    static constexpr const char* ImgMinus = "ImgMinus";
    static constexpr const char* ImgMultiply = "ImgMultiply";
    static constexpr const char* ImgDivide = "ImgDivide";
    // Here EN follows without an underscore, unlike the _EN of the button names, so the two sets
    // need different endings when a name is chosen by locale.
    static constexpr const char* ImgMultiplyEN = "ImgMultiplyEN";
    static constexpr const char* ImgDivideEN = "ImgDivideEN";
    static constexpr const char* ImgEquals = "ImgEquals";
    static constexpr const char* ImgQuestion = "ImgQuestion";
    static constexpr const char* ImgBoardBlank = "ImgBoardBlank";
    // The digit names run from 0 to 9 without a gap, so digit 7 has the name Img7. There is no
    // name for 10 or more; a longer number needs one picture for each digit.
    static constexpr const char* Img0 = "Img0";
    static constexpr const char* Img1 = "Img1";
    static constexpr const char* Img2 = "Img2";
    static constexpr const char* Img3 = "Img3";
    static constexpr const char* Img4 = "Img4";
    static constexpr const char* Img5 = "Img5";
    static constexpr const char* Img6 = "Img6";
    static constexpr const char* Img7 = "Img7";
    static constexpr const char* Img8 = "Img8";
    static constexpr const char* Img9 = "Img9";
    // Recognize, clear and accept each come in plain, H and Disabled forms, nine names in all, and
    // the nine below repeat them with a final 2.
    static constexpr const char* ImgBtnRecognize = "ImgBtnRecognize";
    static constexpr const char* ImgBtnRecognizeH = "ImgBtnRecognizeH";
    static constexpr const char* ImgBtnRecognizeDisabled = "ImgBtnRecognizeDisabled";
    static constexpr const char* ImgBtnClear = "ImgBtnClear";
    static constexpr const char* ImgBtnClearH = "ImgBtnClearH";
    static constexpr const char* ImgBtnClearDisabled = "ImgBtnClearDisabled";
    static constexpr const char* ImgBtnAccept = "ImgBtnAccept";
    static constexpr const char* ImgBtnAcceptH = "ImgBtnAcceptH";
    static constexpr const char* ImgBtnAcceptDisabled = "ImgBtnAcceptDisabled";
    // In this second set the 2 stands at the very end, after H or Disabled, as in
    // ImgBtnRecognizeH2. That is the reverse of ImgBtnPlus2H, where the number comes before H.
    static constexpr const char* ImgBtnRecognize2 = "ImgBtnRecognize2";
    static constexpr const char* ImgBtnRecognizeH2 = "ImgBtnRecognizeH2";
    static constexpr const char* ImgBtnRecognizeDisabled2 = "ImgBtnRecognizeDisabled2";
    static constexpr const char* ImgBtnClear2 = "ImgBtnClear2";
    static constexpr const char* ImgBtnClearH2 = "ImgBtnClearH2";
    static constexpr const char* ImgBtnClearDisabled2 = "ImgBtnClearDisabled2";
    static constexpr const char* ImgBtnAccept2 = "ImgBtnAccept2";
    static constexpr const char* ImgBtnAcceptH2 = "ImgBtnAcceptH2";
    static constexpr const char* ImgBtnAcceptDisabled2 = "ImgBtnAcceptDisabled2";
};
