#pragma once
// Test access to the learning engine's private state: the series' fields, the generator and the
// level table.
#include "utils/GameEngine.h"

struct GameEngineProbe {
    using Level = GameEngine::Level;

    static Level levelFor(int passedSeries) { return GameEngine::levelFor(passedSeries); }
    static void advancedTaskGenerator(GameEngine& e) { e.advancedTaskGenerator(); }
    static int customReportSort(const ReportEntry& a, const ReportEntry& b) { return GameEngine::customReportSort(a, b); }

    // Prepares a series as start does, without the task screen: mode, type, range, empty
    // don't-repeat list and report picks.
    static void beginSeries(GameEngine& e, int mode, int taskType, int param1, int param2)
    {
        e.mCurrentTaskMode = mode;
        e.mCurrentTaskType = taskType;
        e.mParam1 = param1;
        e.mParam2 = param2;
        e.mDontRepeat.clear();
        e.mNumTasksSelectedFromReport = 0;
        e.mTaskSelectedFromReport1 = e.mTaskSelectedFromReport2 = e.mTaskSelectedFromReport3 = -1;
        e.mTaskSelectedFromReport4 = e.mTaskSelectedFromReport5 = -1;
        e.mCurrentNumberOfMistakes = 0;
    }
    // Sets the current task, as the generator would.
    static void setTask(GameEngine& e, int taskType, int a, int b, int r)
    {
        e.mCurrentTaskMode = taskType / 3;
        e.mCurrentTaskType = taskType;
        e.mMathOperand1 = a;
        e.mMathOperand2 = b;
        e.mMathResult = r;
    }

    static int operand1(const GameEngine& e) { return e.mMathOperand1; }
    static int operand2(const GameEngine& e) { return e.mMathOperand2; }
    static int result(const GameEngine& e) { return e.mMathResult; }
    static int currentTaskType(const GameEngine& e) { return e.mCurrentTaskType; }
    // The number the child should write for the current task, worked out from the task type's
    // variant here rather than by the engine: 0 asks the result, 1 the second operand, 2 the first.
    static int expectedNumber(const GameEngine& e)
    {
        switch (e.mCurrentTaskType % 3) {
        case 0: return e.mMathResult;
        case 1: return e.mMathOperand2;
        default: return e.mMathOperand1;
        }
    }
    static int numberOfQuestions(const GameEngine& e) { return e.mNumberOfQuestions; }
    static int maxNumberOfMistakes(const GameEngine& e) { return e.mMaxNumberOfMistakes; }
    static int currentNumberOfMistakes(const GameEngine& e) { return e.mCurrentNumberOfMistakes; }
    static int param1(const GameEngine& e) { return e.mParam1; }
    static int param2(const GameEngine& e) { return e.mParam2; }
    static int numTasksSelectedFromReport(const GameEngine& e) { return e.mNumTasksSelectedFromReport; }
    static std::array<int, 5> selectedFromReport(const GameEngine& e)
    {
        return {e.mTaskSelectedFromReport1, e.mTaskSelectedFromReport2, e.mTaskSelectedFromReport3,
                e.mTaskSelectedFromReport4, e.mTaskSelectedFromReport5};
    }
    static const std::vector<std::pair<int, int>>& dontRepeat(const GameEngine& e) { return e.mDontRepeat; }
    static std::vector<int>& gameProgress(GameEngine& e) { return e.mGameProgress; }
    static platform::KeyValueStore& store(GameEngine& e) { return *e.mSO; }
};
