#pragma once

#include "Sources/Common/Model/Classification/DigitCandidate.hpp"
#include "Sources/Common/Model/Classification/DoodleCandidate.hpp"
#include "platform/graphics/CGPath.hpp"
#include "platform/graphics/UIImage.hpp"
#include "platform/ml/MLModel.hpp"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The two classifier models of the game, loaded together. A model that is missing or cannot
// be loaded by load() or shared() is reported once, when loading, through the soft assertion
// "classifier model unavailable: " with the error's description (which names the file); it
// is then absent and the checks that need it find nothing. The background load reports
// through its own callback instead. Used on the main thread only, but for the one
// background load below.
struct ClassifierModels {
    std::optional<platform::MLModel> doodle;
    std::optional<platform::MLModel> digit;

    // Loads the doodle model, then the digit model, from these files.
    static std::shared_ptr<ClassifierModels> load(const std::filesystem::path& doodleFile,
        const std::filesystem::path& digitFile);
    // The application's models "DoodleClassifier" and "MNISTClassifier", loaded on first use
    // (or taken from the background load, waiting for it) and kept for the process, so that
    // a broken model is reported only once.
    static std::shared_ptr<ClassifierModels> shared();
    // The start-up check, before any window: reads and checks the application's model files
    // as loading does (MLModel::descriptionOf) without loading their networks, and that the
    // network runner is there. A model file that is missing or fails a check gives one
    // message that names the file, a missing runner one that names it (the program stops on
    // it before any screen); nothing when all passed.
    static std::optional<std::string> checkAtStartUp();
    // Loads the application's models on a worker thread and keeps them as shared(); the first
    // call starts it, later ones do nothing. A model whose network cannot be loaded after all
    // gives `failed` the same message as the check would, on the main thread.
    static void loadSharedInBackground(std::function<void(const std::string&)> failed);
    // Waits for the background load, if one was started and not yet taken, and takes it,
    // passing on its problem (the program's end).
    static void finishBackgroundLoad();
};

// Recognises the player's strokes: lists the doodle candidates of a drawing and reads a
// number from digit strokes. One per game screen, on the main thread; all geometry is in the
// sketch's coordinates (points).
class Classifier {
public:
    // --- creation
    Classifier();
    explicit Classifier(std::shared_ptr<ClassifierModels> models);

    // --- recognition
    // One candidate per category of the doodle model, highest score first; empty for an
    // empty path, without a doodle model, or when the prediction fails (reported as
    // "classification error: "). Points that are not finite are left out (an element after
    // one starts a new subpath); a path without a finite point is empty.
    std::vector<DoodleCandidate> doodleCandidates(const platform::CGPath& path);
    // The digit of one rendered digit image, or none on failure (reported as above) or
    // without a digit model.
    std::optional<DigitCandidate> readDigit(const platform::UIImage& image);
    // The number written by the paths, digits grouped left to right with the pen width as
    // the tolerance. None for no paths, no digit group, or a group whose digit cannot be read.
    // Points that are not finite are left out as for doodles; paths without a finite point
    // are no paths.
    std::optional<std::int64_t> readNumber(const std::vector<platform::CGPath>& paths, platform::CGFloat strokeWidth);

    // --- digit grouping (pure)
    // The paths grouped into digits, one path per digit, left to right; groups whose longer
    // side is at most half the height of all paths together (dots, dashes) are dropped.
    static std::vector<platform::CGPath> digitGroups(const std::vector<platform::CGPath>& paths, platform::CGFloat tolerance);
    // The non-empty paths sorted by their left edges (stable) and merged in turn, as
    // mergeStroke does; each path's box is found once.
    static std::vector<platform::CGPath> groupStrokes(const std::vector<platform::CGPath>& paths, platform::CGFloat tolerance);
    // Adds the path to the last group when their boxes, grown by the tolerance, overlap
    // enough (more than 0.2 of the wider width, or for very unequal widths a gap of less than
    // 0.1 of it), otherwise as a new group. Only the last group is compared.
    static void mergeStroke(const platform::CGPath& path, std::vector<platform::CGPath>& groups, platform::CGFloat tolerance);
    // The number read from the groups in order by `read`; one group without a digit makes
    // the whole number unreadable. Reading stops at the first digit that makes the number
    // too long for 64 bits (more than 19 digits after its leading zeros).
    static std::optional<std::int64_t> readNumber(const std::vector<platform::CGPath>& groups,
        const std::function<std::optional<DigitCandidate>(const platform::CGPath&)>& read);

private:
    std::shared_ptr<ClassifierModels> models_;
};
