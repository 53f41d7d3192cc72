#include "zorvel/utils/physics/ZV_Physx.h"

#include <string>

#include "platform/Platform.h"
#include "zorvel/ZV_GameHost.h"
#include "zorvel/utils/ZV_AssetFactory.h"
#include "zorvel/utils/ZV_GameEngine.h"
#include "zorvel/utils/ZV_SoundManager.h"
#include "zorvel/utils/physics/ZV_PhysxWorld.h"

using platform::EventType;

ZV_Physx::ZV_Physx(ZV_GameHost& app, ZV_GameEngine& gameEngine) : mGameEngine(gameEngine), mApp(app)
{
    createWorld();

    mFloor = std::make_unique<ZV_PhysxFloor>(*mWorld, mApp, *this);
    mFloor->create();

    // The carts stand on the floor until the first game parks and sends them in.
    const double cartY = ZV_GameEngine::GAME_HEIGHT - mFloorHeight - 7;
    mCart1 = std::make_unique<ZV_PhysxCart>(*mWorld, mApp, *this);
    mCart2 = std::make_unique<ZV_PhysxCart>(*mWorld, mApp, *this);
    mCart3 = std::make_unique<ZV_PhysxCart>(*mWorld, mApp, *this);
    mCart1->create(OBJECT_ID_CART1, 400, cartY, ZV_Sling::OBJECT_ID_TARGET_1);
    mCart2->create(OBJECT_ID_CART2, 550, cartY, ZV_Sling::OBJECT_ID_TARGET_2);
    mCart3->create(OBJECT_ID_CART3, 700, cartY, ZV_Sling::OBJECT_ID_TARGET_3);

    mAI = std::make_unique<ZV_AI>(mApp, *mCart1, *mCart2, *mCart3, *this);
    mAI->mGameOver = [this](bool won) { (won ? mGameOverWon : mGameOverLost) = true; };

    // The loaded bird and the dots lie between the sling's back and front images.
    mSlingBack = ZV_AssetFactory::create(ZV_AssetFactory::ImgSling, true);
    mSlingBack->x = 122;
    mSlingBack->y = 632;
    addChild(mSlingBack);
    mSling = std::make_unique<ZV_Sling>(*mWorld, mApp, *this, *mAI);
    mSlingFront = ZV_AssetFactory::create(ZV_AssetFactory::ImgSlingFront, true);
    mSlingFront->x = 122;
    mSlingFront->y = 636;
    // The front strap lies over the loaded bird, which must still take the press.
    mSlingFront->pointerTransparent = true;
    addChild(mSlingFront);

    mWorld->SetContactListener(mSling.get());

    // Centred above the sling, its lower edge 30 units above the sling's centre.
    platform::BitmapPtr splitImage = ZV_AssetFactory::create(ZV_AssetFactory::ImgBtn_SplitBird);
    const double w = splitImage->pixelWidth();
    const double h = splitImage->pixelHeight();
    mSplitBirdButton = std::make_shared<ZV_BitmapSprite>(std::move(splitImage), false);
    mSplitBirdButton->x = mSling->mSlingX - w / 2;
    mSplitBirdButton->y = mSling->mSlingY - h - 30;
    mSplitBirdButton->visible = false;
    addChild(mSplitBirdButton);
    mSplitBirdButton->listen(EventType::PointerDown, this, &ZV_Physx::onSplitBirdButtonClick);
}

ZV_Physx::~ZV_Physx()
{
    if (platform::Platform::exists())
        platform::app().unlisten(EventType::EnterFrame, this, &ZV_Physx::updateWorld);
    mWorld->SetContactListener(nullptr);
}

void ZV_Physx::createWorld()
{
    mWorld = std::make_unique<b2World>(b2Vec2(0, 9.81f));
    mWorld->SetAllowSleeping(true);
}

void ZV_Physx::startPhysics()
{
    mGameOverLost = false;
    mGameOverWon = false;
    mAI->setAIParams();
    mAI->prepare();
    mAI->startAttack();
    showSling();
    platform::app().listen(EventType::EnterFrame, this, &ZV_Physx::updateWorld);
}

void ZV_Physx::stopPhysics()
{
    platform::app().unlisten(EventType::EnterFrame, this, &ZV_Physx::updateWorld);
    mSling->deactivateSling();
    mAI->stopAI();
    mSling->reset();
    mGameOverLost = false;
    mGameOverWon = false;
}

void ZV_Physx::showSling()
{
    mSlingBack->visible = true;
    mSlingFront->visible = true;
}

void ZV_Physx::hideSling()
{
    mSlingBack->visible = false;
    mSlingFront->visible = false;
}

void ZV_Physx::showSplitBirdButton()
{
    mSplitBirdButton->visible = true;
}

void ZV_Physx::hideSplitBirdButton()
{
    mSplitBirdButton->visible = false;
}

void ZV_Physx::syncImage(b2Body* body) const
{
    BodyUserData* data = BodyUserData::of(body);
    if (!data || !data->image)
        return;
    const b2Vec2 p = body->GetPosition();
    data->image->x = p.x * mWorldScale;
    data->image->y = p.y * mWorldScale;
    data->image->rotation = body->GetAngle() * mRadToDeg;
}

void ZV_Physx::removeHitBirds()
{
    if (mSling->mBirdsToRemove.empty())
        return;
    for (unsigned slot : mSling->mBirdsToRemove) {
        // A bird queued twice in one step, or one gone meanwhile, leaves an empty slot.
        if (slot >= mSling->mBirds.size() || !mSling->mBirds[slot])
            continue;
        b2Body* body = mSling->mBirds[slot];
        const unsigned birdIndex = mSling->birdData(slot)->birdIndex;
        if (!zv_physx::destroyBody(*mWorld, body))
            continue;
        mSling->releaseBird(birdIndex);
        if (birdIndex == mSling->mLastFiredBirdIndex)
            hideSplitBirdButton();
        platform::trace("Bird removed " + std::to_string(slot));
    }
    mSling->mBirdsToRemove.clear();
}

void ZV_Physx::updateWorld(platform::Event&)
{
    // 1. The birds that hit something in the last step leave before the next one.
    removeHitBirds();

    // 2. One fixed step; the sling's contact handler runs inside it.
    mWorld->Step(static_cast<float>(mTimeStep), 8, 3);

    // 3. Forces do not carry over into the next step.
    mWorld->ClearForces();

    // 4. Every image to its body.
    for (b2Body* body = mWorld->GetBodyList(); body; body = body->GetNext())
        syncImage(body);

    // 5. A run the director ended in the last frame ends now; otherwise the director handles this
    // step's hits and tests for the end of the game. Ending the run detaches this handler.
    if (mGameOverLost) {
        mGameOverLost = false;
        hideSling();
        if (mRunEnded)
            mRunEnded(false);
    } else if (mGameOverWon) {
        mGameOverWon = false;
        if (mRunEnded)
            mRunEnded(true);
    } else {
        mAI->runChecks();
    }
}

void ZV_Physx::onSplitBirdButtonClick(platform::PointerEvent&)
{
    mGameEngine.mZVSoundManager->playSplit();
    mSling->cloneLastFiredBird();
    hideSplitBirdButton();
    mSling->mBirdsLaunchedSinceSplit = 0;
}
