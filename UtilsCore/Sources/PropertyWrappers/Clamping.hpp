#pragma once

#include "UtilsCore/Sources/Extensions/Foundation/Optional+Extensions.hpp"

#include <functional>
#include <utility>

// A value kept inside a closed range: a new value below the range becomes its lower
// bound, one above becomes its upper bound. Made with a value outside the range is a
// programmer error and stops the program. Equal (and hashed) by the value only.
template <class Value>
class Clamping {
public:
    struct Range {
        Value lowerBound;
        Value upperBound;
    };

    Clamping(Value wrappedValue, Range range)
        : value(std::move(wrappedValue))
        , range(std::move(range))
    {
        if (value < this->range.lowerBound || this->range.upperBound < value)
            fatalError("Clamping: the initial value lies outside its range");
    }

    const Value& wrappedValue() const { return value; }
    void setWrappedValue(Value newValue)
    {
        if (newValue < range.lowerBound)
            newValue = range.lowerBound;
        if (range.upperBound < newValue)
            newValue = range.upperBound;
        value = std::move(newValue);
    }

    friend bool operator==(const Clamping& a, const Clamping& b) { return a.value == b.value; }

    Value value;
    Range range;  // fixed at creation
};

template <class Value>
struct std::hash<Clamping<Value>> {
    std::size_t operator()(const Clamping<Value>& clamping) const noexcept { return std::hash<Value> {}(clamping.value); }
};
