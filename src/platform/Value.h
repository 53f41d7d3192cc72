#pragma once
// A plain value built of numbers, booleans, strings and lists: what the key-value stores keep and
// what message channels copy between threads.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace platform {

class Value {
public:
    using List = std::vector<Value>;

    Value() = default;  // null
    // Copies and moves live in Value.cpp: inlined variant copies trip a false uninitialized warning
    // of GCC 12 in every file that copies lists of values.
    Value(const Value& o);
    Value(Value&& o) noexcept;
    Value& operator=(const Value& o);
    Value& operator=(Value&& o) noexcept;
    ~Value();
    Value(double n) : mData(n) {}
    Value(int n) : mData(static_cast<double>(n)) {}
    Value(bool b) : mData(b) {}
    Value(const char* s) : mData(std::string(s)) {}
    Value(std::string s) : mData(std::move(s)) {}
    Value(List l) : mData(std::move(l)) {}
    // A list of integers.
    static Value ints(const std::vector<int>& v);

    bool isNull() const { return std::holds_alternative<std::monostate>(mData); }
    bool isNumber() const { return std::holds_alternative<double>(mData); }
    // A number with no fractional part that fits a 32-bit signed integer.
    bool isInt() const;
    bool isBool() const { return std::holds_alternative<bool>(mData); }
    bool isString() const { return std::holds_alternative<std::string>(mData); }
    bool isList() const { return std::holds_alternative<List>(mData); }

    // Accessors; they return 0, false, "" or an empty list for a value of another kind.
    double number() const;
    int toInt() const;
    bool boolean() const;
    const std::string& string() const;
    const List& list() const;
    List& list();  // turns a non-list into an empty list first
    // The list as integers when every element isInt(); false (and out unchanged) otherwise.
    bool asInts(std::vector<int>& out) const;

    bool operator==(const Value& o) const { return mData == o.mData; }

private:
    std::variant<std::monostate, double, bool, std::string, List> mData;
};

} // namespace platform
