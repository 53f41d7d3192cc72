#include "utils/Operand.h"

#include "utils/AssetFactory.h"
#include "utils/TrainerHost.h"

Operand::Operand(TrainerHost& app) : mApp(app), mMiniBoard(std::make_shared<platform::Shape>())
{
}

void Operand::setIntValue(int value)
{
    if (value >= DIGIT_LIMIT) {
        return;
    }
    // A negative value has no digits: no glyph stands for a minus in front of a number, so the
    // element shows nothing rather than a wrong number.
    const RecognitionResult digits = splitDigits(value);
    removeChildren();
    for (size_t slot = 1; slot < digits.size(); ++slot) {
        if (digits[slot] != NO_DIGIT) {
            addGlyph(digits[slot]);
        }
    }
}

void Operand::setValue(int part1, int part2, int part3, int part4, int part5, int part6)
{
    removeChildren();
    addGlyph(part1);
    for (int part : {part2, part3, part4, part5, part6}) {
        if (part != NONE) {
            addGlyph(part);
        }
    }
}

void Operand::clear()
{
    mMiniBoard->clear();
    removeChildren();
}

void Operand::cross()
{
    const platform::Rect b = localBounds();
    const double w = b.w;
    const double h = b.h;
    mMiniBoard->lineStyle(19, 0xFF0000, 1);
    mMiniBoard->moveTo(-40, h + 10);
    mMiniBoard->lineTo(w + 40, -10);
    mMiniBoard->alpha = 0.8;
    addChild(mMiniBoard);
}

void Operand::addGlyph(int code)
{
    // The notation is read each time a glyph is made, so an element keeps the notation that held
    // when it was set.
    const bool us = mApp.mMathLocalization == 1;
    const char* name = nullptr;
    switch (code) {
    case 0: name = AssetFactory::Img0; break;
    case 1: name = AssetFactory::Img1; break;
    case 2: name = AssetFactory::Img2; break;
    case 3: name = AssetFactory::Img3; break;
    case 4: name = AssetFactory::Img4; break;
    case 5: name = AssetFactory::Img5; break;
    case 6: name = AssetFactory::Img6; break;
    case 7: name = AssetFactory::Img7; break;
    case 8: name = AssetFactory::Img8; break;
    case 9: name = AssetFactory::Img9; break;
    case QUESTION: name = AssetFactory::ImgQuestion; break;
    case PLUS: name = AssetFactory::ImgPlus; break;
    case MINUS: name = AssetFactory::ImgMinus; break;
    case MULTIPLY: name = us ? AssetFactory::ImgMultiplyEN : AssetFactory::ImgMultiply; break;
    case DIVIDE: name = us ? AssetFactory::ImgDivideEN : AssetFactory::ImgDivide; break;
    case EQUALS: name = AssetFactory::ImgEquals; break;
    default: return;  // no picture for this code
    }
    // Each glyph stands right after the ones before it, at y 0.
    double x = 0;
    for (const platform::DisplayObjectPtr& child : children()) {
        if (child != mMiniBoard) {
            x += child->width();
        }
    }
    platform::BitmapPtr glyph = AssetFactory::create(name, true);
    glyph->x = x;
    glyph->y = 0;
    addChild(glyph);
}
