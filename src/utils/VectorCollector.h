#pragma once

#include <array>
#include <vector>
#if defined(PONDREL_RECOGNIZER_DIAGNOSTICS)
#include <functional>
#endif

#include "utils/VectorCollectorRules.h"
#include "utils/VectorCollectorTypes.h"

// One trap or loop region of a recognizer grid: cell count, sum of x, sum of y,
// smallest x, largest x, smallest y, largest y. A new record holds 0, 0, 0, 100, 0, 100, 0.
using TrapRecord = std::array<int, 7>;

// The hand-written digit recognizer. It reads up to three areas of strokes per reading:
// reset, fill the inputs of the areas, scaleVectors, analyse, then read the outputs.
// Each area is rasterized into a 32 x 48 grid, measured for traps (pockets where balls
// dropped from eight directions come to rest), loops, flatness and curvature, and judged
// by ten digit classifiers in a fixed order. One instance serves one caller at a time;
// its working storage lives in the object, so several instances may run on different threads.
class VectorCollector {
public:
    // A grid of 32 columns by 48 rows, indexed [x][y], x from the left, y from the top.
    using Grid = std::array<std::array<int, 48>, 32>;

    // Output of an area that holds no strokes.
    static constexpr int NO_OPERAND_VALUE = 100;

    // Builds the grids and lists once; every area starts empty, every output at 100.
    VectorCollector();

    // Empties the inputs of the three areas, sets the outputs to 100 and clears the area grids.
    void reset();
    // Sets every cell of the three area grids to 0 (the thickened rasters are left alone).
    void resetAA();
    // Rasterizes the strokes of all three areas and measures ink, plotted box and curvature.
    void scaleVectors();
    // Reads every area that holds strokes and writes the three outputs.
    void analyse();

    // Strokes of area 1, 2, 3 (board pixels); read, never changed.
    std::vector<Stroke> mVectors1;
    std::vector<Stroke> mVectors2;
    std::vector<Stroke> mVectors3;
    // Number of strokes of each area; an area with 0 is not analysed and answers 100.
    int mNumOfVectors1 = 0;
    int mNumOfVectors2 = 0;
    int mNumOfVectors3 = 0;
    // Tight box of each area's points, board pixels (edges included).
    double mTopLeftX1 = BOX_START_MIN;
    double mTopLeftY1 = BOX_START_MIN;
    double mBottomRightX1 = 0;
    double mBottomRightY1 = 0;
    double mTopLeftX2 = BOX_START_MIN;
    double mTopLeftY2 = BOX_START_MIN;
    double mBottomRightX2 = 0;
    double mBottomRightY2 = 0;
    double mTopLeftX3 = BOX_START_MIN;
    double mTopLeftY3 = BOX_START_MIN;
    double mBottomRightX3 = 0;
    double mBottomRightY3 = 0;

    // Reading of each area after analyse: 0 to 9 the digit, UNSURE_DIGIT (10), 100 no strokes.
    int mOperand1Value = NO_OPERAND_VALUE;
    int mOperand2Value = NO_OPERAND_VALUE;
    int mOperand3Value = NO_OPERAND_VALUE;

#if defined(PONDREL_RECOGNIZER_DIAGNOSTICS)
    // Test builds only: told which classifier decided an area and by which rule. One hook
    // for all instances, so the object's layout is the same in both builds.
    static inline std::function<void(const vcrules::Decision&)> mDecisionHook;
    // Passes a decision to the hook, when one is set.
    static void reportDecision(const vcrules::Decision& decision) { if (mDecisionHook) mDecisionHook(decision); }
#endif

private:
    friend struct VectorCollectorProbe;

    // Area codes 4 to 6 make a trap scan work on one of the thickened rasters.
    static constexpr int AREA_1PIX = 4;
    static constexpr int AREA_3PIX = 5;
    static constexpr int AREA_4PIX = 6;

    // Grid geometry, as reals: divisions by them are real divisions.
    static constexpr double mAAWidth = 32;
    static constexpr double mAAHeight = 48;
    static constexpr int GRID_CELLS = 32 * 48;

    // Middle row and column positions of the grid; set by the constructor.
    double mVMiddle = 0;
    double mHMiddle = 0;

    // Tuning values.
    int mTrapPixelThreshold = 4;       // a trap region needs more cells than this
    int mLoop1pxPixelThreshold = 40;   // a 1-cell loop of more cells goes to mLoops1pix
    int mLoopPixelThreshold = 1;       // 3-cell and 4-cell loops need more cells than this
    double mCurvature1to2Border = 2;   // curvature border of the classifier for two
    double mCurvature4to9Border = 2.5; // curvature border of the classifiers for four and nine

    // Area rasters: 0 empty, 1 ink; a trap scan marks settled balls 4 and clears them again.
    Grid mAA1{};
    Grid mAA2{};
    Grid mAA3{};
    // Number of ink cells of each area grid.
    int mAA1PixelCount = 0;
    int mAA2PixelCount = 0;
    int mAA3PixelCount = 0;
    // Accumulated curvature of each area's strokes, in cell units.
    double mAA1Curvature = 0;
    double mAA2Curvature = 0;
    double mAA3Curvature = 0;
    // Plotted box of each area: extreme cells of the plotted stroke points. Kept signed so
    // that differences such as MaxXBottom - MinXBottom (0 - 100) come out negative.
    int mAA1MinX = 100, mAA1MaxX = 0, mAA1MinY = 100, mAA1MaxY = 0;
    int mAA2MinX = 100, mAA2MaxX = 0, mAA2MinY = 100, mAA2MaxY = 0;
    int mAA3MinX = 100, mAA3MaxX = 0, mAA3MinY = 100, mAA3MaxY = 0;
    // Largest x of a plotted point in rows 0 to 23; smallest and largest x in rows 24 to 47.
    int mAA1MaxXTop = 0, mAA1MinXBottom = 100, mAA1MaxXBottom = 0;
    int mAA2MaxXTop = 0, mAA2MinXBottom = 100, mAA2MaxXBottom = 0;
    int mAA3MaxXTop = 0, mAA3MinXBottom = 100, mAA3MaxXBottom = 0;

    // The analysed area's ink thickened by 1, 3 and 4 cells, shared by the three areas.
    // Codes: 0 free (enclosed), 1 ink, 2 exterior, 3 marked loop interior.
    Grid mTempArray1pix{};
    Grid mTempArray3pix{};
    Grid mTempArray4pix{};

    // Trap lists of the area under analysis, one per ball direction.
    std::vector<TrapRecord> mGrL;
    std::vector<TrapRecord> mGrR;
    std::vector<TrapRecord> mGrT;
    std::vector<TrapRecord> mGrB;
    std::vector<TrapRecord> mGrLT;
    std::vector<TrapRecord> mGrRB;
    std::vector<TrapRecord> mGrRT;
    std::vector<TrapRecord> mGrLB;
    // Traps of the rescans of the 3-cell raster by the classifiers for four and five.
    std::vector<TrapRecord> mGrAuxiliary;
    // Loops of the area under analysis. A record kept in mLoops4pixFiltered is the same
    // value as its mLoops4pix entry; records never change once appended.
    std::vector<TrapRecord> mLoops1pix;
    std::vector<TrapRecord> mLoops1pixBelowThreshold;
    std::vector<TrapRecord> mLoops3pix;
    std::vector<TrapRecord> mLoops4pix;
    std::vector<TrapRecord> mLoops4pixFiltered;

    // Work stack of the region fills, cell index x * 48 + y; each cell is pushed at most once.
    std::array<int, GRID_CELLS> mFillStack{};

    // One area's measures, selected by area number 1 to 3.
    struct AreaMeasures {
        Grid& grid;
        int& pixelCount;
        double& curvature;
        int& minX;
        int& maxX;
        int& minY;
        int& maxY;
        int& maxXTop;
        int& minXBottom;
        int& maxXBottom;
    };
    AreaMeasures measuresOf(int area);
    // The grid a scan works on: 1 to 3 the area grids, 4 to 6 the thickened rasters.
    Grid& gridOf(int area);
    // A new record: 0, 0, 0, 100, 0, 100, 0.
    static constexpr TrapRecord newTrapRecord() { return {0, 0, 0, 100, 0, 100, 0}; }

    // Empties the eight trap lists and the five loop lists (mGrAuxiliary is left alone).
    void resetAnalysisVars();

    // True when the box's edges and its width and height are finite numbers, so that its strokes
    // can be scaled to the grid. Any other box leaves its area's grid empty and reads as unsure.
    static bool isScalableBox(double topLeftX, double topLeftY, double bottomRightX, double bottomRightY);
    // The input box of area 1 to 3: left, top, right, bottom.
    std::array<double, 4> boxOf(int area) const;

    // Rasterization of one area into its grid, with the plotted-box statistics and curvature.
    void scaleArea(int area, const std::vector<Stroke>& vectors, double topLeftX, double topLeftY,
                   double bottomRightX, double bottomRightY);

    // The eight trap scans: drop balls from one side, append each settled region of more
    // than mTrapPixelThreshold cells to results; cleanUp restores the grid exactly.
    void gravityMethodL(int area, std::vector<TrapRecord>& results, bool cleanUp = true);
    void gravityMethodR(int area, std::vector<TrapRecord>& results, bool cleanUp = true);
    void gravityMethodT(int area, std::vector<TrapRecord>& results, bool cleanUp = true);
    void gravityMethodB(int area, std::vector<TrapRecord>& results, bool cleanUp = true);
    void gravityMethodLT(int area, std::vector<TrapRecord>& results, bool cleanUp = true);
    void gravityMethodLB(int area, std::vector<TrapRecord>& results, bool cleanUp = true);
    void gravityMethodRT(int area, std::vector<TrapRecord>& results, bool cleanUp = true);
    void gravityMethodRB(int area, std::vector<TrapRecord>& results, bool cleanUp = true);
    // Table of one scan (entry borders, fall, slides, depth); defined with the scans.
    struct TrapScan;
    void gravityScan(int area, const TrapScan& scan, std::vector<TrapRecord>& results, bool cleanUp);
    // Writes color into the 8-connected region of cells holding 4 around (x, y), counting it.
    TrapRecord& recursiveAreaMark(Grid& area, int x, int y, int color, TrapRecord& pixelCounter);

    // Finds the loops of area 1 to 3 on its 1-cell, 3-cell and 4-cell rasters.
    void loopDetection(int area);
    // Writes 3 into the 8-connected region of cells holding 0 around (x, y), counting it.
    TrapRecord& recursiveLoopMark(Grid& area, int x, int y, TrapRecord& pixelCounter);
    // The fill behind both marks: writes color into the 8-connected region of cells holding
    // match around (x, y) and adds its cells to pixelCounter; nothing when color is match.
    TrapRecord& markRegion(Grid& grid, int x, int y, int match, int color, TrapRecord& pixelCounter);
    // False when the loop's box lies strictly inside a kept 1-cell loop (or, for depth 4,
    // also a kept 3-cell loop).
    bool isNewLoop(const TrapRecord& loop, int depth) const;

    // Window tests: is the record's centre (useOnlyAverage) or box inside the window given
    // as fractions of the plotted box (or of the whole grid when absolutePosition)?
    bool isTrapInArea(int area, const TrapRecord& trap, bool useOnlyAverage, bool absolutePosition,
                      double minX, double maxX, double minY, double maxY);
    // Number of entries of traps that lie inside the window.
    unsigned numOfTrapsInArea(int area, const std::vector<TrapRecord>& traps, bool useOnlyAverage,
                              bool absolutePosition, double minX, double maxX, double minY, double maxY);
    // Share of the box's columns with ink in the top depth rows is above maxValue.
    bool isTopFlat(int area, int depth, double maxValue, bool absolute = true);
    // Share of the box's columns with ink in the bottom depth + 1 rows is above maxValue.
    bool isBottomFlat(int area, int depth, double maxValue, bool absolute = true);
    // The top edge of a wide glyph descends from left to right.
    bool isTopLTtoRB(int area);
    // The same, stricter, for the classifier for four.
    bool isTopLTtoRB_For4(int area);
    // Share of the box's rows with ink in the right depth + 1 columns is above maxValue.
    bool isRightFlat(int area, int depth, double maxValue, bool absolute = true);
    // A very wide glyph whose leftmost and rightmost columns start at about the same row.
    bool isTopLeftRightHigh(int area);
    // Some R trap has its centre in the upper left quarter of the plotted box.
    bool hasRTrapDirectAccessFromRight(int area);

    // The verdict for one area whose trap and loop lists are filled: 0 to 9 or 10 (unsure).
    int analyseThis(int numOfVectors, int area);

    // The ten digit classifiers: true accepts the area as that digit.
    bool isStrictZero(int numOfVectors, int area, bool skipFalsePositive);
    bool isStrictOne(int numOfVectors, int area, bool skipFalsePositive, bool skipTopCheck = false);
    bool isStrictTwo(int numOfVectors, int area, bool skipFalsePositive);
    bool isStrictThree(int numOfVectors, int area, bool skipFalsePositive);
    bool isStrictFour(int numOfVectors, int area, bool skipFalsePositive);
    bool isStrictFive(int numOfVectors, int area, bool skipFalsePositive);
    bool isStrictSix(int numOfVectors, int area, bool skipFalsePositive);
    bool isStrictSeven(int numOfVectors, int area, bool skipFalsePositive);
    bool isStrictEight(int numOfVectors, int area, bool skipFalsePositive);
    bool isStrictNine(int numOfVectors, int area, bool skipFalsePositive, bool skipProbably4Check = false);

    // Classifier frame: the entry counts of every feature list, one list by its rule name,
    // and a classifier's false-positive filter run on the area's lists (centre windows).
    vcrules::Counts featureCounts() const;
    const std::vector<TrapRecord>& featureList(vcrules::List list) const;
    vcrules::FilterResult runFilter(int area, const vcrules::Filter& filter);
};
