// The game engine's task line: the layout of the five elements, the movable part that keeps ahead
// of the pen, and the showing and judging of the readings that come back from the worker.
#include <algorithm>

#include "zorvel/utils/ZV_GameEngine.h"
#include "zorvel/utils/ZV_Board.h"
#include "zorvel/utils/ZV_Operand.h"
#include "zorvel/utils/mathLogic/ZV_TaskManager.h"

namespace {

// Room left for the answer: between the operator and the equals sign when the right operand is
// asked, from the line's left edge to this x when the left operand is.
constexpr double RIGHT_OPERAND_GAP = 300;
constexpr double LEFT_OPERAND_ROOM = 350;

} // namespace

void ZV_GameEngine::setOperands(std::shared_ptr<ZV_Operand> operand1, std::shared_ptr<ZV_Operand> operatorElement,
                                std::shared_ptr<ZV_Operand> operand2, std::shared_ptr<ZV_Operand> equals,
                                std::shared_ptr<ZV_Operand> result, std::shared_ptr<ZV_Board> board)
{
    mOperand1 = std::move(operand1);
    mOperator = std::move(operatorElement);
    mOperand2 = std::move(operand2);
    mEquals = std::move(equals);
    mResult = std::move(result);
    mBoard = std::move(board);
    handOverWorker();
}

std::array<ZV_Operand*, 5> ZV_GameEngine::taskElements() const
{
    return {mOperand1.get(), mOperator.get(), mOperand2.get(), mEquals.get(), mResult.get()};
}

ZV_Operand& ZV_GameEngine::askedElement() const
{
    switch (mTaskManager->mTaskType) {
    case ZV_TaskManager::TASK_TYPE_RIGHT_OPERAND: return *mOperand2;
    case ZV_TaskManager::TASK_TYPE_LEFT_OPERAND: return *mOperand1;
    default: return *mResult;
    }
}

void ZV_GameEngine::setNextTask()
{
    hideTask();
    ZV_TaskManager& tasks = *mTaskManager;
    tasks.advancedTaskGenerator();
    mOperand1->setIntValue2(tasks.mMathOperand1);
    mOperand2->setIntValue2(tasks.mMathOperand2);
    mResult->setIntValue2(tasks.mMathResult);

    for (ZV_Operand* e : taskElements())
        e->y = TASK_POSITION_TOP;
    const double wOperand1 = mOperand1->width();
    const double wOperator = mOperator->width();
    const double wOperand2 = mOperand2->width();
    const double wEquals = mEquals->width();
    const double wResult = mResult->width();
    switch (tasks.mTaskType) {
    case ZV_TaskManager::TASK_TYPE_RIGHT_OPERAND:
        mOperand1->x = TASK_POSITION_LEFT;
        mOperator->x = TASK_POSITION_LEFT + wOperand1;
        mShiftCurrentX = TASK_POSITION_LEFT + wOperand1 + wOperator + RIGHT_OPERAND_GAP;
        mShiftMaxX = GAME_WIDTH - wEquals - wResult;
        mShift1 = wEquals;
        break;
    case ZV_TaskManager::TASK_TYPE_LEFT_OPERAND:
        mShiftCurrentX = TASK_POSITION_LEFT + LEFT_OPERAND_ROOM;
        mShiftMaxX = GAME_WIDTH - wOperator - wOperand2 - wEquals - wResult;
        mShift1 = wOperator;
        mShift2 = wOperator + wOperand2;
        mShift3 = wOperator + wOperand2 + wEquals;
        break;
    default:
        // The result is asked: the whole line stands still.
        mOperand1->x = TASK_POSITION_LEFT;
        mOperator->x = TASK_POSITION_LEFT + wOperand1;
        mOperand2->x = mOperator->x + wOperator;
        mEquals->x = mOperand2->x + wOperand2;
        mShiftCurrentX = 0;
        mShiftMaxX = 0;
        break;
    }
    positionShiftableObjects();

    ZV_Operand& asked = askedElement();
    asked.x = 0;
    asked.clear();
    asked.visible = false;
}

void ZV_GameEngine::positionShiftableObjects()
{
    switch (mTaskManager->mTaskType) {
    case ZV_TaskManager::TASK_TYPE_RIGHT_OPERAND:
        mEquals->x = mShiftCurrentX;
        mResult->x = mShiftCurrentX + mShift1;
        break;
    case ZV_TaskManager::TASK_TYPE_LEFT_OPERAND:
        mOperator->x = mShiftCurrentX;
        mOperand2->x = mShiftCurrentX + mShift1;
        mEquals->x = mShiftCurrentX + mShift2;
        mResult->x = mShiftCurrentX + mShift3;
        break;
    default: break;
    }
}

void ZV_GameEngine::showTask()
{
    mBoardState = BOARD_STATE_CLEAN;
    mCurrentTaskCorrectlyAndwered = false;
    for (ZV_Operand* e : taskElements())
        e->visible = true;
    if (mBoard)
        mBoard->enablePainting();
}

void ZV_GameEngine::hideTask()
{
    for (ZV_Operand* e : taskElements())
        e->visible = false;
}

void ZV_GameEngine::onBoardPaint(double x)
{
    // Board x against design S as they stand: the board lies 100 units left of the design origin.
    if (mShiftCurrentX < mShiftMaxX && mShiftCurrentX < x - PEN_LEAD_TRIGGER) {
        mShiftCurrentX = std::min(x - PEN_LEAD, mShiftMaxX);
        positionShiftableObjects();
    }
}

void ZV_GameEngine::clearShownReading()
{
    if (mBoardState != BOARD_STATE_DIRTY)
        return;
    ZV_Operand& asked = askedElement();
    asked.clear();
    asked.visible = false;
    mBoardState = BOARD_STATE_CLEAN;
}

void ZV_GameEngine::processResult(const RecognitionResult& result, bool right)
{
    ZV_Operand& asked = askedElement();
    // An unsure reading forms no number (and the task manager never judges it right).
    if (result[0] == UNSURE_DIGIT) {
        asked.setValue2(result[1], result[2], result[3], result[4], result[5], result[6], false);
    } else {
        mRecognizedAnswer = joinDigits(result);
        asked.setIntValue2(mRecognizedAnswer, right);
    }

    // The reading in the asked place; a wide one pushes the rest of the line right, past its limit
    // if need be.
    const double wAsked = asked.width();
    switch (mTaskManager->mTaskType) {
    case ZV_TaskManager::TASK_TYPE_RIGHT_OPERAND: {
        const double afterOperator = TASK_POSITION_LEFT + mOperand1->width() + mOperator->width();
        const double gap = mEquals->x - mOperator->x - mOperator->width();
        if (gap > wAsked) {
            asked.x = afterOperator + (gap - wAsked) / 2;
        } else {
            asked.x = afterOperator;
            mShiftCurrentX = asked.x + wAsked;
            positionShiftableObjects();
        }
        break;
    }
    case ZV_TaskManager::TASK_TYPE_LEFT_OPERAND:
        asked.x = mOperator->x - wAsked;
        if (asked.x < TASK_POSITION_LEFT) {
            asked.x = TASK_POSITION_LEFT;
            mShiftCurrentX = TASK_POSITION_LEFT + wAsked;
            positionShiftableObjects();
        }
        break;
    default:
        asked.x = TASK_POSITION_LEFT + mOperand1->width() + mOperator->width() + mOperand2->width() + mEquals->width();
        break;
    }
    asked.visible = true;

    if (right) {
        // The bird waits in the sling; the next task is laid out hidden until it is launched, and
        // painting stays off (the board turned it off before handing the reading over).
        if (mReloadBird)
            mReloadBird();
        mCurrentTaskCorrectlyAndwered = true;
        mBoardState = BOARD_STATE_CLEAN;
        setNextTask();
        return;
    }
    mBoardState = BOARD_STATE_DIRTY;
    if (mBoard)
        mBoard->enablePainting();
}
