#pragma once

#include <memory>
#include <utility>

// See Builder.hpp: the closure form of copy-and-change.
template <class Derived>
struct Withable {
    template <class Configure>
    [[nodiscard]] Derived with(Configure&& configure) const
    {
        Derived copy = static_cast<const Derived&>(*this);
        std::forward<Configure>(configure)(copy);
        return copy;
    }
};

template <class T, class Configure>
std::shared_ptr<T> with(std::shared_ptr<T> object, Configure&& configure)
{
    std::forward<Configure>(configure)(*object);
    return object;
}
