#include "UtilsCore/Sources/Storage/PersistentCounter.hpp"

#include <limits>

std::uint64_t PersistentCounter::value() const
{
    const auto count = storage->intValue(domain).value_or(0);
    return count < 0 ? 0 : static_cast<std::uint64_t>(count);
}

void PersistentCounter::increment(std::uint64_t by)
{
    constexpr auto largest = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    const std::uint64_t current = value();
    const std::uint64_t sum = by > largest - current ? largest : current + by;
    storage->set(Storage::Value(static_cast<std::int64_t>(sum)), domain);
}
