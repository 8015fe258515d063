#include "Sources/Common/Model/Classification/Classifier.hpp"

#include "Sources/Common/Model/Classification/DoodleRenderer.hpp"
#include "Sources/Common/Model/Classification/UIImage+PixelBuffer.hpp"
#include "UtilsCore/Sources/Extensions/CoreGraphics/CGGeometry+Extensions.hpp"
#include "UtilsCore/Sources/SoftAssertion.hpp"
#include "platform/foundation/Error.hpp"
#include "platform/graphics/CGPathBounds.hpp"
#include "platform/ml/ONNXNetwork.hpp"
#include "platform/runloop/RunLoop.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <future>
#include <limits>
#include <malloc.h>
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

bool isFinite(CGPoint point) { return std::isfinite(point.x) && std::isfinite(point.y); }

bool isFinite(const CGPathElement& element)
{
    for (int i = 0; i < element.pointCount(); ++i)
        if (!isFinite(element.points[i]))
            return false;
    return true;
}

bool isFinite(const CGPath& path)
{
    return std::all_of(path.elements().begin(), path.elements().end(), [](const CGPathElement& e) { return isFinite(e); });
}

// The path without its elements that hold a point that is not finite (no touch gives one,
// but a caller can): an element after a dropped one starts a new subpath at its end, so
// nothing is drawn to or from a point that is not there. Empty when no point is finite.
CGPath finitePart(const CGPath& path)
{
    CGPath result;
    bool broken = true;
    for (const CGPathElement& element : path.elements()) {
        if (!isFinite(element)) {
            broken = true;
            continue;
        }
        const auto& p = element.points;
        switch (element.type) {
        case CGPathElementType::moveToPoint:
            result.move(p[0]);
            broken = false;
            continue;
        case CGPathElementType::closeSubpath:
            if (!broken)
                result.closeSubpath();
            continue;
        default:
            break;
        }
        if (broken) {
            result.move(*element.endPoint());
            broken = false;
            continue;
        }
        if (element.type == CGPathElementType::addLineToPoint)
            result.addLine(p[0]);
        else if (element.type == CGPathElementType::addQuadCurveToPoint)
            result.addQuadCurve(p[1], p[0]);
        else
            result.addCurve(p[2], p[0], p[1]);
    }
    return result;
}

// Whether a stroke with this box joins the last group, which has that box: their boxes,
// grown by the tolerance, overlap by more than 0.2 of the wider one, or, when one is much
// narrower than the other, leave a gap of less than 0.1 of the wider one.
bool joinsLastGroup(const CGRect& group, const CGRect& stroke, CGFloat tolerance)
{
    auto grown = [tolerance](const CGRect& box) {
        return makeRect(center(box), {box.width() + tolerance, box.height() + tolerance});
    };
    CGRect last = grown(group);
    CGRect next = grown(stroke);
    CGFloat wmin = std::min(last.width(), next.width());
    CGFloat wmax = std::max(last.width(), next.width());
    CGFloat overlap = (last.maxX() - next.minX()) / wmax;
    // Strict comparisons: a ratio that is not a number never merges.
    return wmin < 0.4 * wmax ? overlap > -0.1 : overlap > 0.2;
}

// The strokes of one digit, pointing into the caller's paths in the order they join, and
// their extremes: exactly the box of the joined path, kept without walking it.
struct StrokeGroup {
    std::vector<const CGPath*> strokes;
    CGPathBounds bounds;

    CGPath joined() const
    {
        CGPath path;
        for (const CGPath* stroke : strokes)
            path.addPath(*stroke);
        return path;
    }
};

std::vector<CGPath> joined(const std::vector<StrokeGroup>& groups)
{
    std::vector<CGPath> paths;
    paths.reserve(groups.size());
    for (const StrokeGroup& group : groups)
        paths.push_back(group.joined());
    return paths;
}

// A non-empty stroke and its extremes, found once.
struct Stroke {
    const CGPath* path;
    CGPathBounds bounds;
};

// The non-empty paths, in order.
std::vector<Stroke> strokesOf(const std::vector<CGPath>& paths)
{
    std::vector<Stroke> strokes;
    strokes.reserve(paths.size());
    for (const CGPath& path : paths)
        if (!path.isEmpty())
            strokes.push_back({&path, CGPathBounds::of(path)});
    return strokes;
}

// The grouping of Classifier::groupStrokes. Each stroke's box is found once and each group
// keeps its extremes, so that thousands of strokes cost a sort and one pass, not a walk of
// every group's path per stroke.
std::vector<StrokeGroup> strokeGroups(std::vector<Stroke> strokes, CGFloat tolerance)
{
    std::stable_sort(strokes.begin(), strokes.end(),
        [](const Stroke& a, const Stroke& b) { return a.bounds.rect().minX() < b.bounds.rect().minX(); });
    std::vector<StrokeGroup> groups;
    for (const Stroke& stroke : strokes) {
        if (!groups.empty() && joinsLastGroup(groups.back().bounds.rect(), stroke.bounds.rect(), tolerance)) {
            groups.back().strokes.push_back(stroke.path);
            groups.back().bounds.unite(stroke.bounds);
        } else {
            groups.push_back({{stroke.path}, stroke.bounds});
        }
    }
    return groups;
}

// The grouping of Classifier::digitGroups: groups no longer than half the height of all
// paths together are dropped.
std::vector<StrokeGroup> digitStrokeGroups(const std::vector<CGPath>& paths, CGFloat tolerance)
{
    std::vector<Stroke> strokes = strokesOf(paths);
    // The paths' boxes united in order (an empty path's box is the null rectangle).
    CGRect all = paths.empty() ? CGRect::zero() : CGRect::null();
    for (const Stroke& stroke : strokes)
        all = all.united(stroke.bounds.rect());
    CGFloat limit = 0.5 * all.height();
    std::vector<StrokeGroup> groups = strokeGroups(std::move(strokes), tolerance);
    std::erase_if(groups, [limit](const StrokeGroup& group) { return !(maxSide(group.bounds.rect()) > limit); });
    return groups;
}

// The number read digit by digit from `count` groups. A shorter number made of the digits
// that could be read might be judged correct, so one unreadable digit leaves nothing to
// check. Once the digits read make a number longer than any 64-bit number (19 digits after
// the leading zeros), those still to come cannot make it fit: a row of many digits is not
// read to its end.
std::optional<std::int64_t> readDigits(std::size_t count,
    const std::function<std::optional<DigitCandidate>(std::size_t)>& read)
{
    constexpr int mostDigits = std::numeric_limits<std::int64_t>::digits10 + 1;
    int significant = 0;
    bool onlyDigits = true;
    std::vector<DigitCandidate> digits;
    digits.reserve(count);
    for (std::size_t index = 0; index < count; ++index) {
        std::optional<DigitCandidate> digit = read(index);
        if (!digit)
            return std::nullopt;
        digits.push_back(*digit);
        onlyDigits = onlyDigits && digit->value >= 0 && digit->value <= 9;
        if (significant > 0 || digit->value != 0)
            ++significant;
        if (onlyDigits && significant > mostDigits)
            return std::nullopt;
    }
    return DigitCandidate::number(digits);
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

// The shared models and the background load are held by objects that are never deleted:
// the networks belong to OpenCV, whose own globals are made only when its module is opened
// (after these holders) and so are destroyed before them at exit; the networks must not be
// let go after OpenCV is gone.
std::shared_ptr<ClassifierModels>& sharedModels()
{
    static auto* models = new std::shared_ptr<ClassifierModels>();
    return *models;
}

// The application's model files in loading order, with the slot each fills.
struct ApplicationModel {
    std::filesystem::path file;
    std::optional<MLModel> ClassifierModels::*slot;
};

std::array<ApplicationModel, 2> applicationModels()
{
    return { { { MLModel::urlOfModel("DoodleClassifier"), &ClassifierModels::doodle },
        { MLModel::urlOfModel("MNISTClassifier"), &ClassifierModels::digit } } };
}

// Runs one step of reading a model file; the message naming the file when it fails.
template <typename Step>
std::optional<std::string> modelProblem(const std::filesystem::path& file, Step step)
{
    std::error_code missing;
    if (!std::filesystem::is_regular_file(file, missing))
        return "The classifier model " + file.string() + " is missing.";
    try {
        step();
    } catch (const std::exception& error) {
        return "The classifier model " + file.string() + " cannot be loaded: " + describe(error);
    }
    return std::nullopt;
}

struct BackgroundLoad {
    std::shared_ptr<ClassifierModels> models;
    std::optional<std::string> problem;
};

struct PendingLoad {
    std::future<BackgroundLoad> result;
    std::function<void(const std::string&)> failed;
};

PendingLoad& pendingLoad()
{
    static auto* pending = new PendingLoad();
    return *pending;
}

// Takes the background load's models as the shared ones, waiting for them, and passes on
// its problem. Main thread.
void adoptBackgroundLoad()
{
    auto& pending = pendingLoad();
    if (!pending.result.valid())
        return;
    auto loaded = pending.result.get();
    if (!sharedModels())
        sharedModels() = std::move(loaded.models);
    if (loaded.problem && pending.failed)
        pending.failed(*loaded.problem);
}

} // namespace

std::shared_ptr<ClassifierModels> ClassifierModels::shared()
{
    adoptBackgroundLoad();
    auto& models = sharedModels();
    if (!models) {
        const auto files = applicationModels();
        models = load(files[0].file, files[1].file);
    }
    return models;
}

std::optional<std::string> ClassifierModels::checkAtStartUp()
{
    for (const auto& model : applicationModels())
        if (auto problem = modelProblem(model.file, [&model] { MLModel::descriptionOf(model.file); }))
            return problem;
    // The runner is opened only when the networks load, after the first frame; one that is
    // not there is named now.
    const auto runner = onnxNetworkModulePath();
    std::error_code missing;
    if (!std::filesystem::is_regular_file(runner, missing))
        return "The classifier models cannot be run: the network runner " + runner.string() + " is missing.";
    return std::nullopt;
}

void ClassifierModels::loadSharedInBackground(std::function<void(const std::string&)> failed)
{
    auto& pending = pendingLoad();
    if (pending.result.valid() || sharedModels())
        return;
    pending.failed = std::move(failed);
    // Taken here: the main loop belongs to the thread that first asks for it.
    RunLoop& mainLoop = RunLoop::main();
    pending.result = std::async(std::launch::async, [&mainLoop] {
        BackgroundLoad loaded { std::make_shared<ClassifierModels>(), std::nullopt };
        if (std::string error; !onnxNetworkLoader(error)) {
            loaded.problem = "The classifier models cannot be run: " + error + ".";
        } else {
            for (const auto& model : applicationModels()) {
                loaded.problem = modelProblem(model.file, [&] { ((*loaded.models).*model.slot).emplace(MLModel::contentsOf(model.file)); });
                if (loaded.problem)
                    break;
            }
        }
        // The loading's scratch memory (the parsed files, the first prediction's buffers) was
        // taken from this thread's own heap, which nothing uses once the thread ends: give
        // its free pages back rather than keep them for the rest of the game.
        malloc_trim(0);
        // Handed over at once, unless a level asked first and is waiting for it already.
        mainLoop.async([] { adoptBackgroundLoad(); });
        return loaded;
    });
}

void ClassifierModels::finishBackgroundLoad()
{
    // A window closed while the networks loaded still learns of a network that failed.
    adoptBackgroundLoad();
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
    if (!isFinite(path))
        return doodleCandidates(finitePart(path));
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
    if (!std::all_of(paths.begin(), paths.end(), [](const CGPath& path) { return isFinite(path); })) {
        std::vector<CGPath> finite;
        for (const CGPath& path : paths)
            if (CGPath part = finitePart(path); !part.isEmpty())
                finite.push_back(std::move(part));
        return readNumber(finite, strokeWidth);
    }
    if (paths.empty())
        return std::nullopt;
    // A group of one stroke is rendered from the stroke itself, without a copy; every group
    // with the box it keeps, so that no path is walked again for it.
    std::vector<StrokeGroup> groups = digitStrokeGroups(paths, strokeWidth);
    return readDigits(groups.size(), [this, &groups](std::size_t index) {
        const StrokeGroup& group = groups[index];
        const DoodleRenderer& renderer = DoodleRenderer::digit();
        return readDigit(group.strokes.size() == 1 ? renderer.render(*group.strokes.front(), group.bounds.rect())
                                                   : renderer.render(group.joined(), group.bounds.rect()));
    });
}

std::optional<std::int64_t> Classifier::readNumber(const std::vector<CGPath>& groups,
    const std::function<std::optional<DigitCandidate>(const CGPath&)>& read)
{
    return readDigits(groups.size(), [&](std::size_t index) { return read(groups[index]); });
}

std::vector<CGPath> Classifier::digitGroups(const std::vector<CGPath>& paths, CGFloat tolerance)
{
    return joined(digitStrokeGroups(paths, tolerance));
}

std::vector<CGPath> Classifier::groupStrokes(const std::vector<CGPath>& paths, CGFloat tolerance)
{
    return joined(strokeGroups(strokesOf(paths), tolerance));
}

void Classifier::mergeStroke(const CGPath& path, std::vector<CGPath>& groups, CGFloat tolerance)
{
    if (!groups.empty() && joinsLastGroup(groups.back().boundingBox(), path.boundingBox(), tolerance))
        groups.back().addPath(path);
    else
        groups.push_back(path);
}
