#pragma once

#include <compare>
#include <ostream>

namespace platform {

// The position of an item in a sectioned list (a collection view's cell): its section and
// its index inside that section. A plain value, ordered section first.
struct IndexPath {
    int section = 0;
    int item = 0;

    static constexpr IndexPath forItem(int item, int section) { return { section, item }; }
    // The item's index, under the name lists use.
    constexpr int row() const { return item; }

    friend constexpr bool operator==(const IndexPath&, const IndexPath&) = default;
    friend constexpr auto operator<=>(const IndexPath&, const IndexPath&) = default;
    friend std::ostream& operator<<(std::ostream& out, const IndexPath& path)
    {
        return out << '[' << path.section << ", " << path.item << ']';
    }
};

} // namespace platform
