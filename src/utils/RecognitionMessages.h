#pragma once
// The two messages of the game's recognition worker as values on its channels, and back. A request
// is the list of the board's digit areas, each a list of five slots in RecognitionArea's slot order:
// the strokes (each a flat list x0, y0, x1, y1, ...), then left, top, right and bottom of the box.
// A reply is the seven integers of a RecognitionResult. The game's board and the worker both convert
// through these functions, so the two sides cannot disagree on a message's form.
//
// Inline: the worker module compiles them into itself and links nothing of the trainer (the
// reading's protocol: this file, RecognitionArea.h and RecognitionResult.h).
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Value.h"
#include "utils/RecognitionArea.h"
#include "utils/RecognitionResult.h"

namespace recognition_messages_detail {

inline bool isFiniteNumber(const platform::Value& v)
{
    return v.isNumber() && std::isfinite(v.number());
}

// One stroke: an even count of finite numbers.
inline bool strokeFromValue(const platform::Value& v, Stroke& out)
{
    if (!v.isList() || v.list().size() % 2 != 0)
        return false;
    out.clear();
    out.reserve(v.list().size());
    for (const platform::Value& n : v.list()) {
        if (!isFiniteNumber(n))
            return false;
        out.push_back(n.number());
    }
    return true;
}

// One area: a five-slot list of the strokes and four finite box edges.
inline bool areaFromValue(const platform::Value& v, RecognitionArea& out)
{
    if (!v.isList() || v.list().size() != 5)
        return false;
    const platform::Value::List& slots = v.list();
    const platform::Value& strokes = slots[RecognitionArea::AREA_VECTORS];
    if (!strokes.isList())
        return false;
    for (unsigned slot : {RecognitionArea::AREA_TOP_LEFT_X, RecognitionArea::AREA_TOP_LEFT_Y,
                          RecognitionArea::AREA_BOTTOM_RIGHT_X, RecognitionArea::AREA_BOTTOM_RIGHT_Y})
        if (!isFiniteNumber(slots[slot]))
            return false;
    out.vectors.assign(strokes.list().size(), Stroke());
    for (size_t i = 0; i < strokes.list().size(); ++i)
        if (!strokeFromValue(strokes.list()[i], out.vectors[i]))
            return false;
    out.topLeftX = slots[RecognitionArea::AREA_TOP_LEFT_X].number();
    out.topLeftY = slots[RecognitionArea::AREA_TOP_LEFT_Y].number();
    out.bottomRightX = slots[RecognitionArea::AREA_BOTTOM_RIGHT_X].number();
    out.bottomRightY = slots[RecognitionArea::AREA_BOTTOM_RIGHT_Y].number();
    return true;
}

} // namespace recognition_messages_detail

// A recognition request as it travels: the areas in their order.
inline platform::Value recognitionRequestToValue(const std::vector<RecognitionArea>& areas)
{
    platform::Value::List list;
    list.reserve(areas.size());
    for (const RecognitionArea& area : areas) {
        platform::Value::List strokes;
        strokes.reserve(area.vectors.size());
        for (const Stroke& stroke : area.vectors)
            strokes.emplace_back(platform::Value::List(stroke.begin(), stroke.end()));
        platform::Value::List slots(5);
        slots[RecognitionArea::AREA_VECTORS] = platform::Value(std::move(strokes));
        slots[RecognitionArea::AREA_TOP_LEFT_X] = area.topLeftX;
        slots[RecognitionArea::AREA_TOP_LEFT_Y] = area.topLeftY;
        slots[RecognitionArea::AREA_BOTTOM_RIGHT_X] = area.bottomRightX;
        slots[RecognitionArea::AREA_BOTTOM_RIGHT_Y] = area.bottomRightY;
        list.emplace_back(std::move(slots));
    }
    return platform::Value(std::move(list));
}

// The areas of a request; false (areas unspecified) when the value is not a list of areas of the
// form above: an area that is not a five-slot list, a stroke with an odd count of numbers, or any
// slot that is not a finite number where one belongs.
inline bool recognitionRequestFromValue(const platform::Value& v, std::vector<RecognitionArea>& areas)
{
    if (!v.isList())
        return false;
    areas.assign(v.list().size(), RecognitionArea());
    for (size_t i = 0; i < v.list().size(); ++i)
        if (!recognition_messages_detail::areaFromValue(v.list()[i], areas[i]))
            return false;
    return true;
}

// A reply as it travels: seven integers.
inline platform::Value recognitionResultToValue(const RecognitionResult& result)
{
    return platform::Value::ints(std::vector<int>(result.begin(), result.end()));
}

// The reading of a reply; false (result unchanged) when the value is not a list of seven integers.
inline bool recognitionResultFromValue(const platform::Value& v, RecognitionResult& result)
{
    std::vector<int> slots;
    if (!v.asInts(slots) || slots.size() != result.size())
        return false;
    std::copy(slots.begin(), slots.end(), result.begin());
    return true;
}
