#pragma once

#include <utility>

// A transparent wrapper: marks a value that debug tools may override; stores and returns
// it unchanged.
template <class Value>
struct DebugOverridable {
    Value wrappedValue;
};
