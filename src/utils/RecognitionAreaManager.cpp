#include "utils/RecognitionAreaManager.h"

#include <algorithm>
#include <span>

#include "utils/RecognitionReading.h"

namespace {

// Strokes a child usually needs for a digit: 4, 5 and 7 take two, the others one.
int usualStrokeCount(int digit)
{
    return (digit == 4 || digit == 5 || digit == 7) ? 2 : 1;
}

// The tight box of a stroke's points.
void strokeBox(const Stroke& s, double& left, double& top, double& right, double& bottom)
{
    // The starting values assume coordinates from 0 to BOX_START_MIN; a box wholly below 0 would
    // keep its right or bottom edge at 0. The loop bound i + 1 < size handles an empty stroke
    // without wrapping round and ignores an unpaired last number.
    left = BOX_START_MIN;
    top = BOX_START_MIN;
    right = 0;
    bottom = 0;
    for (size_t i = 0; i + 1 < s.size(); i += 2) {
        left = std::min(left, s[i]);
        right = std::max(right, s[i]);
        top = std::min(top, s[i + 1]);
        bottom = std::max(bottom, s[i + 1]);
    }
}

// Widens an area's box to take in another box.
void growBox(RecognitionArea& area, double left, double top, double right, double bottom)
{
    area.topLeftX = std::min(area.topLeftX, left);
    area.topLeftY = std::min(area.topLeftY, top);
    area.bottomRightX = std::max(area.bottomRightX, right);
    area.bottomRightY = std::max(area.bottomRightY, bottom);
}

} // namespace

void RecognitionAreaManager::addVector(Stroke newVector)
{
    double left, top, right, bottom;
    strokeBox(newVector, left, top, right, bottom);
    // A straight vertical or horizontal stroke has a box of zero width or height; counting at
    // least 1 keeps size and h usable as divisors in the thin-touch test.
    const double w = std::max(right - left, 1.0);
    const double h = std::max(bottom - top, 1.0);
    const double size = w * h;

    bool taken = false;
    for (RecognitionArea& area : mAreas) {
        const double aw = std::max(area.bottomRightX - area.topLeftX, 1.0);
        const double ah = std::max(area.bottomRightY - area.topLeftY, 1.0);
        const double asize = aw * ah;

        // The larger box reaches a little further up and down, so that a bar written just above or
        // below a digit's body still joins it.
        bool reached;
        // Only the larger box is stretched, by 15% of its own height at each end: an area from y
        // 50 to 150 reaches from 35 to 165. On equal sizes the new stroke's box is the one
        // stretched.
        if (asize > size) {
            reached = areAreasIntersected(area.topLeftX, area.topLeftY - 0.15 * ah, area.bottomRightX,
                                          area.bottomRightY + 0.15 * ah, left, top, right, bottom);
        } else {
            reached = areAreasIntersected(area.topLeftX, area.topLeftY, area.bottomRightX, area.bottomRightY,
                                          left, top - 0.15 * h, right, bottom + 0.15 * h);
        }
        if (!reached)
            continue;

        // Two glyphs side by side whose boxes share only a narrow strip along most of their height
        // stay apart.
        if (areAreasIntersected(area.topLeftX, area.topLeftY, area.bottomRightX, area.bottomRightY,
                                left, top, right, bottom)) {
            // The measures come from the unstretched boxes, since the call just above overwrote
            // those of the stretched test. Two boxes of 40 x 100 sharing a strip of 4 x 95 give
            // 380 / 4000 = 0.095 of each area, 0.95 of each height and a ratio of 0.04, so they
            // stay apart. A stroke that reaches the area only through the stretch skips this test
            // and joins.
            const bool thinTouch = mIntersectionAreaSize / size < 0.15 && mIntersectionAreaSize / asize < 0.15 &&
                                   mIntersectionHeight / h > 0.8 && mIntersectionHeight / ah > 0.8 &&
                                   mIntersectionWidthToHeight < 0.15;
            if (thinTouch)
                continue;
        }

        // The stroke is copied here because mRawVectors still needs it after the loop. The break
        // that follows means a stroke reaching two areas joins only the leftmost one; the areas
        // themselves are not merged.
        area.vectors.push_back(newVector);
        growBox(area, left, top, right, bottom);
        taken = true;
        break;
    }
    if (!taken)
        mAreas.push_back(RecognitionArea{{newVector}, left, top, right, bottom});

    mRawVectors.push_back(RecognitionArea{{std::move(newVector)}, left, top, right, bottom});
    // A joined stroke can move an area's left edge, so the order is restored after every stroke;
    // the loop above and the slot order of a reading both rely on it.
    std::stable_sort(mAreas.begin(), mAreas.end(), areaSort);
}

void RecognitionAreaManager::reset()
{
    mVC.reset();
    mAreas = {};
    mRawVectors = {};
}

RecognitionResult RecognitionAreaManager::analyze(int expectingResult)
{
    // A number outside 0 to DIGIT_LIMIT - 1 yields no expected digits, so digits and typical stay
    // 0 and no regrouping is tried for a board with strokes.
    const RecognitionResult expected = splitIntValue(expectingResult);
    const RecognitionResult first = analyzeAreas(mAreas);
    if (isResultCorrect(first, expected))
        return first;

    int digits = 0;
    int typical = 0;
    for (size_t slot = 1; slot < 7; ++slot) {
        if (expected[slot] != NO_DIGIT) {
            ++digits;
            typical += usualStrokeCount(expected[slot]);
        }
    }
    // For an expected 47, digits is 2 and typical is 4: two strokes are read one by one, four are
    // regrouped in pairs, and three leave the first reading as the answer.
    const int strokes = static_cast<int>(mRawVectors.size());

    if (digits == strokes) {
        // One digit per stroke: the strokes may have merged into fewer areas.
        std::stable_sort(mRawVectors.begin(), mRawVectors.end(), areaSort);
        const RecognitionResult single = analyzeAreas(mRawVectors);
        if (isResultCorrect(single, expected))
            return single;
    } else if (strokes == typical) {
        // Each digit got its usual number of strokes: group them by that count, left to right.
        std::stable_sort(mRawVectors.begin(), mRawVectors.end(), areaSortAverage);
        std::vector<RecognitionArea> regrouped;
        size_t next = 0;
        for (size_t slot = 1; slot < 7; ++slot) {
            if (expected[slot] == NO_DIGIT)
                continue;
            RecognitionArea area;
            // next cannot run past the end, because this branch requires strokes == typical, the
            // sum of these same counts. For 41, the two leftmost strokes by centre form the 4 and
            // the third forms the 1.
            for (int k = 0; k < usualStrokeCount(expected[slot]); ++k) {
                const RecognitionArea& raw = mRawVectors[next++];
                area.vectors.push_back(raw.vectors.front());
                growBox(area, raw.topLeftX, raw.topLeftY, raw.bottomRightX, raw.bottomRightY);
            }
            regrouped.push_back(std::move(area));
        }
        mAreas = std::move(regrouped);
        const RecognitionResult grouped = analyzeAreas(mAreas);
        if (isResultCorrect(grouped, expected))
            return grouped;
    }
    return first;
}

RecognitionResult RecognitionAreaManager::analyzeAreas(const std::vector<RecognitionArea>& areas)
{
    RecognitionResult result;
    result.fill(NO_DIGIT);
    const size_t n = areas.size();
    if (n > 5) {
        result[0] = UNSURE_DIGIT;
        result[1] = UNSURE_DIGIT;
        return result;
    }
    // Windows start at 0, 2 and 4; the last area of a window is read again as the first of the next,
    // and gets the same verdict, since an area's verdict does not depend on its neighbours.
    // The trainer's boxes are tight: no margin to take off.
    for (size_t i = 0; i < n; i += 2)
        reading::readAreas(mVC, std::span(areas).subspan(i, std::min<size_t>(3, n - i)), 0, result, i + 1);
    return result;
}

bool RecognitionAreaManager::isResultCorrect(const RecognitionResult& result, const RecognitionResult& expect)
{
    return result == expect;
}

bool RecognitionAreaManager::areAreasIntersected(double left1, double top1, double right1, double bottom1,
                                                 double left2, double top2, double right2, double bottom2)
{
    if (left1 > right2 || left2 > right1 || top1 > bottom2 || top2 > bottom1)
        return false;
    // Boxes that merely touch overlap by 0, which is raised to 1 so that the ratio below never
    // divides by zero. When the function returns false the four measures keep their earlier
    // values, so read them only after a true result.
    mIntersectionWidth = std::max(std::min(right1, right2) - std::max(left1, left2), 1.0);
    mIntersectionHeight = std::max(std::min(bottom1, bottom2) - std::max(top1, top2), 1.0);
    mIntersectionAreaSize = mIntersectionWidth * mIntersectionHeight;
    mIntersectionWidthToHeight = mIntersectionWidth / mIntersectionHeight;
    return true;
}

bool RecognitionAreaManager::areaSort(const RecognitionArea& a, const RecognitionArea& b)
{
    return a.topLeftX < b.topLeftX;
}

bool RecognitionAreaManager::areaSortAverage(const RecognitionArea& a, const RecognitionArea& b)
{
    // Boxes spanning x 0 to 60 and 20 to 30 have centres 30 and 25, so the second comes first
    // here, though areaSort would put it last.
    return (a.topLeftX + a.bottomRightX) / 2 < (b.topLeftX + b.bottomRightX) / 2;
}
