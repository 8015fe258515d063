#include "Sources/Common/Model/Classification/Classifier.hpp"

#include "Sources/Common/Model/Classification/DoodleRenderer.hpp"
#include "Sources/Common/Model/Classification/UIImage+PixelBuffer.hpp"
#include "UtilsCore/Sources/Extensions/CoreGraphics/CGGeometry+Extensions.hpp"
#include "UtilsCore/Sources/SoftAssertion.hpp"
#include "platform/foundation/Error.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

using namespace platform;

namespace {

std::optional<MLModel> loadModel(const std::filesystem::path& file)
{
    try {
        return MLModel::contentsOf(file);
    } catch (const Error& error) {
        softAssertionFailure("classifier model unavailable: ", error.localizedDescription());
    } catch (const std::exception& error) {
        softAssertionFailure("classifier model unavailable: ", file.string() + ": " + error.what());
    }
    return std::nullopt;
}

std::string describe(const std::exception& error)
{
    if (const auto* platformError = dynamic_cast<const Error*>(&error))
        return platformError->localizedDescription();
    return error.what();
}

// Predicts on the image's grey pixels; throws when the buffer cannot be made or the model fails.
MLPrediction predict(MLModel& model, const UIImage& image)
{
    std::shared_ptr<CVPixelBuffer> buffer = pixelBuffer(image);
    if (!buffer)
        throw std::runtime_error("unexpected nil: no pixel buffer");
    buffer->lockBaseAddress(kCVPixelBufferLock_ReadOnly);
    MLGrayImage gray {buffer->baseAddress(), buffer->width(), buffer->height(), buffer->bytesPerRow()};
    try {
        MLPrediction prediction = model.prediction(gray);
        buffer->unlockBaseAddress(kCVPixelBufferLock_ReadOnly);
        return prediction;
    } catch (...) {
        buffer->unlockBaseAddress(kCVPixelBufferLock_ReadOnly);
        throw;
    }
}

template <class T>
const T& feature(const MLPrediction& prediction, std::string_view name)
{
    const MLFeatureValue* value = prediction.featureValue(name);
    if (!value || !std::holds_alternative<T>(*value))
        throw std::runtime_error("missing output feature \"" + std::string(name) + "\"");
    return std::get<T>(*value);
}

} // namespace

std::shared_ptr<ClassifierModels> ClassifierModels::load(const std::filesystem::path& doodleFile,
    const std::filesystem::path& digitFile)
{
    auto models = std::make_shared<ClassifierModels>();
    models->doodle = loadModel(doodleFile);
    models->digit = loadModel(digitFile);
    return models;
}

namespace {

std::shared_ptr<ClassifierModels>& sharedModels()
{
    static std::shared_ptr<ClassifierModels> models;
    return models;
}

} // namespace

std::shared_ptr<ClassifierModels> ClassifierModels::shared()
{
    auto& models = sharedModels();
    if (!models)
        models = load(MLModel::urlOfModel("DoodleClassifier"), MLModel::urlOfModel("MNISTClassifier"));
    return models;
}

std::optional<std::string> ClassifierModels::loadSharedAtStartUp()
{
    auto models = std::make_shared<ClassifierModels>();
    for (auto [name, slot] : { std::pair { "DoodleClassifier", &models->doodle }, std::pair { "MNISTClassifier", &models->digit } }) {
        const auto file = MLModel::urlOfModel(name);
        std::error_code missing;
        if (!std::filesystem::is_regular_file(file, missing))
            return "The classifier model " + file.string() + " is missing.";
        try {
            slot->emplace(MLModel::contentsOf(file));
        } catch (const std::exception& error) {
            return "The classifier model " + file.string() + " cannot be loaded: " + describe(error);
        }
    }
    sharedModels() = std::move(models);
    return std::nullopt;
}

Classifier::Classifier()
    : Classifier(ClassifierModels::shared())
{
}

Classifier::Classifier(std::shared_ptr<ClassifierModels> models)
    : models_(std::move(models))
{
}

std::vector<DoodleCandidate> Classifier::doodleCandidates(const CGPath& path)
{
    if (path.isEmpty() || !models_ || !models_->doodle)
        return {};
    try {
        MLPrediction prediction = predict(*models_->doodle, DoodleRenderer::doodle().render(path));
        const auto& scores = feature<MLDictionary<std::string>>(prediction, "category softmax scores");
        std::vector<DoodleCandidate> candidates;
        candidates.reserve(scores.size());
        for (const auto& [label, score] : scores)
            candidates.push_back({label, score});
        std::stable_sort(candidates.begin(), candidates.end(),
            [](const DoodleCandidate& a, const DoodleCandidate& b) { return a.score > b.score; });
        return candidates;
    } catch (const std::exception& error) {
        softAssertionFailure("classification error: " + describe(error));
        return {};
    }
}

std::optional<DigitCandidate> Classifier::readDigit(const UIImage& image)
{
    if (!models_ || !models_->digit)
        return std::nullopt;
    try {
        MLPrediction prediction = predict(*models_->digit, image);
        std::int64_t label = feature<std::int64_t>(prediction, "classLabel");
        const auto& probabilities = feature<MLDictionary<std::int64_t>>(prediction, "labelProbabilities");
        auto found = std::find_if(probabilities.begin(), probabilities.end(),
            [label](const auto& entry) { return entry.first == label; });
        return DigitCandidate {label, found == probabilities.end() ? 0.0 : found->second};
    } catch (const std::exception& error) {
        softAssertionFailure("classification error: " + describe(error));
        return std::nullopt;
    }
}

std::optional<std::int64_t> Classifier::readNumber(const std::vector<CGPath>& paths, CGFloat strokeWidth)
{
    if (paths.empty())
        return std::nullopt;
    return readNumber(digitGroups(paths, strokeWidth),
        [this](const CGPath& group) { return readDigit(DoodleRenderer::digit().render(group)); });
}

std::optional<std::int64_t> Classifier::readNumber(const std::vector<CGPath>& groups,
    const std::function<std::optional<DigitCandidate>(const CGPath&)>& read)
{
    // A shorter number made of the digits that could be read might be judged correct, so
    // one unreadable digit leaves nothing to check.
    std::vector<DigitCandidate> digits;
    digits.reserve(groups.size());
    for (const CGPath& group : groups) {
        std::optional<DigitCandidate> digit = read(group);
        if (!digit)
            return std::nullopt;
        digits.push_back(*digit);
    }
    return DigitCandidate::number(digits);
}

std::vector<CGPath> Classifier::digitGroups(const std::vector<CGPath>& paths, CGFloat tolerance)
{
    CGRect all = paths.empty() ? CGRect::zero() : CGRect::null();
    for (const CGPath& path : paths)
        all = all.united(path.boundingBox());
    CGFloat limit = 0.5 * all.height();
    std::vector<CGPath> groups = groupStrokes(paths, tolerance);
    std::erase_if(groups, [limit](const CGPath& group) { return !(maxSide(group.boundingBox()) > limit); });
    return groups;
}

std::vector<CGPath> Classifier::groupStrokes(const std::vector<CGPath>& paths, CGFloat tolerance)
{
    std::vector<CGPath> sorted;
    std::copy_if(paths.begin(), paths.end(), std::back_inserter(sorted), [](const CGPath& path) { return !path.isEmpty(); });
    std::stable_sort(sorted.begin(), sorted.end(),
        [](const CGPath& a, const CGPath& b) { return a.boundingBox().minX() < b.boundingBox().minX(); });
    std::vector<CGPath> groups;
    for (const CGPath& path : sorted)
        mergeStroke(path, groups, tolerance);
    return groups;
}

void Classifier::mergeStroke(const CGPath& path, std::vector<CGPath>& groups, CGFloat tolerance)
{
    if (groups.empty()) {
        groups.push_back(path);
        return;
    }
    auto grown = [tolerance](const CGRect& box) {
        return makeRect(center(box), {box.width() + tolerance, box.height() + tolerance});
    };
    CGRect last = grown(groups.back().boundingBox());
    CGRect stroke = grown(path.boundingBox());
    CGFloat wmin = std::min(last.width(), stroke.width());
    CGFloat wmax = std::max(last.width(), stroke.width());
    CGFloat overlap = (last.maxX() - stroke.minX()) / wmax;
    // Strict comparisons: a ratio that is not a number never merges.
    bool merges = wmin < 0.4 * wmax ? overlap > -0.1 : overlap > 0.2;
    if (merges)
        groups.back().addPath(path);
    else
        groups.push_back(path);
}
