// The answer cycle of GameEngine: laying out a task, the pen pushing the equation, the fade-in,
// reading, judging and clearing, and the one transition timer with its fade-in, shift-back and
// slide-out.
#include <algorithm>
#include <array>

#include "utils/Board.h"
#include "utils/GameEngine.h"
#include "utils/Operand.h"
#include "utils/ProgressBar.h"
#include "utils/TaskScreenHost.h"
#include "utils/TrainerHost.h"

namespace {

// The six flags of a button set: clear, recognize, accept, then their disabled images.
using ButtonSet = std::array<bool, 6>;
constexpr ButtonSet BUTTONS_IDLE = {false, false, false, true, true, false};
constexpr ButtonSet BUTTONS_PAINTED = {true, true, false, false, false, false};
constexpr ButtonSet BUTTONS_READ = {true, false, true, false, false, false};
constexpr ButtonSet BUTTONS_UNSURE = {true, false, false, false, true, false};
constexpr ButtonSet BUTTONS_WRONG = {true, false, false, false, false, true};

void showButtons(TaskScreenHost* view, const ButtonSet& s)
{
    view->setButtonsState(s[0], s[1], s[2], s[3], s[4], s[5]);
}

// Ticks of the equation's fade-in; painting comes back at the fourth.
constexpr int FADE_IN_TICKS = 12;
constexpr int FADE_IN_PAINT_TICK = 4;
// Design units the equation moves per slide-out tick, and per tick of shift-back at most.
constexpr double SLIDE_OUT_STEP = 50;
constexpr double SHIFT_BACK_UNITS_PER_TICK = 30;
constexpr int SHIFT_BACK_MAX_TICKS = 12;
// Space left for the missing element before the shifted group, in design units.
constexpr double OPERAND2_SPACE = 300;
constexpr double OPERAND1_SPACE = 350;

double w(const std::shared_ptr<Operand>& e) { return e->width(); }

} // namespace

Operand& GameEngine::missingElement()
{
    switch (taskVariant()) {
    case 0: return *mResult;
    case 1: return *mOperand2;
    default: return *mOperand1;
    }
}

int GameEngine::expectedAnswer() const
{
    switch (taskVariant()) {
    case 0: return mMathResult;
    case 1: return mMathOperand2;
    default: return mMathOperand1;
    }
}

std::array<Operand*, 5> GameEngine::equation() const
{
    return {mOperand1.get(), mOperator.get(), mOperand2.get(), mEquals.get(), mResult.get()};
}

void GameEngine::setTaskAlpha(double alpha)
{
    for (Operand* e : equation())
        e->alpha = alpha;
}

void GameEngine::setNextTask()
{
    hideTask();
    mAnswerIsCorrect = true;
    advancedTaskGenerator();

    mOperand1->setIntValue(mMathOperand1);
    mOperand2->setIntValue(mMathOperand2);
    mResult->setIntValue(mMathResult);

    // Measured while the first operand still shows its number, also when it is the one asked.
    const double y = TrainerHost::GAME_HEIGHT / 2.0 - mOperand1->height() / 2;
    for (Operand* e : equation())
        e->y = y;

    switch (taskVariant()) {
    case 0:
        mOperand1->x = LEFT_MARGIN;
        mOperator->x = LEFT_MARGIN + w(mOperand1);
        mOperand2->x = mOperator->x + w(mOperator);
        mEquals->x = mOperand2->x + w(mOperand2);
        mShiftMaxX = mShiftCurrentX = mShiftOriginalX = 0;
        mResult->x = 0;
        mResult->clear();
        mResult->visible = false;
        break;
    case 1:
        mOperand1->x = LEFT_MARGIN;
        mOperator->x = LEFT_MARGIN + w(mOperand1);
        mShiftOriginalX = mShiftCurrentX = LEFT_MARGIN + w(mOperand1) + w(mOperator) + OPERAND2_SPACE;
        mShiftMaxX = TrainerHost::GAME_WIDTH - w(mEquals) - w(mResult);
        mShift1 = w(mEquals);
        positionShiftableObjects();
        mOperand2->x = 0;
        mOperand2->clear();
        mOperand2->visible = false;
        break;
    default:
        mShiftOriginalX = mShiftCurrentX = LEFT_MARGIN + OPERAND1_SPACE;
        mShiftMaxX = TrainerHost::GAME_WIDTH - w(mOperator) - w(mOperand2) - w(mEquals) - w(mResult);
        mShift1 = w(mOperator);
        mShift2 = mShift1 + w(mOperand2);
        mShift3 = mShift2 + w(mEquals);
        positionShiftableObjects();
        mOperand1->x = 0;
        mOperand1->clear();
        mOperand1->visible = false;
        break;
    }
}

void GameEngine::positionShiftableObjects()
{
    const double c = mShiftCurrentX;
    switch (taskVariant()) {
    case 1:
        mEquals->x = c;
        mResult->x = c + mShift1;
        break;
    case 2:
        mOperator->x = c;
        mOperand2->x = c + mShift1;
        mEquals->x = c + mShift2;
        mResult->x = c + mShift3;
        break;
    default:
        break;
    }
}

void GameEngine::onBoardPaint(double x)
{
    // x is in board pixels (design x + 100): once the pen comes within 30 units of the group's left
    // edge, the edge jumps to 40 units right of the pen, never beyond mShiftMaxX.
    if (mShiftCurrentX < mShiftMaxX && mShiftCurrentX < x - PEN_LEAD_TRIGGER) {
        mShiftCurrentX = std::min(x - PEN_LEAD, mShiftMaxX);
        positionShiftableObjects();
    }
}

void GameEngine::showTask()
{
    mBoardState = BOARD_STATE_CLEAN;
    setTaskAlpha(0);
    for (Operand* e : equation())
        e->visible = true;
    mBoardAlpha = 0;
    mBoardTransitionTimer.repeatCount = FADE_IN_TICKS;
    mBoardTransitionTimer.reset();
    mBoardTransitionTimer.start();
}

void GameEngine::hideTask()
{
    for (Operand* e : equation())
        e->visible = false;
}

void GameEngine::somethingWasPainted()
{
    showButtons(mTaskView, BUTTONS_PAINTED);
    mBoardState = BOARD_STATE_PAINTED;
}

void GameEngine::recognize()
{
    mBoard->disablePainting();
    const RecognitionResult r = mBoard->mRAM.analyze(expectedAnswer());
    Operand& shown = missingElement();
    const bool unsure = r[0] == UNSURE_DIGIT;
    if (unsure) {
        // Digits and question marks; the number last read stays as it was.
        shown.setValue(r[1], r[2], r[3], r[4], r[5], r[6]);
    } else {
        mAnswer = joinDigits(r);
        shown.setIntValue(mAnswer);
    }
    mBoard->resetBoard();

    switch (taskVariant()) {
    case 0:
        mResult->x = LEFT_MARGIN + w(mOperand1) + w(mOperator) + w(mOperand2) + w(mEquals);
        break;
    case 1: {
        const double gap = mEquals->x - mOperator->x - w(mOperator);
        const double afterOperator = LEFT_MARGIN + w(mOperand1) + w(mOperator);
        if (gap > w(mOperand2)) {
            mOperand2->x = afterOperator + (gap - w(mOperand2)) / 2;
        } else {
            // The reading does not fit the gap: the group moves right behind it.
            mOperand2->x = afterOperator;
            mShiftCurrentX = mOperand2->x + w(mOperand2);
            positionShiftableObjects();
        }
        break;
    }
    default:
        mOperand1->x = mOperator->x - w(mOperand1);
        if (mOperand1->x < LEFT_MARGIN) {
            mOperand1->x = LEFT_MARGIN;
            mShiftCurrentX = LEFT_MARGIN + w(mOperand1);
            positionShiftableObjects();
        }
        break;
    }
    shown.visible = true;

    if (unsure) {
        showButtons(mTaskView, BUTTONS_UNSURE);
        mBoardState = BOARD_STATE_RECOGNITION_FAILURE;
    } else {
        showButtons(mTaskView, BUTTONS_READ);
        mBoardState = BOARD_STATE_RECOGNITION_SUCCESS;
    }
}

void GameEngine::acceptCheck()
{
    if (mAnswer == expectedAnswer()) {
        reportCorrectAnswer();
        showButtons(mTaskView, BUTTONS_IDLE);
        mBoardState = BOARD_STATE_ANSWER_IS_RIGHT;
        mProgressBar->questionAnswered(mAnswerIsCorrect);
        clearBoard();
    } else {
        reportWrongAnswer();
        mAnswerIsCorrect = false;
        mBoardState = BOARD_STATE_ANSWER_IS_WRONG;
        showButtons(mTaskView, BUTTONS_WRONG);
        missingElement().cross();
    }
}

void GameEngine::clearBoard()
{
    const int state = mBoardState;
    if (state == BOARD_STATE_RECOGNITION_SUCCESS || state == BOARD_STATE_RECOGNITION_FAILURE ||
        state == BOARD_STATE_ANSWER_IS_WRONG) {
        missingElement().clear();
        missingElement().visible = false;
    }

    if (state >= BOARD_STATE_PAINTED && state <= BOARD_STATE_ANSWER_IS_WRONG) {
        showButtons(mTaskView, BUTTONS_IDLE);
        mBoard->resetBoard();
        if (mShiftCurrentX > mShiftOriginalX) {
            const int ticks = std::min(
                static_cast<int>(1 + (mShiftCurrentX - mShiftOriginalX) / SHIFT_BACK_UNITS_PER_TICK), SHIFT_BACK_MAX_TICKS);
            mShiftStep = (mShiftOriginalX - mShiftCurrentX) / ticks;
            mBoard->disablePainting();
            mBoardState = BOARD_STATE_RESETTING_TASK;
            // The shift-back takes the timer over: a fade-in still running ends at full opacity.
            setTaskAlpha(1);
            mBoardTransitionTimer.repeatCount = ticks;
            mBoardTransitionTimer.reset();
            mBoardTransitionTimer.start();
        } else {
            mBoard->enablePainting();
            mBoardState = BOARD_STATE_CLEAN;
        }
    } else if (state == BOARD_STATE_ANSWER_IS_RIGHT) {
        // Enough ticks of 50 units to carry the result's right edge past the visible screen's left edge.
        const int ticks =
            2 + static_cast<int>((mResult->x + w(mResult) + mApp.mXOffset / mApp.mScale) / SLIDE_OUT_STEP);
        setTaskAlpha(1);
        mBoardTransitionTimer.repeatCount = ticks;
        mBoardTransitionTimer.reset();
        mBoardTransitionTimer.start();
    }
}

void GameEngine::boardTransitionTimer()
{
    const bool lastTick = mBoardTransitionTimer.currentCount() == mBoardTransitionTimer.repeatCount;
    switch (mBoardState) {
    case BOARD_STATE_RESETTING_TASK:
        if (!lastTick) {
            mShiftCurrentX += mShiftStep;
            positionShiftableObjects();
        } else {
            mShiftCurrentX = mShiftOriginalX;
            positionShiftableObjects();
            mBoard->enablePainting();
            mBoardState = BOARD_STATE_CLEAN;
        }
        break;
    case BOARD_STATE_ANSWER_IS_RIGHT:
        if (!lastTick) {
            for (Operand* e : equation())
                e->x -= SLIDE_OUT_STEP;
        } else if (mProgressBar->mProgress == mNumberOfQuestions) {
            if (mCurrentNumberOfMistakes <= mMaxNumberOfMistakes)
                updateGameProgress();
            mTaskView->goBackToMainMenu();
        } else {
            setNextTask();
            showTask();
        }
        break;
    default:
        // The fade-in, whatever the child did meanwhile: it always ends fully opaque.
        mBoardAlpha += 1;
        setTaskAlpha(mBoardAlpha / FADE_IN_TICKS);
        if (mBoardAlpha == FADE_IN_PAINT_TICK && mBoardState == BOARD_STATE_CLEAN)
            mBoard->enablePainting();
        break;
    }
}
