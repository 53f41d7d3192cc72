// The analysis driver and the classifier frame: measure each area, apply the general limits and
// ask the ten digit classifiers in their fixed order.
#include "utils/VectorCollector.h"

namespace {

// Largest size each list may have before an area counts as a scribble, in rule-table order
// L, R, T, B, LT, RB, RT, LB, then Loops1, Loops3, Loops4.
constexpr std::array<int, 11> LIST_LIMITS{4, 4, 3, 3, 3, 4, 3, 3, 2, 3, 3};
// More traps than this in all eight lists together is a scribble too.
constexpr int TRAP_TOTAL_LIMIT = 12;
// More ink cells than this is a scribble.
constexpr int INK_LIMIT = 200;

using vcrules::Stage;

} // namespace

void VectorCollector::analyse()
{
    const std::array<int, 3> strokeCounts{mNumOfVectors1, mNumOfVectors2, mNumOfVectors3};
    std::array<int*, 3> outputs{&mOperand1Value, &mOperand2Value, &mOperand3Value};
    for (int area = 1; area <= 3; ++area) {
        const int numOfVectors = strokeCounts[area - 1];
        if (numOfVectors <= 0) continue;
        // The lists are empty here after every verdict; clearing again keeps a stray entry
        // from ever leaking into an area's reading.
        resetAnalysisVars();
        gravityMethodL(area, mGrL);
        gravityMethodR(area, mGrR);
        gravityMethodT(area, mGrT);
        gravityMethodB(area, mGrB);
        gravityMethodLT(area, mGrLT);
        gravityMethodRB(area, mGrRB);
        gravityMethodRT(area, mGrRT);
        gravityMethodLB(area, mGrLB);
        loopDetection(area);
        *outputs[area - 1] = analyseThis(numOfVectors, area);
    }
}

int VectorCollector::analyseThis(int numOfVectors, int area)
{
    // The driver's own rejections, reported as decisions of "classifier" 10.
    const auto unsure = [](int step, std::string_view why) {
        VC_REPORT(10, false, Stage::Check, step, why);
        static_cast<void>(step);
        static_cast<void>(why);
        return UNSURE_DIGIT;
    };
    const int verdict = [&] {
        const std::array<double, 4> box = boxOf(area);
        if (!isScalableBox(box[0], box[1], box[2], box[3])) return unsure(0, "box not finite");
        if (measuresOf(area).pixelCount > INK_LIMIT) return unsure(1, "ink");

        const vcrules::Counts c = featureCounts();
        for (int i = 0; i < static_cast<int>(LIST_LIMITS.size()); ++i) {
            if (c.n[i] > LIST_LIMITS[i]) return unsure(2, "list limit");
        }
        int traps = 0;
        for (int i = 0; i < vcrules::kTrapListCount; ++i) traps += c.n[i];
        if (traps > TRAP_TOTAL_LIMIT) return unsure(3, "trap total");

        if (isStrictZero(numOfVectors, area, false)) return 0;
        if (isStrictOne(numOfVectors, area, false, false)) return 1;
        if (isStrictTwo(numOfVectors, area, false)) return 2;
        if (isStrictThree(numOfVectors, area, false)) return 3;
        if (isStrictFive(numOfVectors, area, false)) return 5;
        if (isStrictSix(numOfVectors, area, false)) return 6;
        if (isStrictEight(numOfVectors, area, false)) return 8;
        if (isStrictNine(numOfVectors, area, false)) return 9;
        if (isStrictFour(numOfVectors, area, false)) return 4;
        if (isStrictSeven(numOfVectors, area, false)) return 7;
        return unsure(5, "no classifier");
    }();
    resetAnalysisVars();
    return verdict;
}

vcrules::Counts VectorCollector::featureCounts() const
{
    vcrules::Counts c;
    for (int i = 0; i < vcrules::kListCount; ++i)
        c.n[i] = static_cast<int>(featureList(static_cast<vcrules::List>(i)).size());
    return c;
}

const std::vector<TrapRecord>& VectorCollector::featureList(vcrules::List list) const
{
    using vcrules::List;
    switch (list) {
    case List::L: return mGrL;
    case List::R: return mGrR;
    case List::T: return mGrT;
    case List::B: return mGrB;
    case List::LT: return mGrLT;
    case List::RB: return mGrRB;
    case List::RT: return mGrRT;
    case List::LB: return mGrLB;
    case List::Loops1: return mLoops1pix;
    case List::Loops3: return mLoops3pix;
    case List::Loops4: return mLoops4pix;
    case List::Loops1Below: return mLoops1pixBelowThreshold;
    case List::Loops4F: return mLoops4pixFiltered;
    case List::Aux: return mGrAuxiliary;
    }
    return mGrL;
}

vcrules::FilterResult VectorCollector::runFilter(int area, const vcrules::Filter& filter)
{
    return vcrules::runFilter(
        filter, featureCounts(), [this](vcrules::List list) -> const std::vector<TrapRecord>& { return featureList(list); },
        [this, area](const TrapRecord& entry, const vcrules::Window& w) {
            return isTrapInArea(area, entry, true, false, w.minX, w.maxX, w.minY, w.maxY);
        });
}
