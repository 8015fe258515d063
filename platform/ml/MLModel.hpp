#pragma once

#include "platform/ml/MLGrayImage.hpp"
#include "platform/ml/MLModelDescription.hpp"
#include "platform/ml/MLPrediction.hpp"

#include <filesystem>
#include <memory>
#include <string_view>

namespace platform {

// A trained image classifier, loaded from an ONNX file and run by OpenCV's DNN module on the
// caller's thread; one thread at a time may use a model (the game loads its models on a
// worker and predicts on the main thread). OpenCV is opened with the first model that loads
// (ONNXNetwork.hpp). The file carries its own description (MLModelDescription): input size,
// class labels and output feature names.
//
// Models of the application live in "<resources>/models/<name>.onnx", where <resources> is
// the folder named by the environment variable RIDDLES_RESOURCES, or else the "Resources"
// folder beside the executable.
//
// Creation and prediction throw platform::Error (domain errorDomain) whose description names
// the model file and what was wrong; nothing here ends the program.
class MLModel {
public:
    static constexpr const char* errorDomain = "platform.ml";
    enum class ErrorCode : std::int64_t {
        fileUnreadable = 1, // missing, a folder, or cannot be opened
        invalidModel = 2, // not a model OpenCV can run, or without a usable description
        invalidInput = 3, // an image of the wrong size or without pixels
        predictionFailed = 4,
    };

    // --- creation ---
    static MLModel named(std::string_view name);
    static MLModel contentsOf(const std::filesystem::path& file);
    // The description of a model file, with every check contentsOf makes before it hands the
    // network to OpenCV (file, description, graph), and the same errors; the network itself
    // is not loaded.
    static MLModelDescription descriptionOf(const std::filesystem::path& file);
    static std::filesystem::path urlOfModel(std::string_view name);

    MLModel(MLModel&&) noexcept;
    MLModel& operator=(MLModel&&) noexcept;
    MLModel(const MLModel&) = delete;
    MLModel& operator=(const MLModel&) = delete;
    ~MLModel();

    // --- description ---
    const std::filesystem::path& url() const;
    const MLModelDescription& modelDescription() const;

    // --- prediction ---
    // The image must have the input's size. The result holds two features: the predicted
    // label (predictedFeatureName) and the label -> probability dictionary in class order
    // (predictedProbabilitiesName). Not const: the network keeps its buffers between calls.
    MLPrediction prediction(const MLGrayImage& image);

private:
    struct Impl;
    explicit MLModel(std::unique_ptr<Impl> impl);

    std::unique_ptr<Impl> impl_;
};

} // namespace platform
