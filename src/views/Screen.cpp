/*
 * Fades a screen in over timer ticks, takes the back key for it, and turns the fitting's pixel
 * offsets into edges in design units. startFadeIn attaches the key and restarts the timer; each
 * tick runs fadeIn, and the last one hands over to onFadeInEnd.
 */
#include "views/Screen.h"

#include "platform/Platform.h"
#include "views/ScreenHost.h"

using platform::EventType;

Screen::Screen(ScreenHost& app) : mApp(&app), mFadeInTimer(TICK_MS, FADE_IN_TICKS)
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
    // Offsets are in screen pixels: 100 at scale 2 puts the left edge at -50 and the right edge at
    // GAME_WIDTH + 50.
    return -mApp->mXOffset / mApp->mScale;
}

double Screen::topEdge() const
{
    return -mApp->mYOffset / mApp->mScale;
}

double Screen::rightEdge() const
{
    return ScreenHost::GAME_WIDTH + mApp->mXOffset / mApp->mScale;
}

double Screen::bottomEdge() const
{
    return ScreenHost::GAME_HEIGHT + mApp->mYOffset / mApp->mScale;
}

void Screen::anchorTopLeft(platform::DisplayObject& control) const
{
    control.x = leftEdge() - OVERHANG_LEFT_TOP;
    control.y = topEdge() - OVERHANG_LEFT_TOP;
}

void Screen::startFadeIn()
{
    alpha = 0;
    mFadeInAlpha = 0;
    visible = true;
    // The back key is the screen's from the moment it is shown, never the platform's quit.
    listenBackKey();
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
    // mFadeInAlpha is a double, so four ticks give 0.25, 0.5, 0.75 and 1 where integers would give
    // zeros.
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
    // Consumed before the timer check, so a press dropped during the fade-in does not reach later
    // listeners either.
    e.preventDefault();
    e.stopImmediatePropagation();
    if (mFadeInTimer.running())
        return;
    onBackButtonClick();
}
