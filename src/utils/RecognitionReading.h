#pragma once
// One reading of up to three digit areas by the recognizer, the way both of its callers drive it:
// the trainer's area manager (window by window) and the game's recognition worker (a request at a
// time). Header only, like the rest of the reading's protocol.
#include <cstddef>
#include <span>

#include "utils/RecognitionArea.h"
#include "utils/RecognitionResult.h"
#include "utils/VectorCollector.h"

namespace reading {

// Puts an area into the recognizer's area 1, 2 or 3: its strokes, their number and its box, each
// edge moved in by margin (the margin by which the area's box reaches beyond its strokes).
inline void loadArea(VectorCollector& vc, int slot, const RecognitionArea& area, double margin)
{
    // The recognizer keeps its three areas in numbered fields.
    auto fill = [&area, margin](std::vector<Stroke>& vectors, int& count, double& left, double& top, double& right,
                                double& bottom) {
        vectors = area.vectors;
        count = static_cast<int>(area.vectors.size());
        left = area.topLeftX + margin;
        top = area.topLeftY + margin;
        right = area.bottomRightX - margin;
        bottom = area.bottomRightY - margin;
    };
    switch (slot) {
    case 1:
        fill(vc.mVectors1, vc.mNumOfVectors1, vc.mTopLeftX1, vc.mTopLeftY1, vc.mBottomRightX1, vc.mBottomRightY1);
        break;
    case 2:
        fill(vc.mVectors2, vc.mNumOfVectors2, vc.mTopLeftX2, vc.mTopLeftY2, vc.mBottomRightX2, vc.mBottomRightY2);
        break;
    default:
        fill(vc.mVectors3, vc.mNumOfVectors3, vc.mTopLeftX3, vc.mTopLeftY3, vc.mBottomRightX3, vc.mBottomRightY3);
        break;
    }
}

// Reads up to three areas (any beyond the third are not looked at) in the recognizer's calling
// order: reset, the areas loaded into its areas 1, 2 and 3, scaleVectors, analyse. Each area's
// verdict that is not NO_OPERAND_VALUE goes into result[firstSlot + k] for the k-th area, and an
// unsure one (UNSURE_DIGIT) sets result[0] to UNSURE_DIGIT as well; the other slots stay as they
// are.
inline void readAreas(VectorCollector& vc, std::span<const RecognitionArea> areas, double margin,
                      RecognitionResult& result, std::size_t firstSlot)
{
    constexpr std::size_t AREAS = 3;
    vc.reset();
    for (std::size_t k = 0; k < AREAS && k < areas.size(); ++k)
        loadArea(vc, static_cast<int>(k + 1), areas[k], margin);
    vc.scaleVectors();
    vc.analyse();
    const int outputs[AREAS] = {vc.mOperand1Value, vc.mOperand2Value, vc.mOperand3Value};
    for (std::size_t k = 0; k < AREAS; ++k) {
        if (outputs[k] == VectorCollector::NO_OPERAND_VALUE)
            continue;
        result[firstSlot + k] = outputs[k];
        if (outputs[k] == UNSURE_DIGIT)
            result[0] = UNSURE_DIGIT;
    }
}

} // namespace reading
