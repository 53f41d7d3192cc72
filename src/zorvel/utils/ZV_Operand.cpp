#include "zorvel/utils/ZV_Operand.h"

#include "utils/RecognitionResult.h"
#include "zorvel/utils/ZV_AssetFactory.h"
#include "zorvel/utils/ZV_GameEngine.h"

namespace {

// The picture of a glyph code, or null for a code that has none (16 to 19, 30 and up, negatives).
const char* glyphName(int code, int notation)
{
    static constexpr const char* DIGITS[] = {ZV_AssetFactory::Img0, ZV_AssetFactory::Img1, ZV_AssetFactory::Img2,
                                             ZV_AssetFactory::Img3, ZV_AssetFactory::Img4, ZV_AssetFactory::Img5,
                                             ZV_AssetFactory::Img6, ZV_AssetFactory::Img7, ZV_AssetFactory::Img8,
                                             ZV_AssetFactory::Img9};
    static constexpr const char* WRONG_DIGITS[] = {
        ZV_AssetFactory::Img0W, ZV_AssetFactory::Img1W, ZV_AssetFactory::Img2W, ZV_AssetFactory::Img3W,
        ZV_AssetFactory::Img4W, ZV_AssetFactory::Img5W, ZV_AssetFactory::Img6W, ZV_AssetFactory::Img7W,
        ZV_AssetFactory::Img8W, ZV_AssetFactory::Img9W};
    const bool us = notation == ZV_GameEngine::LOCALIZATION_US;
    if (code >= 0 && code <= 9)
        return DIGITS[code];
    if (code >= 20 && code <= 29)
        return WRONG_DIGITS[code - 20];
    switch (code) {
    case ZV_Operand::QUESTION: return ZV_AssetFactory::ImgQuestion;
    case ZV_Operand::PLUS: return ZV_AssetFactory::ImgPlus;
    case ZV_Operand::MINUS: return ZV_AssetFactory::ImgMinus;
    case ZV_Operand::MULTIPLY: return us ? ZV_AssetFactory::ImgMultiplyEN : ZV_AssetFactory::ImgMultiply;
    case ZV_Operand::DIVIDE: return us ? ZV_AssetFactory::ImgDivideEN : ZV_AssetFactory::ImgDivide;
    case ZV_Operand::EQUALS: return ZV_AssetFactory::ImgEquals;
    default: return nullptr;
    }
}

} // namespace

ZV_Operand::ZV_Operand(ZV_GameEngine& gameEngine) : mGameEngine(gameEngine)
{
}

void ZV_Operand::setIntValue2(int value, bool isCorrect)
{
    if (value >= DIGIT_LIMIT)
        return;
    if (value < 0) {
        removeChildren();
        return;
    }
    const RecognitionResult d = splitDigits(value);
    setValue2(d[1], d[2], d[3], d[4], d[5], d[6], isCorrect);
}

void ZV_Operand::setValue2(int part1, int part2, int part3, int part4, int part5, int part6, bool isCorrect)
{
    removeChildren();
    const int parts[] = {part1, part2, part3, part4, part5, part6};
    bool first = true;
    for (int code : parts) {
        if (!first && code == -1)
            continue;
        first = false;
        // Only a digit has a wrong-answer form (code + 20); any other code but the question mark
        // then has no picture, and a negative one cannot turn into a digit.
        if (!isCorrect && code != QUESTION)
            code = code >= 0 && code <= 9 ? code + 20 : -1;
        // Each glyph stands at the width of those before it: edge to edge, no gap for a skipped part.
        double x = 0;
        for (const platform::DisplayObjectPtr& glyph : children())
            x += glyph->width();
        addBitmap(code, x, 0);
    }
}

void ZV_Operand::clear()
{
    removeChildren();
}

void ZV_Operand::addBitmap(int value, double x, double y)
{
    // The notation is read now, so a glyph keeps the notation it was drawn in.
    const char* name = glyphName(value, mGameEngine.mMathLocalization);
    if (!name)
        return;
    platform::BitmapPtr glyph = ZV_AssetFactory::create(name, true);
    glyph->x = x;
    glyph->y = y;
    addChild(glyph);
}
