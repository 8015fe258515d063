#include "Sources/Common/Model/Classification/DoodleClassification.hpp"

#include "UtilsCore/Sources/SoftAssertion.hpp"

#include <algorithm>
#include <limits>

namespace {
constexpr double matchThreshold = 0.02;
}

std::vector<DoodleCandidate> top(const std::vector<DoodleCandidate>& candidates, std::size_t count, double threshold)
{
    std::vector<DoodleCandidate> kept;
    std::copy_if(candidates.begin(), candidates.end(), std::back_inserter(kept),
        [threshold](const DoodleCandidate& candidate) { return candidate.score > threshold; });
    std::stable_sort(kept.begin(), kept.end(),
        [](const DoodleCandidate& a, const DoodleCandidate& b) { return a.score > b.score; });
    if (kept.size() > count)
        kept.resize(count);
    return kept;
}

Doodle doodleNamed(const std::string& label)
{
    std::optional<Doodle> named = fromRawValue<Doodle>(label);
    if (!named)
        softAssertionFailure("unknown doodle label: " + label);
    return named.value_or(Doodle::unknown);
}

bool matches(const DoodleAnswer& answer, const std::vector<DoodleCandidate>& candidates)
{
    for (const DoodleCandidate& candidate : top(candidates, std::numeric_limits<std::size_t>::max(), matchThreshold)) {
        Doodle doodle = doodleNamed(candidate.label);
        if (doodle == answer.doodle
            || std::find(answer.similarDoodles.begin(), answer.similarDoodles.end(), doodle) != answer.similarDoodles.end())
            return true;
    }
    return false;
}
