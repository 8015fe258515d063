/*
 * Checks image classifiers loaded from ONNX files, both in what they predict and in what they
 * refuse. For predictions, strokes are rasterised into 28 x 28 gray images and the returned label
 * is compared with the returned probabilities. For refusals, the shipped digit model's bytes are
 * altered in memory, written to a temporary file and loaded, and the error must carry the right
 * code and name the file. The tests read the shipped models from the main bundle's resource
 * folder, so they need that folder to be in place.
 */
#include "platform/ml/MLModel.hpp"

#include "platform/foundation/Bundle.hpp"
#include "platform/foundation/Error.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <numeric>
#include <string>
#include <vector>

using platform::Error;
using platform::MLDictionary;
using platform::MLFeatureValue;
using platform::MLGrayImage;
using platform::MLModel;

namespace {

// In pixel coordinates, where x counts columns and y counts rows. The pixel in column 3 has its
// centre at x = 3.5.
struct Point {
    double x;
    double y;
};
using Stroke = std::vector<Point>;

// Projects p onto the line through a and b and clamps the position t to the segment, which gives
// strokes their round ends. For a = (0, 0), b = (10, 0) and p = (13, 4), t is 1.3 and becomes 1,
// so the distance is that from (13, 4) to b, which is 5.
double distanceToSegment(Point p, Point a, Point b)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double lengthSquared = dx * dx + dy * dy;
    // A segment whose ends coincide has no direction. Taking t = 0 avoids dividing by zero and
    // measures the distance to that single point.
    const double t = lengthSquared == 0 ? 0 : std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSquared, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// A 28 x 28 white-on-black image of polylines in pixel coordinates, with round ends and a
// one-pixel soft edge: close enough to the game's renderer for drawings that any decent
// model must recognise.
std::vector<std::uint8_t> draw(const std::vector<Stroke>& strokes, double lineWidth, int bytesPerRow = 28)
{
    // Padding bytes beyond column 27 stay 0. bytesPerRow must be at least 28, or the rows would
    // overwrite each other.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(28 * bytesPerRow), 0);
    for (int y = 0; y < 28; ++y) {
        for (int x = 0; x < 28; ++x) {
            // Far larger than any distance in the image, so a pixel stays black when there is no
            // segment to measure.
            double nearest = 1e9;
            for (const auto& stroke : strokes) {
                // Written as i + 1 < size so that an empty stroke does not wrap the unsigned size.
                // A stroke of fewer than two points draws nothing.
                for (std::size_t i = 0; i + 1 < stroke.size(); ++i)
                    nearest = std::min(nearest, distanceToSegment({ x + 0.5, y + 0.5 }, stroke[i], stroke[i + 1]));
            }
            // Full within half the line width less half a pixel, then fading to nothing over one
            // pixel. A 2-pixel line at x = 14 is 0.5 from the centres of columns 13 and 14, which
            // get 255, and 1.5 from those of columns 12 and 15, which get 0. At a distance of 1.0
            // the coverage is 0.5, stored as 128.
            const double coverage = std::clamp(lineWidth / 2 + 0.5 - nearest, 0.0, 1.0);
            pixels[static_cast<std::size_t>(y * bytesPerRow + x)] = static_cast<std::uint8_t>(std::lround(coverage * 255));
        }
    }
    return pixels;
}

// Made of 48 straight segments. The 49th point returns to the first one, up to rounding, so the
// outline is closed.
Stroke ellipse(Point centre, double rx, double ry)
{
    Stroke points;
    for (int i = 0; i <= 48; ++i) {
        const double angle = 2 * M_PI * i / 48;
        points.push_back({ centre.x + rx * std::cos(angle), centre.y + ry * std::sin(angle) });
    }
    return points;
}

// Passes on a pointer into the vector, so the vector must stay alive and unchanged until the
// prediction has been made.
MLGrayImage imageOf(const std::vector<std::uint8_t>& pixels, int bytesPerRow = 28)
{
    return { pixels.data(), 28, 28, static_cast<std::size_t>(bytesPerRow) };
}

// Callers keep the prediction in a local variable while they use the returned reference. A missing
// name or a dictionary with another key type throws, which ends the test, since an ASSERT cannot
// be used in a function that returns a value.
template <typename Key>
const MLDictionary<Key>& probabilitiesOf(const platform::MLPrediction& prediction, const std::string& name)
{
    const auto* value = prediction.featureValue(name);
    if (!value || !std::holds_alternative<MLDictionary<Key>>(*value))
        throw std::runtime_error("no probabilities named " + name);
    return std::get<MLDictionary<Key>>(*value);
}

// Takes the dictionary by value, so sorting leaves the caller's label order intact. The sort is
// stable: labels with equal probability keep their original order. Asking for more keys than there
// are returns them all.
template <typename Key>
std::vector<Key> bestKeys(MLDictionary<Key> probabilities, std::size_t count)
{
    std::stable_sort(probabilities.begin(), probabilities.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    std::vector<Key> keys;
    for (std::size_t i = 0; i < count && i < probabilities.size(); ++i)
        keys.push_back(probabilities[i].first);
    return keys;
}

template <typename Key>
double sumOf(const MLDictionary<Key>& probabilities)
{
    // The start value must be 0.0, because an integer 0 would make the running sum an integer and
    // cut off each fraction.
    return std::accumulate(probabilities.begin(), probabilities.end(), 0.0, [](double sum, const auto& entry) { return sum + entry.second; });
}

// Holds the given bytes in a file for as long as the object lives. The process id keeps parallel
// test runs apart, and the counter keeps files within one run apart.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::vector<std::uint8_t>& bytes)
        : path_(std::filesystem::temp_directory_path() / ("riddles-ml-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++) + ".onnx"))
    {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a test opens the path.
        std::ofstream(path_, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // Runs as well when a failed ASSERT or an exception leaves the test early.
    ~TemporaryFile() { std::filesystem::remove(path_); }
    const std::filesystem::path& path() const { return path_; }

private:
    static inline int counter_ = 0;
    std::filesystem::path path_;
};

// Reads raw bytes without skipping whitespace. A file that cannot be opened gives an empty vector,
// which the searches in the tests below would then report as a missing pattern.
std::vector<std::uint8_t> bytesOf(const std::filesystem::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    return { std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>() };
}

// One metadata entry (ONNX field 14, key 1, value 2) to append to a serialised model.
std::vector<std::uint8_t> metadataEntry(const std::string& key, const std::string& value)
{
    // Encodes one length-delimited protobuf field as tag, length and payload. The tag is written
    // as a single byte, which holds for field numbers up to 15: number 14 gives 14 * 8 + 2 = 114.
    auto field = [](int number, const std::string& payload) {
        std::vector<std::uint8_t> out { static_cast<std::uint8_t>(number << 3 | 2) };
        // Writes the length in groups of 7 bits, lowest first, with the top bit set on each byte
        // that has a successor. A length of 300 becomes 0xAC, 0x02. The test comes after the
        // write, so an empty payload still gets its one length byte of 0.
        for (std::size_t length = payload.size();; length >>= 7) {
            out.push_back(static_cast<std::uint8_t>((length & 0x7F) | (length > 0x7F ? 0x80 : 0)));
            if (length <= 0x7F)
                break;
        }
        out.insert(out.end(), payload.begin(), payload.end());
        return out;
    };
    auto entry = field(1, key);
    auto value_ = field(2, value);
    entry.insert(entry.end(), value_.begin(), value_.end());
    // The key and value fields together are the payload of the outer field. Protobuf allows fields
    // in any order, so the result can simply go at the end of a model's bytes.
    return field(14, std::string(entry.begin(), entry.end()));
}

// Runs the operation and hands back the Error it throws. If nothing is thrown, the test is marked
// as failed and gets a default Error, so the checks after the call still run. Exceptions of other
// types pass through.
template <typename Operation>
Error errorOf(Operation operation)
{
    try {
        operation();
    } catch (const Error& error) {
        return error;
    }
    ADD_FAILURE() << "no error thrown";
    return {};
}

} // namespace

// Its labels are the game's doodle vocabulary, which the game's own tests hold it to.
TEST(MLModel, ShippedDoodleModelDescribesItsTextLabels)
{
    auto model = MLModel::named("DoodleClassifier");
    const auto& description = model.modelDescription();
    EXPECT_EQ(description.inputName, "image");
    EXPECT_EQ(description.inputWidth, 28);
    EXPECT_EQ(description.inputHeight, 28);
    EXPECT_EQ(description.predictedFeatureName, "category");
    EXPECT_EQ(description.predictedProbabilitiesName, "category softmax scores");
    // Labels are either texts or integers. This must stop the test on the wrong kind, because
    // std::get on the next line would throw.
    ASSERT_TRUE(std::holds_alternative<std::vector<std::string>>(description.classLabels));
    EXPECT_EQ(std::get<std::vector<std::string>>(description.classLabels).size(), 345u);
    // Keeps the shipped file below 10 MiB, which is 10485760 bytes.
    EXPECT_LT(std::filesystem::file_size(model.url()), 10u * 1024 * 1024);
}

TEST(MLModel, ShippedDigitModelDescribesTheDigits)
{
    auto model = MLModel::named("MNISTClassifier");
    const auto& description = model.modelDescription();
    EXPECT_EQ(description.inputName, "image");
    EXPECT_EQ(description.predictedFeatureName, "classLabel");
    EXPECT_EQ(description.predictedProbabilitiesName, "labelProbabilities");
    // Digits are integer labels, so this model's predictions must be read with std::int64_t as the
    // key type, unlike those of the doodle model.
    ASSERT_TRUE(std::holds_alternative<std::vector<std::int64_t>>(description.classLabels));
    EXPECT_EQ(std::get<std::vector<std::int64_t>>(description.classLabels), (std::vector<std::int64_t> { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 }));
    EXPECT_LT(std::filesystem::file_size(model.url()), 10u * 1024 * 1024);
}

TEST(MLModel, DigitModelReadsPlainlyDrawnDigits)
{
    // Digits as the game renders them: 2-pixel lines fitted into the 18 pixels inside a
    // 5-pixel margin.
    struct Case {
        const char* name;
        std::vector<Stroke> strokes;
        std::int64_t digit;
    };
    const Case cases[] = {
        { "upright stroke", { { { 14, 5 }, { 14, 23 } } }, 1 },
        { "bar and slant", { { { 8, 5 }, { 20, 5 }, { 12, 23 } } }, 7 },
        { "oval", { ellipse({ 14, 14 }, 6, 9) }, 0 },
        { "bow, base", { { { 8, 9 }, { 11, 5.5 }, { 17, 5.5 }, { 19.5, 9 }, { 17, 14 }, { 8.5, 23 }, { 20, 23 } } }, 2 },
        { "open mouth", { { { 10, 5 }, { 10, 14 }, { 19, 14 } }, { { 17, 5 }, { 17, 23 } } }, 4 },
    };
    auto model = MLModel::named("MNISTClassifier");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Kept in a variable because the image only points at these pixels.
        const auto pixels = draw(c.strokes, 2);
        const auto prediction = model.prediction(imageOf(pixels));
        const auto* label = prediction.featureValue("classLabel");
        ASSERT_NE(label, nullptr);
        ASSERT_TRUE(std::holds_alternative<std::int64_t>(*label));
        EXPECT_EQ(std::get<std::int64_t>(*label), c.digit);

        const auto& probabilities = probabilitiesOf<std::int64_t>(prediction, "labelProbabilities");
        // Has to hold before the loop below indexes ten entries.
        ASSERT_EQ(probabilities.size(), 10u);
        // Entries come in the order of the class labels, not by probability, so entry 7 belongs to
        // digit 7.
        for (std::int64_t digit = 0; digit < 10; ++digit)
            EXPECT_EQ(probabilities[static_cast<std::size_t>(digit)].first, digit);
        // Confirms that the scores are normalised probabilities. The tolerance leaves room for
        // rounding across the sum.
        EXPECT_NEAR(sumOf(probabilities), 1.0, 1e-4);
        // The label and the probabilities are separate outputs, and they must name the same
        // winner.
        EXPECT_EQ(bestKeys(probabilities, 1).front(), c.digit);
    }
}

TEST(MLModel, DoodleModelRecognisesPlainShapes)
{
    // Doodles as the game renders them: 1-pixel lines fitted into the 26 pixels inside a
    // 1-pixel margin. Each shape must be among the model's three best guesses.
    struct Case {
        const char* label;
        std::vector<Stroke> strokes;
    };
    const Case cases[] = {
        { "circle", { ellipse({ 14, 14 }, 12.5, 12.5) } },
        { "square", { { { 1.5, 1.5 }, { 26.5, 1.5 }, { 26.5, 26.5 }, { 1.5, 26.5 }, { 1.5, 1.5 } } } },
        { "triangle", { { { 14, 3 }, { 26.5, 25 }, { 1.5, 25 }, { 14, 3 } } } },
        { "line", { { { 1.5, 14 }, { 26.5, 14 } } } },
    };
    auto model = MLModel::named("DoodleClassifier");
    const auto& labels = std::get<std::vector<std::string>>(model.modelDescription().classLabels);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The drawn pixels are a temporary that lives until the call returns. The prediction is
        // used long after that, so it must not depend on them.
        const auto prediction = model.prediction(imageOf(draw(c.strokes, 1)));
        const auto& probabilities = probabilitiesOf<std::string>(prediction, "category softmax scores");
        // Guards the indexing below, where each probability must carry the label at the same
        // position in the description.
        ASSERT_EQ(probabilities.size(), labels.size());
        for (std::size_t i = 0; i < labels.size(); ++i)
            ASSERT_EQ(probabilities[i].first, labels[i]);
        EXPECT_NEAR(sumOf(probabilities), 1.0, 1e-4);

        const auto best = bestKeys(probabilities, 3);
        // The strings are compared by content, not by pointer. The message reads three guesses, so
        // the model needs at least three labels.
        EXPECT_NE(std::find(best.begin(), best.end(), c.label), best.end()) << "best guesses: " << best[0] << ", " << best[1] << ", " << best[2];
        const auto* category = prediction.featureValue("category");
        ASSERT_NE(category, nullptr);
        // The reported category must be the top guess even when the drawn shape is only second or
        // third.
        EXPECT_EQ(std::get<std::string>(*category), best.front());
    }
}

TEST(MLModel, RowPaddingDoesNotChangeThePrediction)
{
    auto model = MLModel::named("MNISTClassifier");
    const std::vector<Stroke> seven = { { { 8, 5 }, { 20, 5 }, { 12, 23 } } };
    const auto tight = model.prediction(imageOf(draw(seven, 2)));
    // Row y starts at byte 40 * y, with 12 zero bytes of padding after its 28 pixels. Code that
    // ignored the row length would look for the second row at byte 28, inside the padding.
    const auto padded = draw(seven, 2, 40);
    const auto loose = model.prediction(imageOf(padded, 40));
    // Compared exactly, without a tolerance, because the same pixels must reach the network both
    // times.
    EXPECT_EQ(probabilitiesOf<std::int64_t>(tight, "labelProbabilities"), probabilitiesOf<std::int64_t>(loose, "labelProbabilities"));
}

TEST(MLModel, UnusableModelFilesAreReportedByName)
{
    const auto digitModel = bytesOf(MLModel::urlOfModel("MNISTClassifier"));
    // Each call appends to a fresh copy, so the cases do not build on each other. The messages
    // expected below depend on the loader using the appended description.
    auto withEntry = [&](const std::string& value) {
        auto bytes = digitModel;
        const auto entry = metadataEntry("riddles.classifier", value);
        bytes.insert(bytes.end(), entry.begin(), entry.end());
        return bytes;
    };
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        MLModel::ErrorCode code;
        const char* says;
    };
    // Each case must fail at its own check, shown by the expected text. Three labels cannot match
    // a network with ten outputs. The width 4294967324 is 2^32 + 28, so the range must be checked
    // before the number is narrowed to 32 bits, where it would become a valid 28. The 20000 nested
    // brackets must end in an ordinary error, although a parser that recursed without a limit
    // could run out of stack on them.
    const Case cases[] = {
        { "empty file", {}, MLModel::ErrorCode::invalidModel, "no classifier description" },
        { "not protobuf", { 0xFF, 0xFF, 0xFF }, MLModel::ErrorCode::invalidModel, "is not an ONNX model" },
        { "protobuf without metadata", { 0x08, 0x07 }, MLModel::ErrorCode::invalidModel, "no classifier description" },
        { "description is not JSON", withEntry("{"), MLModel::ErrorCode::invalidModel, "invalid description" },
        { "description without labels", withEntry(R"({"input":{"name":"image","width":28,"height":28},"classLabels":[],)"
                                                  R"("predictedFeatureName":"a","predictedProbabilitiesName":"b"})"),
            MLModel::ErrorCode::invalidModel, "no class labels" },
        { "labels that do not fit the network", withEntry(R"({"input":{"name":"image","width":28,"height":28},"classLabels":[1,2,3],)"
                                                          R"("predictedFeatureName":"a","predictedProbabilitiesName":"b"})"),
            MLModel::ErrorCode::invalidModel, "of shape [1, 10], not [batch, 3]" },
        { "a width that would wrap to 28", withEntry(R"({"input":{"name":"image","width":4294967324,"height":28},"classLabels":[1],)"
                                                     R"("predictedFeatureName":"a","predictedProbabilitiesName":"b"})"),
            MLModel::ErrorCode::invalidModel, "input width out of range" },
        { "a description nested too deep", withEntry(R"({"input":)" + std::string(20000, '[') + std::string(20000, ']') + "}"),
            MLModel::ErrorCode::invalidModel, "invalid description" },
        { "network cut short", std::vector<std::uint8_t>(digitModel.begin(), digitModel.begin() + static_cast<std::ptrdiff_t>(digitModel.size() / 2)),
            MLModel::ErrorCode::invalidModel, "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Must outlive both load attempts of this case, since the file goes away with it.
        TemporaryFile file(c.bytes);
        const auto error = errorOf([&] { MLModel::contentsOf(file.path()); });
        // Domain and code are what callers can branch on, while the text must tell a reader which
        // file is at fault and why.
        EXPECT_EQ(error.domain(), MLModel::errorDomain);
        EXPECT_EQ(error.code(), static_cast<std::int64_t>(c.code));
        EXPECT_NE(error.localizedDescription().find(file.path().string()), std::string::npos) << error.localizedDescription();
        EXPECT_NE(error.localizedDescription().find(c.says), std::string::npos) << error.localizedDescription();
        // The check made without the network (the game's start) refuses the file the same way.
        EXPECT_EQ(errorOf([&] { MLModel::descriptionOf(file.path()); }).localizedDescription(), error.localizedDescription());
    }
}

TEST(MLModel, ANetworkTheLibraryCannotBuildPassesTheFileCheckButDoesNotLoad)
{
    // The shipped digit model with its last layer's type renamed in place: the file, its
    // description and its graph's shapes are sound, but no library layer has that type.
    auto bytes = bytesOf(MLModel::urlOfModel("MNISTClassifier"));
    // The second byte, 7, is the length of the name that follows. Offset 8 is the name's last
    // letter, so the type becomes Softmaz and every length stored in the file stays right.
    const std::string softmax("\x22\x07Softmax", 9);
    const auto found = std::search(bytes.begin(), bytes.end(), softmax.begin(), softmax.end());
    // Stops the test when nothing was found, because the next line writes through this iterator.
    ASSERT_NE(found, bytes.end()) << "the shipped model no longer ends in a softmax";
    *(found + 8) = 'z';
    TemporaryFile file(bytes);
    // Reading the description alone succeeds, so this check does not depend on the network being
    // built.
    EXPECT_EQ(MLModel::descriptionOf(file.path()).classCount(), 10u);
    const auto error = errorOf([&] { MLModel::contentsOf(file.path()); });
    EXPECT_EQ(error.code(), static_cast<std::int64_t>(MLModel::ErrorCode::invalidModel));
    // This wording differs from the refusals in the other tests and shows that the failure came
    // from the loading step.
    EXPECT_NE(error.localizedDescription().find(file.path().string() + " cannot be loaded: "), std::string::npos) << error.localizedDescription();
}

TEST(MLModel, GraphsThatWouldMisleadTheLibraryAreRefusedBeforeLoading)
{
    // The shipped digit model with one declared number changed in place (same length, so
    // the file stays well-formed), as a damaged or crafted file would have it.
    const auto digitModel = bytesOf(MLModel::urlOfModel("MNISTClassifier"));
    // Overwrites one byte in a copy, offset bytes after the start of the first match. Values below
    // 128 fill a single byte in this encoding, so the length cannot change. A missing pattern is
    // reported but does not leave the lambda, so the write is skipped and the copy returned
    // unaltered.
    auto changed = [&](const std::string& pattern, std::size_t offset, std::uint8_t value) {
        const auto found = std::search(digitModel.begin(), digitModel.end(), pattern.begin(), pattern.end());
        EXPECT_NE(found, digitModel.end()) << "the shipped model no longer holds " << pattern;
        auto bytes = digitModel;
        if (found != digitModel.end())
            bytes[static_cast<std::size_t>(found - digitModel.begin()) + offset] = value;
        return bytes;
    };
    // The lengths are given explicitly, and in all four patterns the changed number is the last
    // byte: offset 8 of 9, 15 of 16, 7 of 8 and 28 of 29. Editing a pattern means adjusting its
    // length and offset too.
    const std::string group("\n\x05group\x18\x01", 9);
    const std::string kernel("\n\x0ckernel_shape@\x03", 16);
    const std::string inputShape("\n\x02\x08\x1c\n\x02\x08\x1c", 8);
    const std::string outputShape("probabilities\x12\x0e\n\x0c\x08\x01\x12\x08\n\x02\x08\x01\n\x02\x08\n", 29);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* says;
    };
    // A group must divide both channel counts of its convolution. Group 3 fails on the 16 output
    // channels, since 16 = 5 * 3 + 1. Group 2 divides 16 but cannot split the image's single
    // channel. The last two cases raise a declared size by one, 28 to 29 and 10 to 11, so that it
    // contradicts the description.
    const Case cases[] = {
        // Divided by while loading: a crash inside the library, not an error.
        { "a convolution group of 0", changed(group, 8, 0), "a convolution with group 0" },
        { "a group that does not divide the output channels", changed(group, 8, 3), "does not divide its 16 output channels" },
        { "a group that does not fit the image's channels", changed(group, 8, 2), "on 1 channels" },
        { "a kernel of size 0", changed(kernel, 15, 0), "kernel shape differs from its weights" },
        { "an image width other than the description's", changed(inputShape, 7, 29), "of shape [1, 1, 28, 29], not [batch, 1, 28, 28]" },
        { "an output of another size", changed(outputShape, 28, 11), "of shape [1, 11], not [batch, 10]" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryFile file(c.bytes);
        const auto error = errorOf([&] { MLModel::contentsOf(file.path()); });
        EXPECT_EQ(error.code(), static_cast<std::int64_t>(MLModel::ErrorCode::invalidModel));
        EXPECT_NE(error.localizedDescription().find(file.path().string()), std::string::npos) << error.localizedDescription();
        EXPECT_NE(error.localizedDescription().find(c.says), std::string::npos) << error.localizedDescription();
        // The full texts must match, so both entry points have to run the same checks in the same
        // order. A check added to just one of them would show up here.
        EXPECT_EQ(errorOf([&] { MLModel::descriptionOf(file.path()); }).localizedDescription(), error.localizedDescription());
    }
    // The unchanged bytes load.
    TemporaryFile intact(digitModel);
    // Shows that the refusals above come from the changed byte and not from writing the model to a
    // temporary file.
    EXPECT_NO_THROW(MLModel::contentsOf(intact.path()));
}

TEST(MLModel, MissingModelIsReportedByName)
{
    // The second path exists but is a directory. It must count as unreadable, just like a missing
    // file, and not as an invalid model.
    for (const auto& path : { MLModel::urlOfModel("NoSuchClassifier"), std::filesystem::temp_directory_path() }) {
        const auto error = errorOf([&] { MLModel::contentsOf(path); });
        EXPECT_EQ(error.code(), static_cast<std::int64_t>(MLModel::ErrorCode::fileUnreadable));
        EXPECT_NE(error.localizedDescription().find(path.string()), std::string::npos) << error.localizedDescription();
    }
    const auto error = errorOf([] { MLModel::named("NoSuchClassifier"); });
    // Loading by name must report the place that was searched, not merely the name asked for.
    EXPECT_NE(error.localizedDescription().find("models/NoSuchClassifier.onnx"), std::string::npos) << error.localizedDescription();
}

TEST(MLModel, ImagesOfTheWrongShapeAreRejected)
{
    auto model = MLModel::named("MNISTClassifier");
    // The 900 bytes cover even the largest case, so the images must be refused for their declared
    // shape or null pointer, not for a lack of data.
    const std::vector<std::uint8_t> pixels(30 * 30, 0);
    // The fields are pixels, width, height and bytes per row. In the last case the size is right,
    // but 27 bytes cannot hold a row of 28 pixels.
    const MLGrayImage cases[] = {
        { pixels.data(), 30, 30, 30 }, // too large
        { pixels.data(), 28, 27, 28 }, // one row short
        { nullptr, 28, 28, 28 }, // no pixels
        { pixels.data(), 28, 28, 27 }, // rows overlap
    };
    for (const auto& image : cases) {
        const auto error = errorOf([&] { model.prediction(image); });
        EXPECT_EQ(error.code(), static_cast<std::int64_t>(MLModel::ErrorCode::invalidInput));
    }
}

// Models are found where every other resource is, also when the resource folder lies
// above the executable's folder (the game's build tree), not only right beside it.
TEST(MLModel, ModelsLiveInTheMainBundlesResourceFolder)
{
    // Without a resource folder the comparison below would mean nothing, so the test stops here.
    ASSERT_TRUE(platform::Bundle::main().hasResources());
    EXPECT_EQ(MLModel::urlOfModel("MNISTClassifier"), platform::Bundle::main().resourcePath() / "models" / "MNISTClassifier.onnx");
}
