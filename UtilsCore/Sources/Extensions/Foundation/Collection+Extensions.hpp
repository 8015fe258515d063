#pragma once

#include "UtilsCore/Sources/SoftAssertion.hpp"

#include <cstddef>
#include <iterator>
#include <optional>
#include <source_location>
#include <type_traits>
#include <unordered_set>
#include <vector>

// The element at the index when it is a valid index, otherwise nothing. Never fails.
template <class Container, class Index>
    requires std::is_integral_v<Index>
auto safeAt(const Container& container, Index index) -> std::optional<typename Container::value_type>
{
    if constexpr (std::is_signed_v<Index>) {
        if (index < 0)
            return std::nullopt;
    }
    if (static_cast<std::size_t>(index) >= std::size(container))
        return std::nullopt;
    return *std::next(std::begin(container), static_cast<std::ptrdiff_t>(index));
}

// The array cut into consecutive chunks of `size`, each handed to the transform. The
// element count must be a multiple of the size: otherwise "mod should be zero" is
// reported and the result is empty. A size below 1 is reported the same way instead
// of dividing by zero.
template <class T, class Transform>
auto chunked(const std::vector<T>& array, long long size, Transform&& transform,
    std::source_location location = std::source_location::current())
    -> std::vector<std::invoke_result_t<Transform, std::vector<T>>>
{
    using Result = std::vector<std::invoke_result_t<Transform, std::vector<T>>>;
    if (size < 1) {
        softAssertionFailure("chunk size should be positive", location);
        return {};
    }
    const auto chunk = static_cast<std::size_t>(size);
    if (array.size() % chunk != 0) {
        softAssertionFailure("mod should be zero", location);
        return {};
    }
    Result result;
    result.reserve(array.size() / chunk);
    for (std::size_t start = 0; start < array.size(); start += chunk)
        result.push_back(transform(std::vector<T>(array.begin() + static_cast<std::ptrdiff_t>(start),
            array.begin() + static_cast<std::ptrdiff_t>(start + chunk))));
    return result;
}

template <class T>
std::vector<std::vector<T>> chunked(const std::vector<T>& array, long long size,
    std::source_location location = std::source_location::current())
{
    return chunked(array, size, [](std::vector<T> chunk) { return chunk; }, location);
}

// Changes every element in place, in index order. The vector owns its storage, so no
// other copy is affected.
template <class T, class Mutate>
void mutateEach(std::vector<T>& array, Mutate&& mutate)
{
    for (auto& element : array)
        mutate(element);
}

// The elements without their later repetitions, in their order.
template <class T, class Hash = std::hash<T>>
std::vector<T> uniqued(const std::vector<T>& array)
{
    std::unordered_set<T, Hash> seen;
    std::vector<T> result;
    for (const auto& element : array) {
        if (seen.insert(element).second)
            result.push_back(element);
    }
    return result;
}
