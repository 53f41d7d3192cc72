#pragma once
// The seven-slot form of a reading, shared by the recognizer's callers in the trainer and the game,
// and the one pair of conversions between a number and its digits. Header only, so that the
// recognition worker and the equation elements need nothing more than this file.
#include <array>
#include <cstddef>

#include "utils/VectorCollectorTypes.h"

// A slot that holds no digit.
inline constexpr int NO_DIGIT = -1;
// Numbers from 0 up to, not including, this limit have digits to show: at most six.
inline constexpr int DIGIT_LIMIT = 1000000;

// A reading: slot 0 is UNSURE_DIGIT (the recognizer's code of a digit it could not read) when a
// digit is unsure or the reading was refused, else NO_DIGIT; slots 1 to 6 are the digits from left
// to right (0 to 9, UNSURE_DIGIT, or NO_DIGIT).
using RecognitionResult = std::array<int, 7>;

// value in the seven-slot form, as an expected answer: NO_DIGIT in slot 0, its decimal digits from
// slot 1 on, most significant first, then NO_DIGIT. A value outside 0 to DIGIT_LIMIT - 1 has no
// digits: every slot is NO_DIGIT.
constexpr RecognitionResult splitDigits(int value)
{
    RecognitionResult r{NO_DIGIT, NO_DIGIT, NO_DIGIT, NO_DIGIT, NO_DIGIT, NO_DIGIT, NO_DIGIT};
    if (value < 0 || value >= DIGIT_LIMIT)
        return r;
    int digits[6] = {};
    int n = 0;
    do {
        digits[n++] = value % 10;
        value /= 10;
    } while (value > 0);
    for (int i = 0; i < n; ++i)
        r[static_cast<std::size_t>(1 + i)] = digits[n - 1 - i];
    return r;
}

// The number written by the digits of slots 1 to 6: the slots holding NO_DIGIT are skipped and the
// first digit left is the most significant (4, NO_DIGIT, 2 gives 42; no digit at all gives 0, and a
// leading 0 disappears). Slot 0 is not looked at; a reading with an unsure digit is no number.
constexpr int joinDigits(const RecognitionResult& r)
{
    int value = 0;
    for (std::size_t slot = 1; slot < r.size(); ++slot) {
        if (r[slot] != NO_DIGIT)
            value = value * 10 + r[slot];
    }
    return value;
}
