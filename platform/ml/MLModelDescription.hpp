#pragma once

#include <cstdint>
#include <string>
#include <string_view>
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

    // The description as the model file carries it:
    //   {"input": {"name": "image", "width": 28, "height": 28}, "classLabels": [...],
    //    "predictedFeatureName": "...", "predictedProbabilitiesName": "..."}
    // Sides are whole numbers from 1 to maximumSide, read as written (2^32 + 28 is refused,
    // not taken for 28); labels are all integers or all texts. Throws std::invalid_argument
    // saying what is wrong.
    static MLModelDescription fromJSON(std::string_view text);
    static constexpr int maximumSide = 4096;

    std::size_t classCount() const
    {
        return std::visit([](const auto& labels) { return labels.size(); }, classLabels);
    }
};

} // namespace platform
