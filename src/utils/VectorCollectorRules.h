// The notation of the digit classifiers' false-positive filters, as data.
//
// Each classifier of VectorCollector rejects implausible areas with three kinds of rules before it
// looks at the shape: count rules on the sizes of the trap lists, a set of allowed presence
// patterns (which trap lists are non-empty) and window rules (where the list entries may or may
// not lie in the plotted box). Writing them as tables keeps hundreds of conditions readable and
// lets a test compare every table with its source row by row.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace vcrules {

// The feature lists a rule can name: the eight trap lists (named after the direction the balls
// come from), then the loop lists and the auxiliary rescan list.
enum class List : std::uint8_t {
    L, R, T, B, LT, RB, RT, LB,
    Loops1, Loops3, Loops4, Loops1Below, Loops4F, Aux
};
inline constexpr int kListCount = 14;
inline constexpr int kTrapListCount = 8;

// Short name of a list, as the rule tables write it.
constexpr std::string_view listName(List list) {
    constexpr std::array<std::string_view, kListCount> names{
        "L", "R", "T", "B", "LT", "RB", "RT", "LB",
        "Loops1", "Loops3", "Loops4", "Loops1Below", "Loops4F", "Aux"};
    return names[static_cast<int>(list)];
}

// Entry counts of every list at the time of a test.
struct Counts {
    std::array<int, kListCount> n{};
    constexpr int operator[](List list) const { return n[static_cast<int>(list)]; }
    constexpr int& operator[](List list) { return n[static_cast<int>(list)]; }
};

// Presence pattern index: bit i is set when trap list i (L = bit 0 ... LB = bit 7) is non-empty.
constexpr int patternIndex(const Counts& c) {
    int index = 0;
    for (int i = 0; i < kTrapListCount; ++i) {
        if (c.n[i] > 0) index |= 1 << i;
    }
    return index;
}

// Centre of a trap or loop record (sum of x / count, sum of y / count), as reals.
template <class Record>
constexpr double centreX(const Record& r) { return static_cast<double>(r[1]) / static_cast<double>(r[0]); }
template <class Record>
constexpr double centreY(const Record& r) { return static_cast<double>(r[2]) / static_cast<double>(r[0]); }

// --- count rules -------------------------------------------------------------------------------

enum class CountKind : std::uint8_t {
    AllAbove,   // every named list holds more than `bound` entries (a pair or a triple)
    AllEmpty,   // every named list is empty
    SumAbove,   // the sum of the named lists exceeds `bound`
    SumBelow,   // the sum of the named lists is less than `bound`
};

// A condition on two or three list counts; the area is rejected when it holds.
struct CountRule {
    CountKind kind;
    int bound;
    std::uint8_t size;
    std::array<List, 3> lists;

    // True when the condition holds, i.e. the rule rejects the area.
    constexpr bool rejects(const Counts& c) const {
        int sum = 0;
        bool all = true;
        for (int i = 0; i < size; ++i) {
            const int n = c[lists[i]];
            sum += n;
            if (kind == CountKind::AllAbove && !(n > bound)) all = false;
            if (kind == CountKind::AllEmpty && n != 0) all = false;
        }
        switch (kind) {
        case CountKind::AllAbove:
        case CountKind::AllEmpty: return all;
        case CountKind::SumAbove: return sum > bound;
        case CountKind::SumBelow: return sum < bound;
        }
        return false;
    }
};

// "Both of a pair above k".
constexpr CountRule bothAbove(int k, List a, List b) { return {CountKind::AllAbove, k, 2, {a, b, a}}; }
// "All of a triple above k" (the tables only use k = 1).
constexpr CountRule allAbove(int k, List a, List b, List c) { return {CountKind::AllAbove, k, 3, {a, b, c}}; }
// "Both of a pair empty".
constexpr CountRule bothEmpty(List a, List b) { return {CountKind::AllEmpty, 0, 2, {a, b, a}}; }
// "All of a triple empty".
constexpr CountRule allEmpty(List a, List b, List c) { return {CountKind::AllEmpty, 0, 3, {a, b, c}}; }
// "A + B above k".
constexpr CountRule sumAbove(int k, List a, List b) { return {CountKind::SumAbove, k, 2, {a, b, a}}; }
// "A + B + C above k".
constexpr CountRule sumAbove(int k, List a, List b, List c) { return {CountKind::SumAbove, k, 3, {a, b, c}}; }
// "A + B below k".
constexpr CountRule sumBelow(int k, List a, List b) { return {CountKind::SumBelow, k, 2, {a, b, a}}; }
// "A + B + C below k".
constexpr CountRule sumBelow(int k, List a, List b, List c) { return {CountKind::SumBelow, k, 3, {a, b, c}}; }

// --- allowed presence patterns -----------------------------------------------------------------

// The set of allowed pattern indices, built from the 64 hex digits of a table (bit i = pattern i;
// bit 0 is the lowest bit of the last digit).
class PatternMask {
public:
    // Parses the 64-digit mask; consteval so a mistyped table fails to compile.
    consteval explicit PatternMask(std::string_view hex) {
        if (hex.size() != 64) throw "a pattern mask has 64 hex digits";
        for (int pos = 0; pos < 64; ++pos) {
            const char ch = hex[pos];
            int digit = 0;
            if (ch >= '0' && ch <= '9') digit = ch - '0';
            else if (ch >= 'a' && ch <= 'f') digit = ch - 'a' + 10;
            else if (ch >= 'A' && ch <= 'F') digit = ch - 'A' + 10;
            else throw "not a hex digit";
            const int lowBit = (63 - pos) * 4;
            mWords[lowBit / 64] |= static_cast<std::uint64_t>(digit) << (lowBit % 64);
        }
    }

    // True when pattern `index` (0 to 255) is allowed.
    constexpr bool allows(int index) const {
        return index >= 0 && index < 256 && ((mWords[index / 64] >> (index % 64)) & 1u) != 0;
    }

    // Number of allowed patterns.
    constexpr int count() const {
        int n = 0;
        for (int i = 0; i < 256; ++i) n += allows(i) ? 1 : 0;
        return n;
    }

private:
    std::array<std::uint64_t, 4> mWords{};  // mWords[0] holds patterns 0 to 63
};

// --- window rules ------------------------------------------------------------------------------

// A window as fractions of the plotted box: x from boxMinX + w * minX to boxMinX + w * maxX, y
// alike; bounds inclusive.
struct Window {
    double minX, maxX, minY, maxY;
};

enum class WindowKind : std::uint8_t {
    AllInside,          // every entry lies in the window (an empty list passes)
    AllInsideOneOfTwo,  // every entry lies in at least one of the two windows (two table rows)
    NoneInside,         // no entry lies in the window
    MoreThanInside,     // rejects when more than `bound` entries lie in the window
};

// One rule of a window table, tested on the entries' centres.
struct WindowRule {
    List list;
    WindowKind kind;
    Window window;
    Window second{};  // the second window of AllInsideOneOfTwo
    int bound = 0;    // k of MoreThanInside

    // Rows the rule takes in its table: two for "all inside one of two", else one.
    constexpr int rows() const { return kind == WindowKind::AllInsideOneOfTwo ? 2 : 1; }
};

// "All inside".
constexpr WindowRule allInside(List list, Window w) { return {list, WindowKind::AllInside, w}; }
// "All inside one of two".
constexpr WindowRule allInsideOneOf(List list, Window a, Window b) {
    return {list, WindowKind::AllInsideOneOfTwo, a, b};
}
// "None inside".
constexpr WindowRule noneInside(List list, Window w) { return {list, WindowKind::NoneInside, w}; }
// "More than k inside".
constexpr WindowRule moreThanInside(List list, int k, Window w) {
    return {list, WindowKind::MoreThanInside, w, {}, k};
}

// Whether a list of entries passes a window rule; `inside(entry, window)` is the centre test.
template <class Entries, class Inside>
constexpr bool windowRulePasses(const WindowRule& rule, const Entries& entries, Inside&& inside) {
    int hits = 0;
    for (const auto& entry : entries) {
        const bool in = inside(entry, rule.window);
        switch (rule.kind) {
        case WindowKind::AllInside:
            if (!in) return false;
            break;
        case WindowKind::AllInsideOneOfTwo:
            if (!in && !inside(entry, rule.second)) return false;
            break;
        case WindowKind::NoneInside:
            if (in) return false;
            break;
        case WindowKind::MoreThanInside:
            if (in && ++hits > rule.bound) return false;
            break;
        }
    }
    return true;
}

// --- the filter --------------------------------------------------------------------------------

// The false-positive filter of one classifier.
struct Filter {
    std::span<const CountRule> counts;
    PatternMask patterns;
    std::span<const WindowRule> windows;

    // Number of table rows the window rules take (a rule of two windows takes two).
    constexpr int windowRows() const {
        int rows = 0;
        for (const WindowRule& rule : windows) rows += rule.rows();
        return rows;
    }
};

// Where a classifier decided.
enum class Stage : std::uint8_t {
    Passed,   // the filter let the area through
    Check,    // a check before the filter
    Count,    // a count rule (row = its position in the list, from 1)
    Pattern,  // the presence pattern is not allowed (row = the pattern index)
    Window,   // a window rule (row = its first row in the table, from 1)
    Shape,    // a shape rule (row = its step number)
};

// The outcome of a filter: Stage::Passed, or the rule that rejected.
struct FilterResult {
    Stage stage = Stage::Passed;
    int row = 0;

    // True when no rule rejected.
    constexpr bool passed() const { return stage == Stage::Passed; }
};

// Runs a filter. `entriesOf(list)` gives a list's entries, `inside(entry, window)` the centre
// window test of the area. Any failing rule rejects, so the first one found is reported.
template <class EntriesOf, class Inside>
constexpr FilterResult runFilter(const Filter& filter, const Counts& counts, EntriesOf&& entriesOf,
                                 Inside&& inside) {
    int row = 1;
    for (const CountRule& rule : filter.counts) {
        if (rule.rejects(counts)) return {Stage::Count, row};
        ++row;
    }
    const int pattern = patternIndex(counts);
    if (!filter.patterns.allows(pattern)) return {Stage::Pattern, pattern};
    row = 1;
    for (const WindowRule& rule : filter.windows) {
        if (!windowRulePasses(rule, entriesOf(rule.list), inside)) return {Stage::Window, row};
        row += rule.rows();
    }
    return {};
}

// --- the decision trace ------------------------------------------------------------------------

// One decision of a classifier, reported to the diagnostics hook of test builds.
struct Decision {
    int digit;           // the classifier (its digit), or 10 for the driver's own limits
    bool accepted;       // true when the classifier accepted the area
    Stage stage;         // where it decided
    int row;             // table row, pattern index or shape step
    std::string_view why;  // short name of the rule ("" for table rows)
};

// Reports a decision to the diagnostics hook of test builds; nothing in the normal build.
// VC_VERDICT reports and yields `accepted`, for use inside VectorCollector's classifiers:
//   return VC_VERDICT(0, false, vcrules::Stage::Shape, 6, "loop extent");
#if defined(PONDREL_RECOGNIZER_DIAGNOSTICS)
#define VC_REPORT(digit, accepted, stage, row, why) \
    reportDecision(vcrules::Decision{(digit), (accepted), (stage), (row), (why)})
#define VC_VERDICT(digit, accepted, stage, row, why) (VC_REPORT(digit, accepted, stage, row, why), (accepted))
#else
#define VC_REPORT(digit, accepted, stage, row, why) static_cast<void>(0)
#define VC_VERDICT(digit, accepted, stage, row, why) (accepted)
#endif

// Table filters of the ten classifiers, each defined beside its classifier.
extern const Filter kZeroFilter;
extern const Filter kOneFilter;
extern const Filter kTwoFilter;
extern const Filter kThreeFilter;
extern const Filter kFourFilter;
extern const Filter kFiveFilter;
extern const Filter kSixFilter;
extern const Filter kSevenFilter;
extern const Filter kEightFilter;
extern const Filter kNineFilter;

}  // namespace vcrules
