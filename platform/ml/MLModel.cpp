#include "platform/ml/MLModel.hpp"

#include "platform/foundation/Bundle.hpp"
#include "platform/foundation/Error.hpp"
#include "platform/foundation/FileIO.hpp"
#include "platform/foundation/ProcessEnvironment.hpp"
#include "platform/ml/ONNXGraphCheck.hpp"
#include "platform/ml/ONNXMetadata.hpp"

#include <nlohmann/json.hpp>
#include <opencv2/core.hpp>
#include <opencv2/core/utils/logger.hpp>
#include <opencv2/dnn.hpp>

#include <algorithm>
#include <iterator>
#include <mutex>

namespace platform {
namespace {

    constexpr const char* descriptionKey = "riddles.classifier";

    Error modelError(MLModel::ErrorCode code, const std::string& description)
    {
        return Error(MLModel::errorDomain, static_cast<std::int64_t>(code), { { Error::localizedDescriptionKey, description } });
    }

    // The main bundle's resource folder, found as every other resource is (RIDDLES_RESOURCES,
    // or the nearest "Resources" beside the executable or above it).
    std::filesystem::path resourcesDirectory()
    {
        const auto& bundle = Bundle::main();
        return bundle.hasResources() ? bundle.resourcePath() : std::filesystem::path("Resources");
    }

    std::vector<std::uint8_t> readModelFile(const std::filesystem::path& file)
    {
        std::error_code error;
        if (!std::filesystem::is_regular_file(file, error))
            throw modelError(MLModel::ErrorCode::fileUnreadable, "The model file " + file.string() + " does not exist or is not a file.");
        // Read in large blocks: a model is megabytes, read at start-up.
        try {
            return platform::readFile(file);
        } catch (const Error&) {
            throw modelError(MLModel::ErrorCode::fileUnreadable, "The model file " + file.string() + " cannot be read.");
        }
    }

    MLModelDescription parseDescription(const std::filesystem::path& file, const std::string& text)
    {
        try {
            return MLModelDescription::fromJSON(text);
        } catch (const std::invalid_argument& error) {
            throw modelError(MLModel::ErrorCode::invalidModel, "The model file " + file.string() + " has an invalid description: " + error.what() + ".");
        }
    }

    // The game predicts on the main thread and starts no workers of its own; a 28 x 28 image
    // gains nothing from OpenCV's thread pool, so it is turned off once for the process.
    void configureOpenCVOnce()
    {
        static std::once_flag once;
        std::call_once(once, [] {
            cv::setNumThreads(1);
            cv::utils::logging::setLogLevel(cv::utils::logging::LOG_LEVEL_SILENT);
        });
    }

    template <typename Label>
    MLPrediction makePrediction(const MLModelDescription& description, const std::vector<Label>& labels, const float* scores)
    {
        MLDictionary<Label> probabilities;
        probabilities.reserve(labels.size());
        std::size_t best = 0;
        for (std::size_t index = 0; index < labels.size(); ++index) {
            probabilities.emplace_back(labels[index], static_cast<double>(scores[index]));
            if (scores[index] > scores[best])
                best = index;
        }
        return MLPrediction({ { description.predictedFeatureName, MLFeatureValue(labels[best]) },
            { description.predictedProbabilitiesName, MLFeatureValue(std::move(probabilities)) } });
    }

} // namespace

struct MLModel::Impl {
    std::filesystem::path url;
    MLModelDescription description;
    cv::dnn::Net net;
    cv::Mat input; // float 0..255, reused between predictions

    // One row of scores, one per class label; throws with `failure` as the error code.
    cv::Mat run(ErrorCode failure)
    {
        cv::Mat scores;
        try {
            net.setInput(cv::dnn::blobFromImage(input));
            scores = net.forward();
        } catch (const cv::Exception& error) {
            throw modelError(failure, "The model " + url.string() + " failed to predict: " + error.msg);
        }
        if (scores.type() != CV_32F || scores.total() != description.classCount() || !scores.isContinuous())
            throw modelError(failure,
                "The model " + url.string() + " gives " + std::to_string(scores.total()) + " scores for " + std::to_string(description.classCount()) + " class labels.");
        return scores;
    }
};

MLModel::MLModel(std::unique_ptr<Impl> impl)
    : impl_(std::move(impl))
{
}

MLModel::MLModel(MLModel&&) noexcept = default;
MLModel& MLModel::operator=(MLModel&&) noexcept = default;
MLModel::~MLModel() = default;

std::filesystem::path MLModel::urlOfModel(std::string_view name)
{
    return resourcesDirectory() / "models" / (std::string(name) + ".onnx");
}

MLModel MLModel::named(std::string_view name)
{
    return contentsOf(urlOfModel(name));
}

MLModel MLModel::contentsOf(const std::filesystem::path& file)
{
    configureOpenCVOnce();
    auto bytes = readModelFile(file);
    auto metadata = readONNXMetadata(bytes);
    if (!metadata)
        throw modelError(ErrorCode::invalidModel, "The model file " + file.string() + " is not an ONNX model.");
    auto entry = metadata->find(descriptionKey);
    if (entry == metadata->end())
        throw modelError(ErrorCode::invalidModel, "The model file " + file.string() + " has no classifier description.");

    auto impl = std::make_unique<Impl>();
    impl->url = file;
    impl->description = parseDescription(file, entry->second);
    // OpenCV trusts what a model declares (a convolution group of 0 divides by zero while
    // loading), so the graph is checked first against what the classifier relies on.
    const auto& description = impl->description;
    if (auto problem = problemWithONNXGraph(bytes,
            { description.inputName, description.inputHeight, description.inputWidth,
                static_cast<std::int64_t>(description.classCount()) }))
        throw modelError(ErrorCode::invalidModel, "The model file " + file.string() + " cannot be used: it has " + *problem + ".");
    try {
        impl->net = cv::dnn::readNetFromONNX(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    } catch (const cv::Exception& error) {
        throw modelError(ErrorCode::invalidModel, "The model file " + file.string() + " cannot be loaded: " + error.msg);
    }
    if (impl->net.empty())
        throw modelError(ErrorCode::invalidModel, "The model file " + file.string() + " holds no network.");
    // One prediction on a blank image proves now, not at the first check, that the network
    // runs and gives one score per label.
    impl->input = cv::Mat::zeros(impl->description.inputHeight, impl->description.inputWidth, CV_32F);
    impl->run(ErrorCode::invalidModel);
    return MLModel(std::move(impl));
}

const std::filesystem::path& MLModel::url() const
{
    return impl_->url;
}

const MLModelDescription& MLModel::modelDescription() const
{
    return impl_->description;
}

MLPrediction MLModel::prediction(const MLGrayImage& image)
{
    const auto& description = impl_->description;
    if (image.width != description.inputWidth || image.height != description.inputHeight)
        throw modelError(ErrorCode::invalidInput,
            "The model " + impl_->url.string() + " takes " + std::to_string(description.inputWidth) + " x " + std::to_string(description.inputHeight)
                + " images, not " + std::to_string(image.width) + " x " + std::to_string(image.height) + ".");
    if (!image.baseAddress || image.bytesPerRow < static_cast<std::size_t>(image.width))
        throw modelError(ErrorCode::invalidInput, "The image given to the model " + impl_->url.string() + " has no pixels.");

    cv::Mat grey(image.height, image.width, CV_8UC1, const_cast<std::uint8_t*>(image.baseAddress), image.bytesPerRow);
    grey.convertTo(impl_->input, CV_32F);
    cv::Mat scores = impl_->run(ErrorCode::predictionFailed);
    const auto* values = scores.ptr<float>();
    return std::visit([&](const auto& labels) { return makePrediction(description, labels, values); }, description.classLabels);
}

} // namespace platform
