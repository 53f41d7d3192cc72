// Temporary placeholders so that the recognizer links while its parts are being written.
// Each function here is a trivial stand-in that answers "not found"; whoever implements a
// function deletes its placeholder from this file in the same change. The file goes away
// once it is empty.
#include "utils/VectorCollector.h"

bool VectorCollector::isTrapInArea(int, const TrapRecord&, bool, bool, double, double, double, double) { return false; }
unsigned VectorCollector::numOfTrapsInArea(int, const std::vector<TrapRecord>&, bool, bool, double, double, double, double) { return 0; }
bool VectorCollector::isTopFlat(int, int, double, bool) { return false; }
bool VectorCollector::isBottomFlat(int, int, double, bool) { return false; }
bool VectorCollector::isTopLTtoRB(int) { return false; }
bool VectorCollector::isTopLTtoRB_For4(int) { return false; }
bool VectorCollector::isRightFlat(int, int, double, bool) { return false; }
bool VectorCollector::isTopLeftRightHigh(int) { return false; }
bool VectorCollector::hasRTrapDirectAccessFromRight(int) { return false; }

void VectorCollector::analyse() {}
int VectorCollector::analyseThis(int, int) { return 10; }

bool VectorCollector::isStrictZero(int, int, bool) { return false; }
bool VectorCollector::isStrictOne(int, int, bool, bool) { return false; }
bool VectorCollector::isStrictTwo(int, int, bool) { return false; }
bool VectorCollector::isStrictThree(int, int, bool) { return false; }
bool VectorCollector::isStrictSeven(int, int, bool) { return false; }
