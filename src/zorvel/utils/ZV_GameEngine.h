#pragma once
// The game's engine: its persistent store "zorvelEmbedData" (stars per level, the game's notation,
// the total of stars), the recognition worker's loading and hand-over to the game's board, the task
// line and the judging of readings, and the stars of won levels.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/KeyValueStore.h"
#include "platform/Worker.h"
#include "utils/RecognitionResult.h"

class ZV_Board;
class ZV_GameHost;
class ZV_Operand;
class ZV_SoundManager;
class ZV_TaskManager;

// One level's entry of the stored "gameProgress": slot NUMBER_OF_STARS holds the level's stars;
// slots 0 and 1 are never set and hold -1.
using LevelProgressEntry = std::array<int, 3>;

class ZV_GameEngine {
public:
    // What the asked place of the task line shows.
    static constexpr int BOARD_STATE_CLEAN = 0;  // nothing
    static constexpr int BOARD_STATE_DIRTY = 1;  // a reading that is not the answer (wrong or unsure)
    // Left edge of the task line and top of every task element, design units.
    static constexpr double TASK_POSITION_LEFT = 200;
    static constexpr double TASK_POSITION_TOP = 150;
    // The pen pushes the part of the task line right of the asked element: once the pen's x passes
    // the part's left edge plus PEN_LEAD_TRIGGER (board pixels against design units), the edge jumps
    // to the pen's x minus PEN_LEAD.
    static constexpr double PEN_LEAD_TRIGGER = 70;
    static constexpr double PEN_LEAD = 60;
    // The game's notation of multiply and divide: "×" and "÷", or "·" and ":".
    static constexpr int LOCALIZATION_US = 1;
    static constexpr int LOCALIZATION_EU = 2;
    // Slot of a LevelProgressEntry that holds the level's stars.
    static constexpr unsigned NUMBER_OF_STARS = 2;
    // The trainer engine's values; no operation of the game uses them.
    static constexpr int MAX_NUM_OF_QUESTIONS = 24;
    static constexpr int OPERAND_1 = 0;
    static constexpr int OPERAND_2 = 1;
    static constexpr int RESULT = 2;
    // Entries of "gameProgress", one per game level (only levels 0 and 1 are played).
    static constexpr unsigned NUMBER_OF_LEVELS = 12;
    // Stars a level can earn.
    static constexpr int MAX_STARS = 3;
    // The recognition worker's module file, relative to the app's module folder, without extension.
    static constexpr const char* WORKER_MODULE = "zorvel/workers/VectorCollector";

    // The game's own copy of the design size, design units.
    static constexpr double GAME_WIDTH = 1280;
    static constexpr double GAME_HEIGHT = 800;

    // Chooses the notation default from the device language, opens "zorvelEmbedData" through the
    // host (missing or damaged keys get their defaults, and the store is written once when any did)
    // and starts loading the worker module; the load ends later, on the UI event queue.
    explicit ZV_GameEngine(ZV_GameHost& app);
    ZV_GameEngine(const ZV_GameEngine&) = delete;
    ZV_GameEngine& operator=(const ZV_GameEngine&) = delete;
    // Ends the worker's thread and closes the module (also when the load failed or is still running).
    ~ZV_GameEngine();

    // --- worker loading ---

    // The module loader's outcomes: the worker is made and waits for the board, or only a trace.
    void workerLoadComplete();
    void workerLoadError();
    // Hands a made worker to the board once both exist (the board sets up its channels and starts
    // it); later calls do nothing. Called when the load completes and when the board is handed over.
    void handOverWorker();

    // --- the task line ---

    // The five task elements and the game's board; kept for the life of the app. Called once by the
    // game screen's constructor, before any task operation.
    void setOperands(std::shared_ptr<ZV_Operand> operand1, std::shared_ptr<ZV_Operand> operatorElement,
                     std::shared_ptr<ZV_Operand> operand2, std::shared_ptr<ZV_Operand> equals,
                     std::shared_ptr<ZV_Operand> result, std::shared_ptr<ZV_Board> board);
    // Hides the line, has the task manager draw the next task and lays it out (hidden), the asked
    // element emptied.
    void setNextTask();
    // Shows the line at once (the asked element empty) and turns painting on.
    void showTask();
    // Hides the five elements.
    void hideTask();
    // The element that holds the asked number (the result, the right or the left operand).
    ZV_Operand& askedElement() const;
    // The pen reached board x (the farthest right of its stroke, board coordinates): the movable
    // part of the line jumps ahead of it, up to its limit.
    void onBoardPaint(double x);
    // A stroke begins: a reading that is not the answer leaves the asked place, which is emptied and
    // hidden, and the board state is clean again. Nothing happens while the asked place is clean.
    void clearShownReading();
    // Shows a reading in the asked place, its number kept in mRecognizedAnswer; right is the task
    // manager's judgment of it (isResultCorrect), made once by the board when the reading arrived. A
    // right one loads a bird and lays out the next task hidden; a wrong or unsure one stays shown
    // and painting comes back on.
    void processResult(const RecognitionResult& result, bool right);

    // Installed by the game screen: puts a bird into the sling, after a right reading.
    std::function<void()> mReloadBird;

    // --- stars and notation ---

    // A won level: one more star below three, the start buttons refreshed, the store written. A
    // level outside 0 to 11 changes nothing.
    void levelCompleted(unsigned level);
    // The level's stars (0 for a level outside 0 to 11).
    int getLevelProgress(unsigned level) const;
    // True when some level has at least one star.
    bool hasGameProgress() const;
    // Every level back to 0 stars and the total to 0; the store is written when flush is true. The
    // notation is kept.
    void resetGameProgress(bool flush = true);
    // The total of stars in the engine and the store, without a write.
    void setTotalNumbersOfStars(int totalNumber);
    // The game's notation (1 or 2) in the engine and the store, written at once.
    void setMathLocalization(int localizationValue);

    // Stars per level; what the store holds under "gameProgress".
    std::vector<LevelProgressEntry> mGameProgress;
    // Stars awarded since the last reset.
    int mTotalNumberOfStars = 0;
    // The game's notation, LOCALIZATION_US or LOCALIZATION_EU.
    int mMathLocalization = LOCALIZATION_US;

    // The game's sounds and task generator.
    std::shared_ptr<ZV_SoundManager> mZVSoundManager;
    std::shared_ptr<ZV_TaskManager> mTaskManager;

    // The five task elements, left to right, and the game's drawing board (handed over by the game
    // screen).
    std::shared_ptr<ZV_Operand> mOperand1;
    std::shared_ptr<ZV_Operand> mOperator;
    std::shared_ptr<ZV_Operand> mOperand2;
    std::shared_ptr<ZV_Operand> mEquals;
    std::shared_ptr<ZV_Operand> mResult;
    std::shared_ptr<ZV_Board> mBoard;
    // BOARD_STATE_CLEAN or BOARD_STATE_DIRTY.
    int mBoardState = BOARD_STATE_CLEAN;
    // The number last formed from a reading.
    int mRecognizedAnswer = 0;
    // The current task was answered right and its bird has not been launched yet.
    bool mCurrentTaskCorrectlyAndwered = false;

    // The recognition worker, made once its module has loaded; empty until then and after a failed
    // load.
    platform::WorkerPtr mVCWorker;

private:
    friend struct ZV_GameEngineProbe;

    // Reads a key of the store into the engine; false when it was absent or of the wrong shape and
    // its default was put into the store instead.
    bool readGameProgress();
    bool readMathLocalization();
    bool readTotalNumberOfStars();
    // Puts mGameProgress into the store (no write).
    void storeGameProgress();
    // Places the movable part of the task line at the shift position.
    void positionShiftableObjects();
    // The five elements, left to right.
    std::array<ZV_Operand*, 5> taskElements() const;

    ZV_GameHost& mApp;
    platform::KeyValueStore* mSO = nullptr;
    // Loads the worker module; kept for the life of the engine, so that its thread is joined here.
    platform::ModuleLoader mModuleLoader;
    // True once the worker went to the board.
    bool mWorkerHandedOver = false;
    // The limit and the current value of the shift position S of the line's movable part, and the
    // offsets from S of its second, third and fourth elements (design units).
    double mShiftMaxX = 0;
    double mShiftCurrentX = 0;
    double mShift1 = 0;
    double mShift2 = 0;
    double mShift3 = 0;
};
