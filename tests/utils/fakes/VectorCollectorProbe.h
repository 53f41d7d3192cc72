/*
 * Static forwarders hand each call to a VectorCollector that the test owns and passes in, so the
 * probe keeps no state and whatever carries over from one call to the next lives in that
 * collector. The grid and list accessors return references into it, which lets a test plant ink,
 * traps or loops by hand and then ask a single rule or classifier about them. A test can instead
 * fill the grid, run the scans and look at the lists they produced. Nothing is cleared between
 * calls unless the test does so, so a collector reused for several cases needs its grid and lists
 * emptied first.
 */
#pragma once
// Test access to the recognizer's internals: the tests set features and call the private
// operations through these forwarders rather than through the whole reading.
#include <vector>

#include "utils/VectorCollector.h"

// Reaching private members works only while VectorCollector names this struct as a friend, so
// renaming it here means changing that declaration too.
struct VectorCollectorProbe {
    using Grid = VectorCollector::Grid;
    using List = std::vector<TrapRecord>;

    static Grid& grid(VectorCollector& v, int area) { return v.gridOf(area); }
    // Returned by value, unlike the grid: assigning to the result leaves the collector as it was.
    static VectorCollector::AreaMeasures measures(VectorCollector& v, int area) { return v.measuresOf(area); }
    static double vMiddle(const VectorCollector& v) { return v.mVMiddle; }

    // A caller must bind the result as a reference to change the collector; a plain List variable
    // would take a copy, and traps added to that would never reach the collector.
    static List& grL(VectorCollector& v) { return v.mGrL; }
    static List& grR(VectorCollector& v) { return v.mGrR; }
    static List& grT(VectorCollector& v) { return v.mGrT; }
    static List& grB(VectorCollector& v) { return v.mGrB; }
    static List& grLT(VectorCollector& v) { return v.mGrLT; }
    static List& grRB(VectorCollector& v) { return v.mGrRB; }
    static List& grRT(VectorCollector& v) { return v.mGrRT; }
    static List& grLB(VectorCollector& v) { return v.mGrLB; }
    static List& grAuxiliary(VectorCollector& v) { return v.mGrAuxiliary; }
    static List& loops1pix(VectorCollector& v) { return v.mLoops1pix; }
    static List& loops1pixBelowThreshold(VectorCollector& v) { return v.mLoops1pixBelowThreshold; }
    static List& loops3pix(VectorCollector& v) { return v.mLoops3pix; }
    static List& loops4pix(VectorCollector& v) { return v.mLoops4pix; }
    static List& loops4pixFiltered(VectorCollector& v) { return v.mLoops4pixFiltered; }

    static void resetAnalysisVars(VectorCollector& v) { v.resetAnalysisVars(); }
    // The scan's target list is the caller's choice, either one of the collector's own or a local
    // one. The cleanUp default stated here is always passed on explicitly, so these forwarders
    // never use a default of the collector's.
    static void gravityMethodL(VectorCollector& v, int area, List& r, bool cleanUp = true) { v.gravityMethodL(area, r, cleanUp); }
    static void gravityMethodR(VectorCollector& v, int area, List& r, bool cleanUp = true) { v.gravityMethodR(area, r, cleanUp); }
    static void gravityMethodT(VectorCollector& v, int area, List& r, bool cleanUp = true) { v.gravityMethodT(area, r, cleanUp); }
    static void gravityMethodB(VectorCollector& v, int area, List& r, bool cleanUp = true) { v.gravityMethodB(area, r, cleanUp); }
    static void gravityMethodLT(VectorCollector& v, int area, List& r, bool cleanUp = true) { v.gravityMethodLT(area, r, cleanUp); }
    static void gravityMethodLB(VectorCollector& v, int area, List& r, bool cleanUp = true) { v.gravityMethodLB(area, r, cleanUp); }
    static void gravityMethodRT(VectorCollector& v, int area, List& r, bool cleanUp = true) { v.gravityMethodRT(area, r, cleanUp); }
    static void gravityMethodRB(VectorCollector& v, int area, List& r, bool cleanUp = true) { v.gravityMethodRB(area, r, cleanUp); }
    // The eight scans of one area into their lists, in the order of a reading.
    static void allScans(VectorCollector& v, int area)
    {
        // These calls go straight to the collector without a third argument, so its own default
        // applies and a changed default in the forwarders above would not reach them. All eight
        // lists have the same type, so a scan paired with the wrong list would still compile. No
        // reset is made first; that is left to the caller.
        v.gravityMethodL(area, v.mGrL);
        v.gravityMethodR(area, v.mGrR);
        v.gravityMethodT(area, v.mGrT);
        v.gravityMethodB(area, v.mGrB);
        v.gravityMethodLT(area, v.mGrLT);
        v.gravityMethodRB(area, v.mGrRB);
        v.gravityMethodRT(area, v.mGrRT);
        v.gravityMethodLB(area, v.mGrLB);
    }
    static void loopDetection(VectorCollector& v, int area) { v.loopDetection(area); }
    static bool isNewLoop(const VectorCollector& v, const TrapRecord& loop, int depth) { return v.isNewLoop(loop, depth); }
    // The area comes last here, after the vector count, while the scans take it first; both are
    // int, so swapped arguments compile.
    static int analyseThis(VectorCollector& v, int numOfVectors, int area) { return v.analyseThis(numOfVectors, area); }

    // The two flags and the four doubles are told apart by position alone, so their order must
    // match isTrapInArea exactly.
    static bool isTrapInArea(VectorCollector& v, int area, const TrapRecord& t, bool avg, bool abs, double a, double b, double c, double d) { return v.isTrapInArea(area, t, avg, abs, a, b, c, d); }
    // The count is unsigned: subtracting 2 from a count of 1 wraps to a huge number instead of
    // giving -1.
    static unsigned numOfTrapsInArea(VectorCollector& v, int area, const List& l, bool avg, bool abs, double a, double b, double c, double d) { return v.numOfTrapsInArea(area, l, avg, abs, a, b, c, d); }
    static bool isTopFlat(VectorCollector& v, int area, int depth, double maxValue, bool absolute = true) { return v.isTopFlat(area, depth, maxValue, absolute); }
    static bool isBottomFlat(VectorCollector& v, int area, int depth, double maxValue, bool absolute = true) { return v.isBottomFlat(area, depth, maxValue, absolute); }
    static bool isRightFlat(VectorCollector& v, int area, int depth, double maxValue, bool absolute = true) { return v.isRightFlat(area, depth, maxValue, absolute); }
    static bool isTopLTtoRB(VectorCollector& v, int area) { return v.isTopLTtoRB(area); }
    static bool isTopLTtoRB_For4(VectorCollector& v, int area) { return v.isTopLTtoRB_For4(area); }
    static bool isTopLeftRightHigh(VectorCollector& v, int area) { return v.isTopLeftRightHigh(area); }
    static bool hasRTrapDirectAccessFromRight(VectorCollector& v, int area) { return v.hasRTrapDirectAccessFromRight(area); }
    static vcrules::Counts featureCounts(const VectorCollector& v) { return v.featureCounts(); }
    // Runs one filter on its own, so a test can check its result without going through a
    // classifier.
    static vcrules::FilterResult runFilter(VectorCollector& v, int area, const vcrules::Filter& f) { return v.runFilter(area, f); }
    // The ten classifiers, with the driver's flags unless given.
    static bool isStrictZero(VectorCollector& v, int n, int area, bool skip = false) { return v.isStrictZero(n, area, skip); }
    static bool isStrictOne(VectorCollector& v, int n, int area, bool skip = false, bool skipTop = false) { return v.isStrictOne(n, area, skip, skipTop); }
    static bool isStrictTwo(VectorCollector& v, int n, int area, bool skip = false) { return v.isStrictTwo(n, area, skip); }
    static bool isStrictThree(VectorCollector& v, int n, int area, bool skip = false) { return v.isStrictThree(n, area, skip); }
    static bool isStrictFour(VectorCollector& v, int n, int area, bool skip = false) { return v.isStrictFour(n, area, skip); }
    static bool isStrictFive(VectorCollector& v, int n, int area, bool skip = false) { return v.isStrictFive(n, area, skip); }
    static bool isStrictSix(VectorCollector& v, int n, int area, bool skip = false) { return v.isStrictSix(n, area, skip); }
    static bool isStrictSeven(VectorCollector& v, int n, int area, bool skip = false) { return v.isStrictSeven(n, area, skip); }
    static bool isStrictEight(VectorCollector& v, int n, int area, bool skip = false) { return v.isStrictEight(n, area, skip); }
    // Setting skip4 means spelling out skip as well: false, true sets skip4 alone, while a single
    // true sets only skip.
    static bool isStrictNine(VectorCollector& v, int n, int area, bool skip = false, bool skip4 = false) { return v.isStrictNine(n, area, skip, skip4); }
};
