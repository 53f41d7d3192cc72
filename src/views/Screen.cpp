#include "views/Screen.h"

#include "PondrelFree.h"
#include "platform/Platform.h"
#include "utils/AssetFactory.h"

using platform::EventType;
using platform::PushButton;
using platform::PushButtonPtr;

Screen::Screen() : mFadeInTimer(TICK_MS, FADE_IN_TICKS) {}

Screen::Screen(PondrelFree& app) : mApp(&app), mFadeInTimer(TICK_MS, FADE_IN_TICKS)
{
    mFadeInTimer.listen(EventType::Timer, this, &Screen::fadeIn);
    visible = false;
}

Screen::~Screen()
{
    // The key listener lives on the platform, which may outlive the screen.
    if (platform::Platform::exists())
        unlistenBackKey();
}

double Screen::leftEdge() const
{
    return -mApp->mXOffset / mApp->mScale;
}

double Screen::topEdge() const
{
    return -mApp->mYOffset / mApp->mScale;
}

double Screen::rightEdge() const
{
    return PondrelFree::GAME_WIDTH + mApp->mXOffset / mApp->mScale;
}

double Screen::bottomEdge() const
{
    return PondrelFree::GAME_HEIGHT + mApp->mYOffset / mApp->mScale;
}

void Screen::anchorTopLeft(platform::DisplayObject& control) const
{
    control.x = leftEdge() - OVERHANG_LEFT_TOP;
    control.y = topEdge() - OVERHANG_LEFT_TOP;
}

platform::BitmapPtr Screen::makeBackground(const char* name, bool smoothing)
{
    platform::BitmapPtr background = AssetFactory::create(name, smoothing);
    background->x = -100;
    background->y = -100;
    return background;
}

PushButtonPtr Screen::makeButton(const char* normal, const char* pressed)
{
    return makeButton(AssetFactory::create(normal, true), AssetFactory::create(pressed, true));
}

PushButtonPtr Screen::makeButton(const platform::BitmapPtr& normal, const platform::BitmapPtr& pressed)
{
    return std::make_shared<PushButton>(normal, normal, pressed, pressed);
}

PushButtonPtr Screen::makeButtonNormalHitArea(const platform::BitmapPtr& normal, const platform::BitmapPtr& pressed)
{
    return std::make_shared<PushButton>(normal, normal, pressed, normal);
}

PushButtonPtr Screen::makeSingleImageButton(const char* image)
{
    platform::BitmapPtr look = AssetFactory::create(image, true);
    return std::make_shared<PushButton>(look, look, look, look);
}

void Screen::openStorePage(const char* storeId)
{
    platform::Platform::current().openURL(std::string(STORE_LINK_PREFIX) + storeId);
}

void Screen::startFadeIn()
{
    alpha = 0;
    mFadeInAlpha = 0;
    visible = true;
    mFadeInTimer.reset();
    mFadeInTimer.start();
}

void Screen::stopFadeIn()
{
    mFadeInTimer.stop();
}

void Screen::fadeIn()
{
    mFadeInAlpha += 1;
    alpha = mFadeInAlpha / FADE_IN_TICKS;
    if (mFadeInAlpha == FADE_IN_TICKS)
        onFadeInEnd();
}

void Screen::listenBackKey()
{
    platform::Platform::current().listen(EventType::KeyDown, this, &Screen::onKeyPress);
}

void Screen::unlistenBackKey()
{
    platform::Platform::current().unlisten(EventType::KeyDown, this, &Screen::onKeyPress);
}

void Screen::onKeyPress(platform::KeyEvent& e)
{
    if (e.keyCode != platform::KeyEvent::BACK_KEY)
        return;
    e.preventDefault();
    e.stopImmediatePropagation();
    if (mFadeInTimer.running())
        return;
    onBackButtonClick();
}
