#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace platform {

// What a classifier model says about itself: its image input and its outputs. It travels
// inside the model file (ONNX metadata, key "riddles.classifier", as JSON) so that a model
// can never be paired with the wrong labels.
struct MLModelDescription {
    std::string inputName;
    int inputWidth = 0;
    int inputHeight = 0;
    // Class labels in the order of the network's output row: all integers or all texts.
    std::variant<std::vector<std::int64_t>, std::vector<std::string>> classLabels;
    // Feature names of the best label and of the label -> probability dictionary.
    std::string predictedFeatureName;
    std::string predictedProbabilitiesName;

    std::size_t classCount() const
    {
        return std::visit([](const auto& labels) { return labels.size(); }, classLabels);
    }
};

} // namespace platform
