/*
 * Reads the variant by kind: the const accessors test the kind first, so a mismatch gives a
 * neutral result instead of an exception. Numbers are held only as doubles, and the integer views
 * check range on top.
 */
#include "platform/Value.h"

#include <climits>
#include <cmath>

namespace platform {

namespace {
// Accessors return references, so their fallbacks must outlive the call.
const std::string kEmptyString;
const Value::List kEmptyList;
}

Value::Value(const Value& o) = default;
Value::Value(Value&& o) noexcept = default;
Value& Value::operator=(const Value& o) = default;
Value& Value::operator=(Value&& o) noexcept = default;
Value::~Value() = default;

Value Value::ints(const std::vector<int>& v)
{
    List l;
    l.reserve(v.size());
    for (int n : v)
        l.emplace_back(n);
    return Value(std::move(l));
}

bool Value::isInt() const
{
    if (!isNumber())
        return false;
    double n = std::get<double>(mData);
    return std::isfinite(n) && n == std::floor(n) && n >= INT_MIN && n <= INT_MAX;
}

double Value::number() const
{
    return isNumber() ? std::get<double>(mData) : 0.0;
}

int Value::toInt() const
{
    if (!isNumber())
        return 0;
    double n = std::get<double>(mData);
    // Casting NaN or an out-of-range double to int is undefined, hence the test first; the cast
    // then truncates, so 2.9 gives 2 although isInt() is false.
    if (!std::isfinite(n) || n < INT_MIN || n > INT_MAX)
        return 0;
    return static_cast<int>(n);
}

bool Value::boolean() const
{
    return isBool() && std::get<bool>(mData);
}

const std::string& Value::string() const
{
    return isString() ? std::get<std::string>(mData) : kEmptyString;
}

const Value::List& Value::list() const
{
    return isList() ? std::get<List>(mData) : kEmptyList;
}

Value::List& Value::list()
{
    // A number or string held here is lost.
    if (!isList())
        mData = List{};
    return std::get<List>(mData);
}

bool Value::asInts(std::vector<int>& out) const
{
    if (!isList())
        return false;
    const List& l = std::get<List>(mData);
    // Filled apart from out: with {1, 2.5} the 1 is already stored when 2.5 fails.
    std::vector<int> r;
    r.reserve(l.size());
    for (const Value& v : l) {
        if (!v.isInt())
            return false;
        r.push_back(v.toInt());
    }
    out = std::move(r);
    return true;
}

} // namespace platform
