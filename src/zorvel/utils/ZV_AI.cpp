/*
 * Runs the three carts of an attack through waves whose size, speed and defence depend on the
 * stars earned. The row is chosen with setAIParams, prepare copies its minimums into the current
 * values, startAttack sends the carts in, and runChecks then works through the hit flags until the
 * run ends; that order matters because each step reads what the one before stored. Every hit
 * passes through targetHit, which adapts the difficulty first and then reuses the same cart, so
 * three carts serve a wave of 18 or more. The result leaves through the mGameOver callback.
 */
#include "zorvel/utils/ZV_AI.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "platform/Platform.h"
#include "zorvel/ZV_GameHost.h"
#include "zorvel/utils/ZV_GameEngine.h"
#include "zorvel/utils/ZV_SoundManager.h"
#include "zorvel/utils/physics/ZV_ExplosionBase.h"
#include "zorvel/utils/physics/ZV_ExplosionCart.h"
#include "zorvel/utils/physics/ZV_Physx.h"

namespace {

// A number as the traces show it: the shortest text that reads back as the same value.
std::string numberText(double value)
{
    // The shortest form of a double takes at most 24 characters, so 32 always suffice. to_chars
    // writes no terminating zero, hence the string is built from the end pointer.
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

} // namespace

const ZV_AI::AttackRow& ZV_AI::attackRow(int stars)
{
    if (stars == 0 || stars == 1) return ATTACK_ROWS[static_cast<size_t>(stars)];
    return ATTACK_ROWS[2];
}

ZV_AI::ZV_AI(ZV_GameHost& app, ZV_AICart& cart1, ZV_AICart& cart2, ZV_AICart& cart3, ZV_Physx& physx)
    : mApp(app), mPhysx(physx), mCart1(cart1), mCart2(cart2), mCart3(cart3)
{
    updateStartPositions();
}

// Bundles references, not copies: writing s.running or s.hit changes the director's own member.
// Any number other than 1 or 2 yields cart 3.
ZV_AI::CartSlot ZV_AI::slot(int cartNumber)
{
    switch (cartNumber) {
    case 1: return {mCart1, mCart1Running, mTarget1Hit, mCartParkPosition1, mPhysx.mCart1ExplosionX, mPhysx.mCart1ExplosionY};
    case 2: return {mCart2, mCart2Running, mTarget2Hit, mCartParkPosition2, mPhysx.mCart2ExplosionX, mPhysx.mCart2ExplosionY};
    default: return {mCart3, mCart3Running, mTarget3Hit, mCartParkPosition3, mPhysx.mCart3ExplosionX, mPhysx.mCart3ExplosionY};
    }
}

void ZV_AI::updateStartPositions()
{
    // The visible right edge in design units: the band beside the design space is in screen pixels.
    mCartStartPosition = ZV_GameEngine::GAME_WIDTH + mApp.displayXOffset() / mApp.displayScale() + START_MARGIN;
    mCartParkPosition1 = mCartStartPosition + PARK_OFFSET_1;
    mCartParkPosition2 = mCartStartPosition + PARK_OFFSET_2;
    mCartParkPosition3 = mCartStartPosition + PARK_OFFSET_3;
}

void ZV_AI::setAIParams()
{
    // With no mLevelStars installed the run counts as one with 0 stars and gets the first row.
    setAIParams(mLevelStars ? mLevelStars() : 0);
}

void ZV_AI::setAIParams(int stars)
{
    // Only the limits change here; the current speed and defence follow at the next prepare.
    const AttackRow& row = attackRow(stars);
    mConfigNumberOfAttackingCarts = row.numberOfAttackingCarts;
    mMinimunCartSpeed = row.minimumCartSpeed;
    mConfigCartMaxSpeed = row.maxCartSpeed;
    mMinimunCartDefence = row.minimumCartDefence;
    mConfigCartMaxDefence = row.maxCartDefence;
    mConfigAgressionLevel = row.agressionLevel;
}

void ZV_AI::prepare()
{
    parkAllCarts();
    mCartsLaunched = 0;
    mCartsDestroyed = 0;
    mTarget1Hit = mTarget2Hit = mTarget3Hit = false;
    mCurrentDefence = mMinimunCartDefence;
    mCurrentCartSpeed = mMinimunCartSpeed;
    const double d = mCartStartPosition - BASE_LINE_X;
    // The percentage is measured from the entry towards the base: with the entry at 1235, d is
    // 1000 and a level of 40 puts the target at 235 + 1000 - 400 = 835.
    mTargetCartX = BASE_LINE_X + d - mConfigAgressionLevel * d / 100;
    mAverageCartX = mTargetCartX;
}

void ZV_AI::startAttack()
{
    for (int n = 1; n <= 3; ++n) {
        CartSlot s = slot(n);
        // With a current defence of 1 the carts carry 1, 2 and 3 and enter 0, 180 and 360 units
        // behind the entry; mCurrentDefence itself stays 1.
        s.cart.setDefence(mCurrentDefence + (n - 1));
        s.cart.setXPosition(mCartStartPosition + (n - 1) * CART_SPACING);
        s.cart.setMotorSpeed(mCurrentCartSpeed);
        s.running = true;
        ++mCartsLaunched;
    }
}

void ZV_AI::runChecks()
{
    for (int n = 1; n <= 3; ++n) {
        CartSlot s = slot(n);
        if (!s.hit) continue;
        s.hit = false;
        targetHit(n);
        ++mCartsDestroyed;
        // Where the contact handler saw the target, not where the cart has gone since.
        mPhysx.addChild(std::make_shared<ZV_ExplosionCart>(mPhysx, s.explosionX, s.explosionY));
    }
    // Tested before the base line, so a frame that brings both the last hit and a cart at the base
    // counts as won. The count stays at its limit until prepare, so another runChecks before that
    // would report the win again.
    if (mCartsDestroyed >= mConfigNumberOfAttackingCarts) {
        gameOverWon();
        return;
    }
    for (int n = 1; n <= 3; ++n) {
        // Losing parks all carts far right of the line, which keeps the remaining passes of this
        // loop from reporting the loss twice.
        if (slot(n).cart.getXPosition() < BASE_LINE_X) gameOverLost();
    }
}

void ZV_AI::stopAI()
{
    for (int n = 1; n <= 3; ++n) {
        CartSlot s = slot(n);
        s.cart.setMotorSpeed(0);
        s.running = false;
        // A hit flagged but not yet handled is dropped, so it can't count in a later runChecks.
        s.hit = false;
    }
}

void ZV_AI::cart1TargetHit() { targetHit(1); }
void ZV_AI::cart2TargetHit() { targetHit(2); }
void ZV_AI::cart3TargetHit() { targetHit(3); }

void ZV_AI::targetHit(int cartNumber)
{
    CartSlot s = slot(cartNumber);
    s.cart.resetWheelAngle();
    // Must come before the cart is moved, since it needs the x where the cart was hit, and before
    // the relaunch, which uses the adapted values.
    updateParams(s.cart.getXPosition());
    // In a wave of 18, three carts are launched at the start and hits 1 to 15 each launch another;
    // hits 16 to 18 only park their carts.
    if (mCartsLaunched < mConfigNumberOfAttackingCarts) {
        s.cart.setXPosition(getNextAvaibleStartPosition(cartNumber));
        s.cart.setDefence(mCurrentDefence);
        s.cart.setMotorSpeed(mCurrentCartSpeed);
        ++mCartsLaunched;
        platform::trace("Defence " + std::to_string(mCurrentDefence));
        platform::trace("Speed " + numberText(mCurrentCartSpeed));
    } else {
        park(cartNumber);
    }
}

double ZV_AI::getNextAvaibleStartPosition(int cartNumber)
{
    double x = mCartStartPosition;
    for (int n = 1; n <= 3; ++n) {
        if (n == cartNumber) continue;
        CartSlot s = slot(n);
        // Parked carts are skipped, as their places 1100 or more units beyond the entry would push
        // the newcomer far out. With the entry at 1235 and running carts at 900 and 1400, the
        // result is 1400 + 180 = 1580.
        if (s.running) x = std::max(x, s.cart.getXPosition() + CART_SPACING);
    }
    return x;
}

void ZV_AI::updateParams(double x)
{
    // The newest hit weighs one half and older ones fade by halves: an average of 835 and a hit at
    // 435 give 635, which is left of a target of 835 and eases the game.
    mAverageCartX = (mAverageCartX + x) / 2;
    const int coin = static_cast<int>(2 * platform::random());
    if (mAverageCartX < mTargetCartX) {
        // Hit nearer the base than wanted: ease the game.
        if (coin == 0) {
            // The coin picks which value is tried first; the other steps in when that one is at
            // its limit, and with both there nothing changes.
            if (!decreaseSpeed()) decreaseDefence();
        } else {
            if (!decreaseDefence()) decreaseSpeed();
        }
    } else {
        if (coin == 0) {
            if (!increaseSpeed()) increaseDefence();
        } else {
            if (!increaseDefence()) increaseSpeed();
        }
    }
}

bool ZV_AI::decreaseSpeed()
{
    // Speeds are negative, so slowing down means adding.
    if (mCurrentCartSpeed < mMinimunCartSpeed - 0.4) {
        mCurrentCartSpeed += 0.8;
        return true;
    }
    return false;
}

bool ZV_AI::increaseSpeed()
{
    // From -1.5 with a limit of -5, seven steps of 0.5 reach -5 and the eighth is refused.
    if (mCurrentCartSpeed > mConfigCartMaxSpeed) {
        mCurrentCartSpeed -= 0.5;
        return true;
    }
    return false;
}

bool ZV_AI::decreaseDefence()
{
    if (mCurrentDefence > mMinimunCartDefence) {
        --mCurrentDefence;
        return true;
    }
    return false;
}

bool ZV_AI::increaseDefence()
{
    if (mCurrentDefence < mConfigCartMaxDefence) {
        ++mCurrentDefence;
        return true;
    }
    return false;
}

void ZV_AI::gameOverLost()
{
    mPhysx.addChild(std::make_shared<ZV_ExplosionBase>(mPhysx, BASE_EXPLOSION_X, BASE_EXPLOSION_Y));
    mPhysx.mGameEngine.mZVSoundManager->playExplosion();
    parkAllCarts();
    if (mGameOver)
        mGameOver(false);
}

void ZV_AI::gameOverWon()
{
    parkAllCarts();
    if (mGameOver)
        mGameOver(true);
}

void ZV_AI::park(int cartNumber)
{
    // The three places lie 550 units apart, so parked carts, 110 wide, don't overlap.
    CartSlot s = slot(cartNumber);
    s.cart.setXPosition(s.parkPosition);
    s.cart.setMotorSpeed(0);
    s.running = false;
}

void ZV_AI::parkCart1() { park(1); }
void ZV_AI::parkCart2() { park(2); }
void ZV_AI::parkCart3() { park(3); }

void ZV_AI::parkAllCarts()
{
    for (int n = 1; n <= 3; ++n) {
        slot(n).cart.resetWheelAngle();
        park(n);
    }
}
