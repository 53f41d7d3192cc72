#pragma once
// Groups the board's strokes into digit areas, reads them with the recognizer in windows of up to
// three areas, and checks two regroupings of the single strokes against the expected answer.
#include <array>
#include <vector>

#include "utils/RecognitionArea.h"
#include "utils/RecognitionResult.h"
#include "utils/VectorCollector.h"

class RecognitionAreaManager {
public:
    // Files one finished stroke of at least two points: it joins the first area (by left edge) that
    // it reaches, or opens a new one; it is also kept on its own.
    void addVector(Stroke newVector);
    // Forgets every stroke and area and empties the recognizer's inputs.
    void reset();
    // The reading of the board, judged against the number the child should have written; a
    // regrouping of the strokes is returned only when it reads exactly that number.
    RecognitionResult analyze(int expectingResult);
    // value in the seven-slot form of a reading (splitDigits).
    RecognitionResult splitIntValue(int value) const { return splitDigits(value); }

    // The digit areas, sorted by left edge (read by tests and the benchmark).
    const std::vector<RecognitionArea>& areas() const { return mAreas; }
    // One area per stroke, in drawing order until a reading sorts them.
    const std::vector<RecognitionArea>& rawVectors() const { return mRawVectors; }

private:
    // The reading of a list of areas, in windows of three starting at 0, 2 and 4; more than five
    // areas are refused.
    RecognitionResult analyzeAreas(const std::vector<RecognitionArea>& areas);
    // True when all seven slots are equal.
    static bool isResultCorrect(const RecognitionResult& result, const RecognitionResult& expect);
    // True when the two boxes overlap (edges included); then the overlap's measures are kept.
    bool areAreasIntersected(double left1, double top1, double right1, double bottom1,
                             double left2, double top2, double right2, double bottom2);
    // Orders: by left edge, and by the centre of the box.
    static bool areaSort(const RecognitionArea& a, const RecognitionArea& b);
    static bool areaSortAverage(const RecognitionArea& a, const RecognitionArea& b);

    // Measures of the last intersection found: area, width and height (each at least 1), width / height.
    double mIntersectionAreaSize = 0;
    double mIntersectionWidth = 0;
    double mIntersectionHeight = 0;
    double mIntersectionWidthToHeight = 0;

    VectorCollector mVC;
    std::vector<RecognitionArea> mAreas;
    std::vector<RecognitionArea> mRawVectors;
};
