/*
 * Tallies how high the true label ranks in a classifier's answers. rankOf finds the zero-based
 * position, record adds it to its category's counts, and overall and meanOverCategories derive
 * their figures from those counts on each call.
 */
#include "bench/quality/TopKTally.hpp"

#include <algorithm>

double TopKTally::Counts::share(std::size_t i) const
{
    return drawings == 0 ? 0.0 : static_cast<double>(hits.at(i)) / static_cast<double>(drawings);
}

void TopKTally::record(const std::string& category, std::optional<std::size_t> rank)
{
    Counts& counts = categories_[category];
    ++counts.drawings;
    // Rank 2 is a hit for k = 3 and 5 but not for 1. Without a rank, only the drawing count grows.
    for (std::size_t i = 0; i < ks.size(); ++i)
        if (rank && *rank < ks[i])
            ++counts.hits[i];
}

TopKTally::Counts TopKTally::overall() const
{
    Counts total;
    for (const auto& [category, counts] : categories_) {
        total.drawings += counts.drawings;
        for (std::size_t i = 0; i < ks.size(); ++i)
            total.hits[i] += counts.hits[i];
    }
    return total;
}

// With 9 hits of 10 in one category and 0 of 30 in another, this gives 0.45, while overall gives 9
// / 40 = 0.225.
std::array<double, TopKTally::ks.size()> TopKTally::meanOverCategories() const
{
    std::array<double, ks.size()> mean {};
    if (categories_.empty())
        return mean;
    for (const auto& [category, counts] : categories_)
        for (std::size_t i = 0; i < ks.size(); ++i)
            mean[i] += counts.share(i);
    for (double& share : mean)
        share /= static_cast<double>(categories_.size());
    return mean;
}

std::optional<std::size_t> rankOf(const std::string& label, const std::vector<DoodleCandidate>& candidates)
{
    auto found = std::find_if(candidates.begin(), candidates.end(),
        [&label](const DoodleCandidate& candidate) { return candidate.label == label; });
    if (found == candidates.end())
        return std::nullopt;
    return static_cast<std::size_t>(found - candidates.begin());
}
