#include "platform/ml/MLPrediction.hpp"

namespace platform {

std::vector<std::string> MLPrediction::featureNames() const
{
    std::vector<std::string> names;
    names.reserve(features_.size());
    for (const auto& feature : features_)
        names.push_back(feature.first);
    return names;
}

const MLFeatureValue* MLPrediction::featureValue(std::string_view name) const
{
    for (const auto& feature : features_) {
        if (feature.first == name)
            return &feature.second;
    }
    return nullptr;
}

} // namespace platform
