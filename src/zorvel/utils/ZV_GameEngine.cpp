#include "zorvel/utils/ZV_GameEngine.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/Platform.h"
#include "zorvel/ZV_GameHost.h"
#include "zorvel/utils/ZV_Board.h"
#include "zorvel/utils/ZV_SoundManager.h"
#include "zorvel/utils/mathLogic/ZV_TaskManager.h"

using platform::Value;

namespace {

constexpr const char* STORE_NAME = "zorvelEmbedData";
constexpr const char* KEY_GAME_PROGRESS = "gameProgress";
constexpr const char* KEY_MATH_LOCALIZATION = "mathLocalization";
constexpr const char* KEY_TOTAL_NUMBER_OF_STARS = "totalNumberOfStars";

// An entry with no stars; the two slots the game never sets stay empty.
constexpr LevelProgressEntry EMPTY_LEVEL = {-1, -1, 0};

void storeTrace(const std::string& line)
{
    platform::trace(std::string(STORE_NAME) + ": " + line);
}

} // namespace

ZV_GameEngine::ZV_GameEngine(ZV_GameHost& app) : mApp(app)
{
    platform::Platform& p = platform::Platform::current();
    const std::string language = p.deviceLanguage();
    if (language == "de" || language == "ru")
        mMathLocalization = LOCALIZATION_EU;

    mSO = &mApp.gameStore(STORE_NAME);

    // A missing or damaged key gets its default; all of them reach the device in one write, and a
    // file that held a damaged value is kept beside it as it was.
    bool created = false;
    created |= !readGameProgress();
    created |= !readMathLocalization();
    created |= !readTotalNumberOfStars();
    if (created)
        mSO->write();

    mZVSoundManager = std::make_shared<ZV_SoundManager>();
    mTaskManager = std::make_shared<ZV_TaskManager>(*this);

    // The load runs on a thread of the loader; its outcome arrives on the UI event queue, so never
    // before the game screen has been built and has handed its board over.
    mModuleLoader.listen(platform::EventType::Complete, this, &ZV_GameEngine::workerLoadComplete);
    mModuleLoader.listen(platform::EventType::Error, this, &ZV_GameEngine::workerLoadError);
    mModuleLoader.load(WORKER_MODULE);
}

ZV_GameEngine::~ZV_GameEngine()
{
    // The worker's thread ends here (joined); the module closes with the last holder of it, the
    // loader, whose own thread is joined as it goes.
    mVCWorker.reset();
}

// --- store ---

bool ZV_GameEngine::readGameProgress()
{
    const Value* v = mSO->get(KEY_GAME_PROGRESS);
    if (!v) {
        resetGameProgress(false);
        return false;
    }
    if (!v->isList() || v->list().size() != NUMBER_OF_LEVELS) {
        storeTrace("gameProgress is not twelve level entries; every level starts with no stars");
        mSO->keepOriginal();
        resetGameProgress(false);
        return false;
    }
    // One rule for the stars a level's entry holds: a number gives its whole part, held to 0 to 3
    // (7 or 1e10 keep the three the won panel can show, 2.5 keeps 2, -1 gives none); an entry with
    // no number there is damaged and starts again with none. Good entries keep their stars.
    bool damaged = false;
    bool outOfRange = false;
    mGameProgress.clear();
    for (const Value& item : v->list()) {
        LevelProgressEntry entry = EMPTY_LEVEL;
        const Value::List& slots = item.list();
        if (slots.size() > NUMBER_OF_STARS && slots[NUMBER_OF_STARS].isNumber()) {
            const double held = slots[NUMBER_OF_STARS].number();
            const double stars = std::clamp(std::floor(held), 0.0, static_cast<double>(MAX_STARS));
            entry[NUMBER_OF_STARS] = static_cast<int>(stars);
            outOfRange |= stars != held;
        } else {
            damaged = true;
        }
        mGameProgress.push_back(entry);
    }
    if (!damaged && !outOfRange)
        return true;
    if (damaged)
        storeTrace("gameProgress held damaged level entries; they start with no stars");
    if (outOfRange)
        storeTrace("gameProgress held stars that are not a whole number from 0 to 3; each keeps its whole part "
                   "within 0 to 3");
    mSO->keepOriginal();
    storeGameProgress();
    return false;
}

bool ZV_GameEngine::readMathLocalization()
{
    if (const Value* v = mSO->get(KEY_MATH_LOCALIZATION)) {
        if (v->isInt() && (v->toInt() == LOCALIZATION_US || v->toInt() == LOCALIZATION_EU)) {
            mMathLocalization = v->toInt();
            return true;
        }
        storeTrace("mathLocalization is not 1 or 2; the device language's default is used");
        mSO->keepOriginal();
    }
    mSO->set(KEY_MATH_LOCALIZATION, Value(mMathLocalization));
    return false;
}

bool ZV_GameEngine::readTotalNumberOfStars()
{
    if (const Value* v = mSO->get(KEY_TOTAL_NUMBER_OF_STARS)) {
        if (v->isInt() && v->toInt() >= 0) {
            mTotalNumberOfStars = v->toInt();
            return true;
        }
        storeTrace("totalNumberOfStars is not a count; starting from 0");
        mSO->keepOriginal();
    }
    setTotalNumbersOfStars(0);
    return false;
}

void ZV_GameEngine::storeGameProgress()
{
    Value::List list;
    list.reserve(mGameProgress.size());
    for (const LevelProgressEntry& entry : mGameProgress)
        list.push_back(Value(Value::List{Value(), Value(), Value(entry[NUMBER_OF_STARS])}));
    mSO->set(KEY_GAME_PROGRESS, Value(std::move(list)));
}

// --- stars and notation ---

void ZV_GameEngine::levelCompleted(unsigned level)
{
    if (level >= mGameProgress.size())
        return;
    int& stars = mGameProgress[level][NUMBER_OF_STARS];
    if (stars < MAX_STARS) {
        ++stars;
        storeGameProgress();
        // A total read from the store may already stand at the largest count.
        if (mTotalNumberOfStars < INT_MAX)
            setTotalNumbersOfStars(mTotalNumberOfStars + 1);
    }
    mApp.refreshGameSlots();
    mSO->write();
}

int ZV_GameEngine::getLevelProgress(unsigned level) const
{
    return level < mGameProgress.size() ? mGameProgress[level][NUMBER_OF_STARS] : 0;
}

bool ZV_GameEngine::hasGameProgress() const
{
    for (const LevelProgressEntry& entry : mGameProgress)
        if (entry[NUMBER_OF_STARS] > 0)
            return true;
    return false;
}

void ZV_GameEngine::resetGameProgress(bool flush)
{
    mGameProgress.assign(NUMBER_OF_LEVELS, EMPTY_LEVEL);
    storeGameProgress();
    setTotalNumbersOfStars(0);
    if (flush)
        mSO->write();
}

void ZV_GameEngine::setTotalNumbersOfStars(int totalNumber)
{
    mTotalNumberOfStars = totalNumber;
    mSO->set(KEY_TOTAL_NUMBER_OF_STARS, Value(totalNumber));
}

void ZV_GameEngine::setMathLocalization(int localizationValue)
{
    mMathLocalization = localizationValue;
    mSO->set(KEY_MATH_LOCALIZATION, Value(localizationValue));
    mSO->write();
}

// --- worker loading ---

void ZV_GameEngine::workerLoadComplete()
{
    platform::trace("workerLoadComplete()");
    if (mVCWorker)
        return;
    mVCWorker = std::make_shared<platform::Worker>(mModuleLoader.module());
    handOverWorker();
}

void ZV_GameEngine::workerLoadError()
{
    platform::trace("workerLoadError()");
}

void ZV_GameEngine::handOverWorker()
{
    if (!mVCWorker || !mBoard || mWorkerHandedOver)
        return;
    mWorkerHandedOver = true;
    mBoard->setupWorker();
}
