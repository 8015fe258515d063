#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

// A dictionary output of a classifier: class label to probability, in the order of the
// model's classes (so equal probabilities always come in the same order).
template <typename Key>
using MLDictionary = std::vector<std::pair<Key, double>>;

// One named output of a prediction: a class label (64-bit integer or text) or a dictionary
// of probabilities keyed by such labels.
using MLFeatureValue = std::variant<std::int64_t, std::string, MLDictionary<std::int64_t>, MLDictionary<std::string>>;

} // namespace platform
