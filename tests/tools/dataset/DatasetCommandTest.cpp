#include "tools/dataset/DatasetCommand.hpp"
#include "tools/dataset/DrawingReader.hpp"
#include "tools/dataset/DrawingReplay.hpp"
#include "tools/dataset/ImageSet.hpp"

#include "tests/support/TemporaryDirectory.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

using platform::CGFloat;

namespace {

void writeFile(const std::filesystem::path& file, const std::string& text)
{
    std::ofstream(file, std::ios::binary) << text;
}

std::string contents(const std::filesystem::path& file)
{
    std::ifstream input(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(input), {}};
}

// The tool's exit code, with what it wrote to its error stream.
struct Outcome {
    int code;
    std::string errors;
};

Outcome runTool(const std::vector<std::string>& arguments)
{
    std::ostringstream output, errors;
    int code = DatasetCommand::run(arguments, output, errors);
    return {code, errors.str()};
}

// A drawing line of the data's own format: a zigzag of `points` points starting at `x`.
std::string drawingLine(const std::string& word, int x, int points)
{
    std::string xs, ys;
    for (int i = 0; i < points; ++i) {
        xs += (i ? "," : "") + std::to_string(x + 10 * i);
        ys += (i ? "," : "") + std::to_string(i % 2 ? 40 : 0);
    }
    return "{\"word\":\"" + word + "\",\"drawing\":[[[" + xs + "],[" + ys + "]],[[" + std::to_string(x) + "],[60]]]}\n";
}

class DatasetCommandTest : public testing::Test {
protected:
    DatasetCommandTest()
    {
        writeFile(folder / "labels.txt", "dog\ncat\n\n");
        std::filesystem::create_directory(folder / "in");
        // A file takes its stem as the class; one not named after a class takes each "word".
        writeFile(folder / "in" / "cat.ndjson",
            drawingLine("cat", 0, 3) + "\n" + "{\"drawing\": [[[1, 2], [3]]]}\n" + "not json\n" + drawingLine("kitten", 5, 6));
        writeFile(folder / "in" / "dog.ndjson", drawingLine("dog", 0, 4));
        writeFile(folder / "in" / "mixed.ndjson", drawingLine("dog", 9, 5));
        writeFile(folder / "in" / "notes.txt", "not a drawing file");
    }

    std::vector<std::string> arguments(const std::string& copies, const std::string& seed, const std::string& output) const
    {
        return {"--kind", "doodle", "--copies", copies, "--seed", seed, "--labels", (folder / "labels.txt").string(),
            (folder / "in").string(), (folder / output).string()};
    }

    TemporaryDirectory folder;
};

} // namespace

TEST_F(DatasetCommandTest, WritesEachDrawingOnceAsTheGameSeesItInTheImageSetFormat)
{
    ASSERT_EQ(runTool(arguments("0", "1", "plain.images")).code, 0);

    std::string bytes = contents(folder / "plain.images");
    const std::string header = "{\"format\": \"riddles-imageset\", \"version\": 1, \"count\": 4, \"width\": 28, "
                               "\"height\": 28, \"labels\": [\"dog\", \"cat\"]}\n";
    ASSERT_EQ(bytes.size(), header.size() + 4 * 784 + 4 * 2);
    EXPECT_EQ(bytes.substr(0, header.size()), header);
    // Class order, then file order: dog.ndjson, mixed.ndjson, then cat.ndjson's two drawings.
    EXPECT_EQ(bytes.substr(bytes.size() - 8), std::string("\0\0\0\0\1\0\1\0", 8));

    ImageSet set = ImageSet::read(folder / "plain.images");
    const std::string lines[] = {drawingLine("dog", 0, 4), drawingLine("dog", 9, 5), drawingLine("cat", 0, 3), drawingLine("", 5, 6)};
    for (std::size_t i = 0; i < 4; ++i) {
        auto drawing = DrawingReader::parseLine(lines[i], std::string("any"));
        ASSERT_TRUE(drawing);
        DrawingReplay::Image expected = DrawingReplay::render(DrawingReplay::paths(drawing->strokes, DrawingKind::doodle), DrawingKind::doodle);
        EXPECT_EQ(std::memcmp(set.pixels.data() + i * 784, expected.data(), 784), 0) << "image " << i;
    }
}

TEST_F(DatasetCommandTest, ReportsSkippedLinesOncePerFile)
{
    std::ostringstream messages;
    std::vector<StrokeDrawing> drawings = DrawingReader::read(folder / "in", messages);
    EXPECT_EQ(drawings.size(), 4u);
    EXPECT_EQ(messages.str(), (folder / "in" / "cat.ndjson").string() + ": skipped 2 lines that did not hold a drawing\n");
}

TEST_F(DatasetCommandTest, HostileDrawingsAreSkippedLikeMalformedLinesAndTheToolEnds)
{
    // One hostile line of each kind between good drawings; each is counted as skipped.
    const std::string deep = std::string(30000, '[') + std::string(30000, ']');
    const std::string hostile[] = {
        R"({"drawing": [[[0, 1.7e308], [0, 5]]]})",              // near the largest double
        R"({"drawing": [[[0, 10], [-1e300, 5]]]})",
        R"({"drawing": [[[0, 2e6], [0, 5]]]})",                  // absurd for any drawing
        R"({"drawing": [[[0, 1e400], [0, 5]]]})",                // no double at all
        R"({"drawing": [[[0, NaN], [0, 5]]]})",
        R"({"drawing": )" + deep + "}",
    };
    std::string lines = drawingLine("cat", 0, 3);
    for (const auto& line : hostile)
        lines += line + "\n";
    lines += drawingLine("cat", 5, 4);
    writeFile(folder / "in" / "cat.ndjson", lines);

    std::ostringstream messages;
    EXPECT_EQ(DrawingReader::read(folder / "in" / "cat.ndjson", messages).size(), 2u);
    EXPECT_NE(messages.str().find("skipped 6 lines"), std::string::npos) << messages.str();
    // The largest coordinates still read are augmented and replayed to an end.
    writeFile(folder / "in" / "cat.ndjson", R"({"drawing": [[[-1e6, 1e6, 0], [1e6, -1e6, 3]]]})" "\n");
    EXPECT_EQ(runTool(arguments("2", "1", "far.images")).code, 0);
}

TEST_F(DatasetCommandTest, ManyLabelsAndManyStrokesStayQuick)
{
    // Checked with a set: 70,000 labels used to take seconds before the duplicate was found.
    std::string labels;
    for (int i = 0; i < 65536; ++i)
        labels += "class " + std::to_string(i) + "\n";
    writeFile(folder / "many.txt", labels + "class 7\n");
    std::vector<std::string> duplicate = arguments("0", "1", "out.images");
    duplicate[7] = (folder / "many.txt").string();
    Outcome outcome = runTool(duplicate);
    EXPECT_EQ(outcome.code, 2);
    EXPECT_NE(outcome.errors.find("\"class 7\" is listed twice"), std::string::npos) << outcome.errors;

    // A drawing of 100,000 one-point strokes is joined into one path in linear time.
    Strokes dots;
    for (int i = 0; i < 100000; ++i)
        dots.push_back({{static_cast<double>(i % 300), static_cast<double>(i / 300)}});
    std::vector<platform::CGPath> paths = DrawingReplay::paths(dots, DrawingKind::doodle);
    EXPECT_EQ(paths.size(), dots.size());
    EXPECT_FALSE(DrawingReplay::combined(paths).isEmpty());
}

TEST_F(DatasetCommandTest, AugmentedCopiesDependOnTheSeedAloneNotOnTheThreads)
{
    // Enough drawings for several threads' batches.
    std::string many;
    for (int i = 0; i < 80; ++i)
        many += drawingLine("cat", i, 3 + i % 5);
    writeFile(folder / "in" / "cat.ndjson", many);

    std::vector<std::string> oneThread = arguments("3", "7", "one.images");
    oneThread.insert(oneThread.begin(), {"--threads", "1"});
    std::vector<std::string> threeThreads = arguments("3", "7", "three.images");
    threeThreads.insert(threeThreads.begin(), {"--threads", "3"});
    ASSERT_EQ(runTool(oneThread).code, 0);
    ASSERT_EQ(runTool(threeThreads).code, 0);
    ASSERT_EQ(runTool(arguments("3", "8", "other.images")).code, 0);

    ImageSet set = ImageSet::read(folder / "one.images");
    EXPECT_EQ(set.count(), 82u * 3);
    EXPECT_EQ(set, ImageSet::read(folder / "three.images"));
    EXPECT_NE(set.pixels, ImageSet::read(folder / "other.images").pixels);
    // The copies of one drawing differ from each other.
    EXPECT_NE(std::memcmp(set.pixels.data(), set.pixels.data() + 784, 784), 0);
}

TEST_F(DatasetCommandTest, WritesAugmentedStrokesAsDrawingsToMeasureWith)
{
    writeFile(folder / "digits.txt", "1\n7\n");
    std::filesystem::create_directory(folder / "digits");
    writeFile(folder / "digits" / "1.ndjson", "{\"drawing\":[[[50,50,50],[0,100,200]]]}\n");
    writeFile(folder / "digits" / "7.ndjson", "{\"drawing\":[[[0,100,40],[0,0,200]]]}\n{\"drawing\":[[[0,100],[0,0]],[[100,30],[0,200]]]}\n");
    auto run = [&](const std::string& seed, const std::string& out) {
        return runTool({"--kind", "digit", "--strokes", "--copies", "2", "--finger", "100", "--seed", seed, "--labels",
            (folder / "digits.txt").string(), (folder / "digits").string(), (folder / out).string()});
    };
    ASSERT_EQ(run("3", "a").code, 0);
    ASSERT_EQ(run("3", "b").code, 0);
    ASSERT_EQ(run("4", "c").code, 0);

    // One file per class, in the data's own format, read back by the tool's own reader.
    std::vector<StrokeDrawing> written = DrawingReader::read(folder / "a", std::cerr);
    ASSERT_EQ(written.size(), 6u);
    EXPECT_EQ(std::count_if(written.begin(), written.end(), [](const StrokeDrawing& d) { return d.label == "7"; }), 4);
    for (const StrokeDrawing& drawing : written) {
        const CGFloat side = std::max(boundingBox(drawing.strokes).width(), boundingBox(drawing.strokes).height());
        EXPECT_GT(side, 100) << drawing.label;
        EXPECT_LT(side, 400) << drawing.label;
    }
    EXPECT_EQ(contents(folder / "a" / "7.ndjson"), contents(folder / "b" / "7.ndjson"));
    EXPECT_NE(contents(folder / "a" / "7.ndjson"), contents(folder / "c" / "7.ndjson"));
    // Unaugmented copies would be the input again: not a set to measure with.
    Outcome plain = runTool({"--kind", "digit", "--strokes", "--copies", "0", "--seed", "1", "--labels",
        (folder / "digits.txt").string(), (folder / "digits").string(), (folder / "d").string()});
    EXPECT_EQ(plain.code, 2);
    EXPECT_NE(plain.errors.find("--copies 1 or more"), std::string::npos) << plain.errors;
}

TEST_F(DatasetCommandTest, BadInputIsAnErrorMessageAndExitCode2)
{
    writeFile(folder / "horses.ndjson", drawingLine("horse", 0, 3));
    auto with = [this](std::size_t index, const std::string& value) {
        std::vector<std::string> changed = arguments("0", "1", "out.images");
        changed[index] = value;
        return changed;
    };
    struct Row {
        const char* what;
        std::vector<std::string> arguments;
        std::string message;
    };
    const Row rows[] = {
        {"a class the labels do not list", with(8, (folder / "horses.ndjson").string()), "\"horse\""},
        {"no such input", with(8, (folder / "missing").string()), "missing: no such file or folder"},
        {"no labels file", with(7, (folder / "missing.txt").string()), "missing.txt: cannot be read"},
        {"an unknown kind", with(1, "cat"), "--kind is doodle or digit"},
        {"copies that are no number", with(3, "3x"), "--copies takes a whole number"},
        {"a finger share above 100", [&] { auto a = with(3, "1"); a.insert(a.begin(), {"--finger", "101"}); return a; }(),
            "--finger takes a whole number from 0 to 100"},
        {"a missing output", {"--kind", "doodle", "--copies", "0", "--seed", "1", "--labels", "l", "in"}, "are all needed"},
        {"an output that cannot be written", with(9, (folder / "no" / "out.images").string()), "cannot be written"},
    };
    for (const Row& row : rows) {
        Outcome outcome = runTool(row.arguments);
        EXPECT_EQ(outcome.code, 2) << row.what;
        EXPECT_NE(outcome.errors.find(row.message), std::string::npos) << row.what << ": " << outcome.errors;
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "out.images"));
}

TEST(DatasetCommand, ListsTheLabelsTheGameAcceptsForEachRiddleAnsweredByADrawing)
{
    std::ostringstream output, errors;
    ASSERT_EQ(DatasetCommand::run({"--riddle-answers"}, output, errors), 0);
    std::vector<std::string> lines;
    std::istringstream text(output.str());
    for (std::string line; std::getline(text, line);)
        lines.push_back(line);
    // One line per riddle answered by a drawing, in catalogue order, the answer first.
    ASSERT_EQ(lines.size(), 40u);
    EXPECT_EQ(lines.front(), "star");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "castle\tchurch"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "The Eiffel Tower"), lines.end());
    EXPECT_EQ(lines.back(), "bear");
    EXPECT_TRUE(errors.str().empty());
}
