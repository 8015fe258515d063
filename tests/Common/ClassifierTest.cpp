#include "Sources/Common/Model/Classification/Classifier.hpp"
#include "platform/ml/MLModel.hpp"
#include "platform/runloop/RunLoop.hpp"
#include "tests/support/OwnProcess.hpp"
#include "tests/support/RecordingErrorTracker.hpp"
#include "tests/support/TemporaryDirectory.hpp"

#include "tests/Common/StrokeFixtures.hpp"

#include <gtest/gtest.h>
#include <limits>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>

using platform::CGPath;
using platform::CGPoint;
using platform::CGRect;

namespace {

std::vector<std::string> bestLabels(const std::vector<DoodleCandidate>& candidates, std::size_t count)
{
    std::vector<std::string> labels;
    for (std::size_t i = 0; i < count && i < candidates.size(); ++i)
        labels.push_back(candidates[i].label);
    return labels;
}

bool contains(const std::vector<std::string>& labels, const std::string& label)
{
    return std::find(labels.begin(), labels.end(), label) != labels.end();
}

// Strokes of a digit drawn in a 60 × 100 cell whose left edge is at x.
CGPath one(double x) { return polyline({{x + 20, 20}, {x + 35, 0}, {x + 35, 100}}); }
CGPath seven(double x) { return polyline({{x, 0}, {x + 60, 0}, {x + 20, 100}}); }

// Whether a case of this process has taken the shared models already.
bool sharedModelsTaken = false;

// One classifier with the shipped models for the whole suite: loading them is the slow part.
Classifier& shippedClassifier()
{
    sharedModelsTaken = true;
    static Classifier classifier;
    return classifier;
}

// How many bytes the process (or only the calling thread) has read from files so far.
std::uint64_t bytesRead(const char* ioFile = "/proc/self/io")
{
    std::ifstream io(ioFile);
    std::string field;
    std::uint64_t count = 0;
    while (io >> field >> count)
        if (field == "rchar:")
            return count;
    ADD_FAILURE() << "no read count in " << ioFile;
    return 0;
}

} // namespace

TEST(Classifier, ShippedDoodleModelKnowsPlainShapes)
{
    ScopedErrorTracker tracker;
    Classifier& classifier = shippedClassifier();
    std::vector<DoodleCandidate> circle = classifier.doodleCandidates(CGPath::ellipse(CGRect::fromXYWH(0, 0, 200, 200)));
    ASSERT_EQ(circle.size(), 345u);
    EXPECT_TRUE(contains(bestLabels(circle, 3), "circle")) << circle[0].label;
    for (std::size_t i = 1; i < circle.size(); ++i)
        ASSERT_GE(circle[i - 1].score, circle[i].score);

    std::vector<DoodleCandidate> line = classifier.doodleCandidates(polyline({{0, 100}, {300, 100}}));
    EXPECT_TRUE(contains(bestLabels(line, 3), "line")) << line[0].label;
    EXPECT_EQ(tracker->count(), 0u);
}

TEST(Classifier, ShippedDigitModelReadsNumbers)
{
    ScopedErrorTracker tracker;
    Classifier& classifier = shippedClassifier();
    EXPECT_EQ(classifier.readNumber({one(0)}, 4), 1);
    EXPECT_EQ(classifier.readNumber({seven(0)}, 4), 7);
    // Drawn right to left: the digits are still read left to right.
    EXPECT_EQ(classifier.readNumber({seven(100), one(0)}, 4), 17);
    EXPECT_EQ(tracker->count(), 0u);
}

TEST(Classifier, NothingToReadGivesNoResultAndNoReport)
{
    ScopedErrorTracker tracker;
    Classifier& classifier = shippedClassifier();
    EXPECT_TRUE(classifier.doodleCandidates(CGPath()).empty());
    EXPECT_EQ(classifier.readNumber({}, 4), std::nullopt);
    EXPECT_EQ(classifier.readNumber({CGPath()}, 4), std::nullopt);
    EXPECT_EQ(tracker->count(), 0u);
}

TEST(Classifier, MissingModelsAreReportedOnceNamingTheFiles)
{
    ScopedErrorTracker tracker;
    auto models = ClassifierModels::load("/nonexistent/NoDoodles.onnx", "/nonexistent/NoDigits.onnx");
    ASSERT_EQ(tracker->count(), 2u);
    EXPECT_NE(tracker->errors()[0].userInfo().at("message").find("NoDoodles.onnx"), std::string::npos);
    EXPECT_NE(tracker->errors()[1].userInfo().at("message").find("NoDigits.onnx"), std::string::npos);

    // The game goes on: checks find nothing and report nothing more.
    Classifier classifier(models);
    EXPECT_TRUE(classifier.doodleCandidates(polyline({{0, 0}, {100, 0}})).empty());
    EXPECT_EQ(classifier.readNumber({one(0)}, 4), std::nullopt);
    EXPECT_EQ(tracker->count(), 2u);
}

TEST(Classifier, ABrokenModelIsAReportedFailureAndChecksThenFindNothing)
{
    // The shipped digit model with its first convolution's group set to 0, which would
    // divide by zero inside the inference library while loading.
    std::ifstream input(platform::MLModel::urlOfModel("MNISTClassifier"), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(input)), std::istreambuf_iterator<char>());
    const std::string group("\n\x05group\x18\x01", 9);
    const auto at = bytes.find(group);
    ASSERT_NE(at, std::string::npos);
    bytes[at + 8] = 0;
    TemporaryDirectory folder;
    std::ofstream(folder / "Broken.onnx", std::ios::binary) << bytes;

    ScopedErrorTracker tracker;
    auto models = ClassifierModels::load(platform::MLModel::urlOfModel("DoodleClassifier"), folder / "Broken.onnx");
    ASSERT_EQ(tracker->count(), 1u);
    EXPECT_NE(tracker->errors()[0].userInfo().at("message").find("group 0"), std::string::npos);
    Classifier classifier(models);
    EXPECT_EQ(classifier.readNumber({one(0)}, 4), std::nullopt);
    EXPECT_FALSE(classifier.doodleCandidates(polyline({{0, 0}, {100, 0}})).empty());  // the other model works
    EXPECT_EQ(tracker->count(), 1u);
}

TEST(Classifier, ALevelOpenedWhileTheModelsLoadInTheBackgroundWaitsForThem)
{
    if (sharedModelsTaken)
        GTEST_SKIP() << needsOwnProcess("an earlier case of this process loaded the shared models");
    ScopedErrorTracker tracker;
    ASSERT_EQ(ClassifierModels::checkAtStartUp(), std::nullopt);
    // Loading reads both model files whole; what else the process reads is far less.
    const auto modelBytes = std::filesystem::file_size(platform::MLModel::urlOfModel("DoodleClassifier"))
        + std::filesystem::file_size(platform::MLModel::urlOfModel("MNISTClassifier"));
    const auto processBefore = bytesRead(), mainThreadBefore = bytesRead("/proc/thread-self/io");
    std::vector<std::string> failures;
    ClassifierModels::loadSharedInBackground([&](const std::string& problem) { failures.push_back(problem); });
    // Asked for at once, as a level opened right after the first frame would ask: it gets
    // the background load's models, once that load has read them, and reads none itself.
    const auto models = ClassifierModels::shared();
    EXPECT_GE(bytesRead() - processBefore, modelBytes) << "the models came before the background load had read them";
    EXPECT_LT(bytesRead("/proc/thread-self/io") - mainThreadBefore, modelBytes / 2) << "the level loaded the models itself";
    ASSERT_TRUE(models && models->doodle && models->digit);
    Classifier classifier(models);
    EXPECT_EQ(classifier.readNumber({ one(0) }, 4), 1);
    // Once the worker has ended (the game's exit waits for it so), its hand-over on the main
    // loop changes nothing, and the files were read once in all.
    ClassifierModels::finishBackgroundLoad();
    platform::RunLoop::main().runUntilIdle();
    EXPECT_EQ(ClassifierModels::shared(), models);
    EXPECT_LT(bytesRead() - processBefore, 3 * modelBytes / 2) << "the models were loaded twice";
    EXPECT_TRUE(failures.empty());
    EXPECT_EQ(tracker->count(), 0u);
}

TEST(Classifier, PointsThatAreNotFiniteAreLeftOutOfTheChecks)
{
    ScopedErrorTracker tracker;
    Classifier& classifier = shippedClassifier();
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    // A drawing with no finite point has nothing to check.
    const CGPath nowhere = polyline({{nan, nan}, {inf, 0}, {0, -inf}});
    EXPECT_TRUE(classifier.doodleCandidates(nowhere).empty());
    EXPECT_EQ(classifier.readNumber({nowhere}, 4), std::nullopt);
    EXPECT_EQ(classifier.readNumber({nowhere, nowhere}, 4), std::nullopt);

    // Elsewhere such points are dropped and the rest is judged as if they were never there.
    CGPath sevenWithStray = seven(0);
    sevenWithStray.addLine({nan, 50});
    EXPECT_EQ(classifier.readNumber({sevenWithStray, nowhere}, 4), 7);
    EXPECT_EQ(classifier.readNumber({one(0), nowhere, seven(100)}, 4), 17);
    const CGPath line = polyline({{0, 100}, {300, 100}});
    EXPECT_EQ(classifier.doodleCandidates(polyline({{0, 100}, {300, 100}, {nan, inf}})), classifier.doodleCandidates(line));
    EXPECT_EQ(tracker->count(), 0u);
}
