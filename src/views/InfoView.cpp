/*
 * Places its controls once in the constructor, and on each visit changes which of them show and
 * take input. activate reads the engines and the app's settings, picks one of each overlapping
 * pair and starts the fade-in; when that ends, the handlers are wired from the table in
 * controls(), and deactivate unwires them from the same table. A toggle handler swaps its pair and
 * passes the new value on, while a handler that leaves calls deactivate before it activates the
 * next screen.
 */
#include "views/InfoView.h"

#include "utils/AssetFactory.h"
#include "utils/GameEngine.h"
#include "utils/SoundManager.h"
#include "views/MainView.h"
#include "views/ReportView.h"
#include "views/ScreenHost.h"
#include "zorvel/utils/ZV_GameEngine.h"

using platform::EventType;
using platform::PushButtonPtr;

InfoView::InfoView(ScreenHost& app) : Screen(app)
{
    constexpr double W = ScreenHost::GAME_WIDTH;
    constexpr double CENTRE = W / 2;

    mImgBg = makeBackground(AssetFactory::ImgInfoBg, true);
    addChild(mImgBg);

    mImgLogo = AssetFactory::create(AssetFactory::ImgLogo, true);
    mImgLogo->x = CENTRE - mImgLogo->width() / 2;
    mImgLogo->y = 20;
    addChild(mImgLogo);

    mBtnBack = makeButton(AssetFactory::ImgBtnBack, AssetFactory::ImgBtnBackH);
    addChild(mBtnBack);

    // Store links in one row; the inner two are placed by the first one's width.
    mBtnAppLink1 = makeSingleImageButton(AssetFactory::ImgBtnLinkAppZorvel100_Google);
    mBtnAppLink2 = makeSingleImageButton(AssetFactory::ImgBtnLinkAppPondrel_Google);
    mBtnAppLink3 = makeSingleImageButton(AssetFactory::ImgBtnLinkAppZorvel10x10_Google);
    mBtnAppLink4 = makeSingleImageButton(AssetFactory::ImgBtnLinkAppZorvel_Google);
    // Measured on link 1 and used for links 3 and 4 too. With a width of 200, link 3 starts at
    // CENTRE - 260 and ends 60 short of the centre line, while link 2 starts 60 past it; link 4
    // starts at W - 260 and ends 60 short of the right edge.
    const double linkW = mBtnAppLink1->width();
    mBtnAppLink1->x = 60;
    mBtnAppLink3->x = CENTRE - linkW - 60;
    mBtnAppLink2->x = CENTRE + 60;
    mBtnAppLink4->x = W - linkW - 60;
    for (const PushButtonPtr& link : {mBtnAppLink1, mBtnAppLink2, mBtnAppLink3, mBtnAppLink4}) {
        link->y = 210;
        addChild(link);
    }

    // Report button and its disabled image end 35 units left of the centre line.
    mBtnReport = makeButton(AssetFactory::ImgBtnReport, AssetFactory::ImgBtnReportH);
    mImgDisabledReportButton = AssetFactory::create(AssetFactory::ImgBtnReportDisabled, true);
    mBtnReport->x = CENTRE - 35 - mBtnReport->width();
    mBtnReport->y = 520;
    mImgDisabledReportButton->x = mBtnReport->x;
    mImgDisabledReportButton->y = mBtnReport->y;
    addChild(mBtnReport);
    addChild(mImgDisabledReportButton);

    // Each toggle's pressed image is the other setting's: the press shows where it leads.
    mBtnLayout1 = makeButton(AssetFactory::ImgBtnTaskViewButtonLayout1, AssetFactory::ImgBtnTaskViewButtonLayout2);
    mBtnLayout2 = makeButton(AssetFactory::ImgBtnTaskViewButtonLayout2, AssetFactory::ImgBtnTaskViewButtonLayout1);
    for (const PushButtonPtr& b : {mBtnLayout1, mBtnLayout2}) {
        b->x = CENTRE + 35;
        b->y = 520;
        addChild(b);
    }

    mBtnMathUS = makeButton(AssetFactory::ImgBtnTaskViewMathUS, AssetFactory::ImgBtnTaskViewMathEU);
    mBtnMathEU = makeButton(AssetFactory::ImgBtnTaskViewMathEU, AssetFactory::ImgBtnTaskViewMathUS);
    const double toggleW = mBtnLayout1->width();
    for (const PushButtonPtr& b : {mBtnMathUS, mBtnMathEU}) {
        b->x = CENTRE - toggleW - 35;
        b->y = 660;
        addChild(b);
    }

    mBtnReset = makeButton(AssetFactory::ImgBtnReset, AssetFactory::ImgBtnResetH);
    mImgDisabledResetButton = AssetFactory::create(AssetFactory::ImgBtnResetDisabled, true);
    mBtnReset->x = CENTRE + 35;
    mBtnReset->y = 660;
    mImgDisabledResetButton->x = mBtnReset->x;
    mImgDisabledResetButton->y = mBtnReset->y;
    addChild(mBtnReset);
    addChild(mImgDisabledResetButton);

    // Has to follow the creation of every button, because controls() takes their raw pointers and
    // a missing one would be null here.
    for (const Control& c : controls())
        if (c.switched)
            c.button->setEnabled(false);

    updateOffset();
}

void InfoView::updateOffset()
{
    anchorTopLeft(*mBtnBack);
}

void InfoView::activate()
{
    mApp->mCurrentView = ScreenHost::VIEW_INFO;
    showContent();
}

void InfoView::showContent()
{
    const GameEngine& engine = *mApp->mGameEngine;
    setLive(mBtnReport, mImgDisabledReportButton, engine.hasReports());
    // Progress in either engine is enough, since the reset clears both.
    setLive(mBtnReset, mImgDisabledResetButton, engine.hasProgress() || mApp->mZVGameEngine->hasGameProgress());
    mBtnLayout1->visible = mApp->mTaskViewButtonLayout == 1;
    // Derived from its partner, so exactly one of the two overlapping buttons shows; a setting
    // other than 1 counts as layout 2.
    mBtnLayout2->visible = !mBtnLayout1->visible;
    mBtnMathUS->visible = mApp->mMathLocalization == 1;
    mBtnMathEU->visible = !mBtnMathUS->visible;

    startFadeIn();
}

void InfoView::onFadeInEnd()
{
    enableInteractivity();
}

void InfoView::deactivate()
{
    // A deactivate during the fade-in comes before the handlers are wired. Stopping the fade then
    // keeps onFadeInEnd from wiring them on a hidden screen.
    disableInteractivity();
    stopFadeIn();
    visible = false;
}

// Pointers and handlers are the same on every call, which lets unlisten match what listen
// registered. The size is part of the type: raised without a new entry, it would leave a null
// button that the loops dereference.
std::array<InfoView::Control, 11> InfoView::controls() const
{
    return {{
        {mBtnBack.get(), &InfoView::onBackButtonClick, true},
        {mBtnReset.get(), &InfoView::onResetButtonClick, true},
        {mBtnReport.get(), &InfoView::onReportButtonClick, true},
        {mBtnLayout1.get(), &InfoView::onButtonLayout1Click, false},
        {mBtnLayout2.get(), &InfoView::onButtonLayout2Click, false},
        {mBtnMathUS.get(), &InfoView::onButtonMathUSClick, false},
        {mBtnMathEU.get(), &InfoView::onButtonMathEUClick, false},
        {mBtnAppLink1.get(), &InfoView::onAppLink1Click, true},
        {mBtnAppLink2.get(), &InfoView::onAppLink2Click, true},
        {mBtnAppLink3.get(), &InfoView::onAppLink3Click, true},
        {mBtnAppLink4.get(), &InfoView::onAppLink4Click, true},
    }};
}

void InfoView::enableInteractivity()
{
    for (const Control& c : controls()) {
        if (c.switched)
            c.button->setEnabled(true);
        c.button->listen(EventType::Click, this, c.handler);
    }
}

void InfoView::disableInteractivity()
{
    for (const Control& c : controls()) {
        if (c.switched)
            c.button->setEnabled(false);
        c.button->unlisten(EventType::Click, this, c.handler);
    }
    // The back key has no entry in the table, so it is released by its own call.
    unlistenBackKey();
}

void InfoView::onBackButtonClick()
{
    deactivate();
    mApp->mMainView->activate();
}

void InfoView::onReportButtonClick()
{
    deactivate();
    mApp->mReportView->activate();
}

void InfoView::onResetButtonClick()
{
    // At once and without asking: the child's progress in the trainer and the game is gone, the
    // settings stay.
    setLive(mBtnReset, mImgDisabledResetButton, false);
    // Switched by hand, because running showContent again would also restart the fade-in.
    setLive(mBtnReport, mImgDisabledReportButton, false);
    mApp->mSoundManager->playTrashSound();
    mApp->mGameEngine->resetData();
    mApp->mZVGameEngine->resetGameProgress();
    // Comes after both resets, so that the main screen's game slots are not refreshed from the old
    // progress.
    mApp->mMainView->updateZorvelGameButtons();
}

void InfoView::onButtonLayout1Click()
{
    mBtnLayout1->visible = false;
    mBtnLayout2->visible = true;
    mApp->mGameEngine->setTaskViewButtonLayout(2);
}

void InfoView::onButtonLayout2Click()
{
    mBtnLayout1->visible = true;
    mBtnLayout2->visible = false;
    mApp->mGameEngine->setTaskViewButtonLayout(1);
}

void InfoView::onButtonMathUSClick()
{
    mBtnMathUS->visible = false;
    mBtnMathEU->visible = true;
    // Each engine has its own constants for the notation, so a change has to reach both.
    mApp->mGameEngine->setMathLocalization(2);
    mApp->mZVGameEngine->setMathLocalization(ZV_GameEngine::LOCALIZATION_EU);
}

void InfoView::onButtonMathEUClick()
{
    mBtnMathUS->visible = true;
    mBtnMathEU->visible = false;
    mApp->mGameEngine->setMathLocalization(1);
    mApp->mZVGameEngine->setMathLocalization(ZV_GameEngine::LOCALIZATION_US);
}

// The numbers follow the buttons' names and not their places: the second from the left is link 3.
// None of these handlers deactivates the screen, so it stays wired.
void InfoView::onAppLink1Click() { openStorePage(STORE_ID_ZORVEL100); }
void InfoView::onAppLink2Click() { openStorePage(STORE_ID_PONDREL); }
void InfoView::onAppLink3Click() { openStorePage(STORE_ID_ZORVEL10X10); }
void InfoView::onAppLink4Click() { openStorePage(STORE_ID_ZORVEL); }

void InfoView::setLive(const PushButtonPtr& button, const platform::BitmapPtr& disabledImage, bool live)
{
    button->visible = live;
    disabledImage->visible = !live;
}
