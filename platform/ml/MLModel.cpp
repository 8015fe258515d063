#include "platform/ml/MLModel.hpp"

#include "platform/foundation/Bundle.hpp"
#include "platform/foundation/Error.hpp"
#include "platform/foundation/FileIO.hpp"
#include "platform/foundation/ProcessEnvironment.hpp"
#include "platform/ml/ONNXGraphCheck.hpp"
#include "platform/ml/ONNXMetadata.hpp"
#include "platform/ml/ONNXNetwork.hpp"

#include <nlohmann/json.hpp>

#include <dlfcn.h>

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

    // A model file read and checked without the network runner: its bytes and description.
    struct CheckedFile {
        std::vector<std::uint8_t> bytes;
        MLModelDescription description;
    };

    CheckedFile checkedFile(const std::filesystem::path& file)
    {
        auto bytes = readModelFile(file);
        auto metadata = readONNXMetadata(bytes);
        if (!metadata)
            throw modelError(MLModel::ErrorCode::invalidModel, "The model file " + file.string() + " is not an ONNX model.");
        auto entry = metadata->find(descriptionKey);
        if (entry == metadata->end())
            throw modelError(MLModel::ErrorCode::invalidModel, "The model file " + file.string() + " has no classifier description.");
        auto description = parseDescription(file, entry->second);
        // OpenCV trusts what a model declares (a convolution group of 0 divides by zero while
        // loading), so the graph is checked first against what the classifier relies on.
        if (auto problem = problemWithONNXGraph(bytes,
                { description.inputName, description.inputHeight, description.inputWidth,
                    static_cast<std::int64_t>(description.classCount()) }))
            throw modelError(MLModel::ErrorCode::invalidModel, "The model file " + file.string() + " cannot be used: it has " + *problem + ".");
        return { std::move(bytes), std::move(description) };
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

std::filesystem::path onnxNetworkModulePath(const std::filesystem::path& executableFolder)
{
    const auto beside = executableFolder / RIDDLES_ONNX_NETWORK_MODULE_NAME;
    std::error_code error;
    if (!executableFolder.empty() && std::filesystem::is_regular_file(beside, error))
        return beside;
    return RIDDLES_ONNX_NETWORK_MODULE;
}

std::filesystem::path onnxNetworkModulePath()
{
    static const auto path = onnxNetworkModulePath(ProcessEnvironment::executablePath().parent_path());
    return path;
}

ONNXNetworkLoader onnxNetworkLoader(std::string& error)
{
    // Opened once for the process and never closed: the networks it made live as long.
    static std::once_flag once;
    static ONNXNetworkLoader loader = nullptr;
    static std::string failure;
    std::call_once(once, [] {
        const std::string path = onnxNetworkModulePath().string();
        void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            const char* reason = dlerror();
            failure = "the network runner " + path + " cannot be opened: " + (reason ? reason : "unknown error");
            return;
        }
        loader = reinterpret_cast<ONNXNetworkLoader>(dlsym(module, onnxNetworkLoaderSymbol));
        if (!loader)
            failure = "the network runner " + path + " has no entry " + onnxNetworkLoaderSymbol;
    });
    error = failure;
    return loader;
}

struct MLModel::Impl {
    std::filesystem::path url;
    MLModelDescription description;
    std::unique_ptr<ONNXNetwork> network;
    std::vector<float> scores; // reused between predictions

    // One score per class label, in `scores`; throws with `failure` as the error code.
    void run(const std::uint8_t* pixels, std::size_t bytesPerRow, ErrorCode failure)
    {
        std::string error;
        if (!network->run(pixels, bytesPerRow, scores, error))
            throw modelError(failure, "The model " + url.string() + " failed to predict: " + error);
        if (scores.size() != description.classCount())
            throw modelError(failure,
                "The model " + url.string() + " gives " + std::to_string(scores.size()) + " scores for " + std::to_string(description.classCount()) + " class labels.");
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

MLModelDescription MLModel::descriptionOf(const std::filesystem::path& file)
{
    return checkedFile(file).description;
}

MLModel MLModel::contentsOf(const std::filesystem::path& file)
{
    auto checked = checkedFile(file);
    auto impl = std::make_unique<Impl>();
    impl->url = file;
    impl->description = std::move(checked.description);
    const auto& description = impl->description;
    std::string error;
    const ONNXNetworkLoader load = onnxNetworkLoader(error);
    if (!load)
        throw modelError(ErrorCode::invalidModel, "The model file " + file.string() + " cannot be loaded: " + error + ".");
    impl->network.reset(load(checked.bytes.data(), checked.bytes.size(), static_cast<int>(description.inputHeight),
        static_cast<int>(description.inputWidth), error));
    if (!impl->network)
        throw modelError(ErrorCode::invalidModel, "The model file " + file.string() + " cannot be loaded: " + error);
    // One prediction on a blank image proves now, not at the first check, that the network
    // runs and gives one score per label.
    const std::vector<std::uint8_t> blank(static_cast<std::size_t>(description.inputHeight * description.inputWidth), 0);
    impl->run(blank.data(), static_cast<std::size_t>(description.inputWidth), ErrorCode::invalidModel);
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

    impl_->run(image.baseAddress, image.bytesPerRow, ErrorCode::predictionFailed);
    const float* values = impl_->scores.data();
    return std::visit([&](const auto& labels) { return makePrediction(description, labels, values); }, description.classLabels);
}

} // namespace platform
