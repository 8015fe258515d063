#pragma once

#include "Sources/Common/Model/Classification/DoodleCandidate.hpp"

#include <array>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

// Counts how often a classifier's true label lands among its k best answers (k = 1, 3, 5),
// per category and overall, over labelled drawings. Overall figures come two ways: over all
// drawings (large categories weigh more) and as the mean over the categories (each counts
// once). A plain value; one thread.
class TopKTally {
public:
    static constexpr std::array<std::size_t, 3> ks { 1, 3, 5 };

    // The drawings of one category (or of all), and how many had the true label within
    // the best ks[i] answers.
    struct Counts {
        std::size_t drawings = 0;
        std::array<std::size_t, ks.size()> hits {};

        // hits[i] / drawings; 0 without drawings.
        double share(std::size_t i) const;
        friend bool operator==(const Counts&, const Counts&) = default;
    };

    // --- recording
    // One drawing of the category whose true label stood at `rank` (0 = best) in the
    // classifier's answer; none when the answer did not name it at all.
    void record(const std::string& category, std::optional<std::size_t> rank);

    // --- reading
    // Only categories that had drawings, in label order.
    const std::map<std::string, Counts>& categories() const { return categories_; }
    Counts overall() const;
    // The mean of each category's share, for each k; zeros without categories.
    std::array<double, ks.size()> meanOverCategories() const;

private:
    std::map<std::string, Counts> categories_;
};

// Where the label stands among the candidates (0 = first); none when it is not there.
std::optional<std::size_t> rankOf(const std::string& label, const std::vector<DoodleCandidate>& candidates);
