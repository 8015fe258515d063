#pragma once

#include "platform/ml/MLFeatureValue.hpp"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// The outputs of one prediction, by feature name. A plain value.
class MLPrediction {
public:
    MLPrediction() = default;
    explicit MLPrediction(std::vector<std::pair<std::string, MLFeatureValue>> features)
        : features_(std::move(features))
    {
    }

    std::vector<std::string> featureNames() const;

    // The feature of that name, or nullptr when the prediction has none.
    const MLFeatureValue* featureValue(std::string_view name) const;

private:
    std::vector<std::pair<std::string, MLFeatureValue>> features_;
};

} // namespace platform
