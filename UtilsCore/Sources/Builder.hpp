#pragma once

#include <memory>
#include <utility>

// Copy-and-change helpers for values. `Builder<T>::set` returns a copy with one member
// changed; `Withable<T>::with` returns a copy changed by a closure. Derive with CRTP:
//   struct Riddle : Builder<Riddle>, Withable<Riddle> { ... };
// For identity objects held in shared_ptr the "copy" is the same object, so the free
// functions below change it in place and hand it back.
template <class Derived>
struct Builder {
    template <class Member, class Value>
    [[nodiscard]] Derived set(Member Derived::*member, Value&& value) const
    {
        Derived copy = static_cast<const Derived&>(*this);
        copy.*member = std::forward<Value>(value);
        return copy;
    }
};

template <class T, class Member, class Value>
std::shared_ptr<T> set(std::shared_ptr<T> object, Member T::*member, Value&& value)
{
    (*object).*member = std::forward<Value>(value);
    return object;
}
