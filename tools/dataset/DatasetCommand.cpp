/*
 * Turns stroke drawings into either a labelled image set or files of augmented strokes, and can
 * also list the answers of the riddles solved by drawing. The label file fixes each class's index,
 * the drawings are sorted by that index, and a drawing's place in the sorted list then picks both
 * its random stream and its image slots. The label check, the sort and the sizing of the pixel
 * buffer must therefore come before any rendering. Worker threads share that buffer without a
 * lock, as each image has its own slot. Faults travel as exceptions up to the entry point, which
 * turns them into a message and exit status 2.
 */
#include "tools/dataset/DatasetCommand.hpp"

#include "tools/dataset/CommandLine.hpp"
#include "tools/dataset/DrawingReader.hpp"
#include "tools/dataset/DrawingReplay.hpp"
#include "tools/dataset/ImageSet.hpp"
#include "tools/dataset/StrokeAugmentation.hpp"

#include "Sources/Common/Model/Riddle/Riddles.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <unordered_map>
#include <unordered_set>

namespace {

constexpr const char* usage
    = "usage: riddles-dataset --kind doodle|digit --copies K --seed S --labels FILE [--threads N] [--finger P] IN OUT\n"
      "       riddles-dataset --kind digit --strokes --copies K --seed S --labels FILE [--finger P] IN OUT_FOLDER\n"
      "       riddles-dataset --riddle-answers\n"
      "  --finger P  P percent of the augmented digits written as by a finger or a mouse (default 0)\n"
      "  --strokes   write the augmented strokes (one .ndjson file per class) instead of images\n";
constexpr unsigned largestCopies = 1000;
constexpr unsigned largestThreads = 64;
// Drawings a thread takes at a time.
constexpr std::size_t batchSize = 32;

using UsageError = CommandLine::Error;

// Threads, finger percentage and stroke output may be left at their defaults; parse insists on the
// rest.
struct Options {
    DrawingKind kind = DrawingKind::doodle;
    // For images, 0 means one plain image per drawing with no randomness, while 3 means three
    // augmented images and no plain one.
    unsigned copies = 0;
    std::uint64_t seed = 0;
    // Counts the calling thread too, so 1 renders without starting another.
    unsigned threads = 2;
    unsigned fingerPercent = 0;
    bool strokes = false;
    std::string labels;
    std::string input;
    std::string output;

    // Reads left to right in one pass, so a repeated option keeps its last value. An argument
    // starting with "--" counts as an option unless it follows an option that takes a value; that
    // value is accepted whatever it looks like.
    static Options parse(const std::vector<std::string>& arguments)
    {
        Options options;
        // Kept apart from options.kind, whose default would hide a missing --kind. Copies and seed
        // need their flags for the same reason: 0 is a valid value for both.
        std::optional<DrawingKind> kind;
        bool hasCopies = false, hasSeed = false;
        std::vector<std::string> positional;
        for (std::size_t i = 0; i < arguments.size(); ++i) {
            const std::string& argument = arguments[i];
            if (!argument.starts_with("--")) {
                positional.push_back(argument);
                continue;
            }
            // Handled before the lookup of a value, because this option has none and would
            // otherwise swallow the next argument.
            if (argument == "--strokes") {
                options.strokes = true;
                continue;
            }
            if (i + 1 >= arguments.size())
                throw UsageError(argument + " needs a value");
            const std::string& value = arguments[++i];
            if (argument == "--kind") {
                kind = drawingKind(value);
                if (!kind)
                    throw UsageError("--kind is doodle or digit, not \"" + value + "\"");
            } else if (argument == "--copies") {
                options.copies = CommandLine::wholeNumber<unsigned>(argument, value, 0, largestCopies);
                hasCopies = true;
            } else if (argument == "--seed") {
                options.seed = CommandLine::wholeNumber<std::uint64_t>(argument, value, 0, UINT64_MAX);
                hasSeed = true;
            } else if (argument == "--threads") {
                options.threads = CommandLine::wholeNumber<unsigned>(argument, value, 1, largestThreads);
            } else if (argument == "--finger") {
                options.fingerPercent = CommandLine::wholeNumber<unsigned>(argument, value, 0, 100);
            } else if (argument == "--labels") {
                options.labels = value;
            } else {
                throw UsageError("unknown option " + argument);
            }
        }
        if (!kind || !hasCopies || !hasSeed || options.labels.empty() || positional.size() != 2)
            throw UsageError("--kind, --copies, --seed, --labels, IN and OUT are all needed");
        // With 0 copies writeStrokes would create its files and put nothing in them.
        if (options.strokes && options.copies == 0)
            throw UsageError("--strokes writes augmented copies: give --copies 1 or more");
        options.kind = *kind;
        options.input = positional[0];
        options.output = positional[1];
        return options;
    }
};

// The order of the lines matters, since a label's position becomes its class index. Blank lines
// take up no index; spaces within or around a label are kept as part of it.
std::vector<std::string> readLabels(const std::string& file)
{
    std::ifstream input(file, std::ios::binary);
    if (!input)
        throw UsageError(file + ": cannot be read");
    std::vector<std::string> labels;
    std::unordered_set<std::string> listed;
    std::string line;
    while (std::getline(input, line)) {
        // The file is opened as binary, so Windows line ends leave a carriage return that would
        // keep the label from matching any drawing's.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.find_first_not_of(" \t") == std::string::npos)
            continue;
        // A second entry would take an index that no drawing could ever get, because the lookup
        // built in run keeps the first.
        if (!listed.insert(line).second)
            throw UsageError(file + ": the class \"" + line + "\" is listed twice");
        labels.push_back(line);
    }
    if (labels.empty())
        throw UsageError(file + ": lists no classes");
    // Indices are 16 bits wide: 65,536 labels still fit, the last having index 65,535.
    if (labels.size() > UINT16_MAX + 1u)
        throw UsageError(file + ": lists more classes than an image set can index");
    return labels;
}

// The random source of one drawing: its own stream, so that the images do not depend on
// which thread renders which drawing.
std::mt19937 randomFor(std::uint64_t seed, std::size_t drawing)
{
    // Widened first, since shifting by 32 is undefined where std::size_t has only 32 bits.
    auto index = static_cast<std::uint64_t>(drawing);
    // A seed sequence works on 32-bit words, so both numbers go in as halves; that way seeds
    // differing only in their upper half still give different sequences.
    std::seed_seq sequence {static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32),
        static_cast<std::uint32_t>(index), static_cast<std::uint32_t>(index >> 32)};
    return std::mt19937(sequence);
}

// Advances the generator, so calling it again for the same drawing gives the next variation, not
// the same one.
Strokes augmentedCopy(const StrokeDrawing& drawing, const Options& options, std::mt19937& random)
{
    return StrokeAugmentation::augmented(drawing.strokes, options.kind, random, drawing.label, options.fingerPercent / 100.0);
}

// Writes `copies` augmented versions of every drawing as stroke drawings, one file per class
// in the folder (made if missing), in the data's own format: a set to measure with.
void writeStrokes(const std::vector<StrokeDrawing>& drawings, const Options& options)
{
    std::filesystem::create_directories(options.output);
    std::map<std::string, std::ofstream> files;
    for (std::size_t i = 0; i < drawings.size(); ++i) {
        // Made once per drawing, not per copy: the copies follow one another in the same stream.
        // Asking for 5 copies instead of 3 leaves the first three unchanged.
        std::mt19937 random = randomFor(options.seed, i);
        auto [file, added] = files.try_emplace(drawings[i].label);
        if (added) {
            file->second.open(std::filesystem::path(options.output) / (drawings[i].label + ".ndjson"), std::ios::binary);
            if (!file->second)
                throw std::runtime_error(options.output + ": cannot write " + drawings[i].label + ".ndjson");
        }
        for (unsigned copy = 0; copy < options.copies; ++copy) {
            nlohmann::json strokes = nlohmann::json::array();
            for (const auto& stroke : augmentedCopy(drawings[i], options, random)) {
                nlohmann::json xs = nlohmann::json::array(), ys = nlohmann::json::array();
                for (platform::CGPoint point : stroke) {
                    // Rounded to two decimals: 12.3456 becomes 1234.56, then 1235, then 12.35.
                    xs.push_back(std::round(point.x * 100) / 100);
                    ys.push_back(std::round(point.y * 100) / 100);
                }
                // A stroke is stored as its x values followed by its y values: the points (1, 2)
                // and (3, 4) become [[1, 3], [2, 4]].
                strokes.push_back({std::move(xs), std::move(ys)});
            }
            file->second << nlohmann::json {{"word", drawings[i].label}, {"drawing", std::move(strokes)}}.dump() << '\n';
        }
    }
    // Flushed explicitly because a write that fails while the stream is being destroyed would go
    // unreported.
    for (auto& [label, file] : files)
        if (!file.flush())
            throw std::runtime_error(options.output + ": cannot write " + label + ".ndjson");
}

// Renders every image into the set; gives how many digit images the game would not have
// read as one digit (rendered whole all the same).
std::size_t renderAll(const std::vector<StrokeDrawing>& drawings, const Options& options, ImageSet& set)
{
    std::atomic<std::size_t> notOneDigit {0};
    const std::size_t copies = std::max(options.copies, 1u);
    constexpr std::size_t imageBytes = DrawingReplay::Image().size();
    std::atomic<std::size_t> nextBatch {0};
    std::mutex failureLock;
    // Holds the first failure only, guarded by the lock while workers run.
    std::optional<std::string> failure;
    // Each worker claims batches from the shared counter until none are left. For 100 drawings the
    // batches start at 0, 32, 64 and 96; a claim giving 128 ends the worker. Exceptions are caught
    // inside, since one leaving a thread's function would terminate the program.
    auto work = [&] {
        try {
            for (;;) {
                std::size_t start = nextBatch.fetch_add(1) * batchSize;
                if (start >= drawings.size())
                    return;
                {
                    // Looked at once per batch, so after a failure the other workers finish the
                    // batch in hand and then stop.
                    std::lock_guard lock(failureLock);
                    if (failure)
                        return;
                }
                for (std::size_t i = start; i < std::min(start + batchSize, drawings.size()); ++i) {
                    std::mt19937 random = randomFor(options.seed, i);
                    for (std::size_t copy = 0; copy < copies; ++copy) {
                        // One generator drives the augmentation first and the replay after it.
                        // Without copies no generator is passed, which gives the fixed middle
                        // size.
                        std::vector<platform::CGPath> paths = options.copies == 0
                            ? DrawingReplay::paths(drawings[i].strokes, options.kind)
                            : DrawingReplay::paths(augmentedCopy(drawings[i], options, random), options.kind, &random);
                        if (options.kind == DrawingKind::digit && !DrawingReplay::singleDigit(paths))
                            ++notOneDigit;
                        DrawingReplay::Image image = DrawingReplay::render(paths, options.kind);
                        // Slots never overlap: with 3 copies, copy 1 of drawing 2 is image 2 * 3 +
                        // 1 = 7. The buffer must already have its full size, as growing it here
                        // would move it under the other workers.
                        std::memcpy(set.pixels.data() + (i * copies + copy) * imageBytes, image.data(), imageBytes);
                    }
                }
            }
        } catch (const std::exception& error) {
            std::lock_guard lock(failureLock);
            if (!failure)
                failure = error.what();
        }
    };
    // Starts at 1 because the calling thread does a share of the work itself.
    std::vector<std::jthread> threads;
    for (unsigned t = 1; t < options.threads; ++t)
        threads.emplace_back(work);
    work();
    // Destroying the threads joins them. Only after this are all the pixels written and the
    // failure readable without the lock.
    threads.clear();
    if (failure)
        throw std::runtime_error("rendering failed: " + *failure);
    return notOneDigit;
}

// One line per riddle answered by a drawing: the labels the game accepts for it, the answer
// first, then its similar doodles, separated by tabs (labels hold spaces, never tabs).
void printRiddleAnswers(std::ostream& output)
{
    for (const Riddle& riddle : Riddles::catalogue()) {
        const DoodleAnswer* answer = riddle.answer.doodleAnswer();
        if (!answer)
            continue;
        output << rawValue(answer->doodle);
        for (Doodle similar : answer->similarDoodles)
            output << '\t' << rawValue(similar);
        output << '\n';
    }
}

} // namespace

int DatasetCommand::run(const std::vector<std::string>& arguments, std::ostream& output, std::ostream& errors)
{
    try {
        // Recognised only as the sole argument; beside others, parse refuses it as an option.
        if (arguments.size() == 1 && arguments[0] == "--riddle-answers") {
            printRiddleAnswers(output);
            return 0;
        }
        auto started = std::chrono::steady_clock::now();
        Options options = Options::parse(arguments);
        ImageSet set;
        set.labels = readLabels(options.labels);
        std::unordered_map<std::string, std::uint16_t> classOf;
        for (std::size_t i = 0; i < set.labels.size(); ++i)
            classOf.emplace(set.labels[i], static_cast<std::uint16_t>(i));

        std::vector<StrokeDrawing> drawings = DrawingReader::read(options.input, errors,
            [&classOf](std::string_view label) { return classOf.contains(std::string(label)); });
        if (drawings.empty())
            throw UsageError(options.input + ": holds no drawings");
        // Checked before sorting, where looking up an unlisted label would throw an error naming
        // neither the file nor the class.
        for (const StrokeDrawing& drawing : drawings)
            if (!classOf.contains(drawing.label))
                throw UsageError(options.input + ": a drawing of \"" + drawing.label + "\", a class that "
                    + options.labels + " does not list");
        // Stable, so drawings of one class keep the order they were read in. That order decides
        // each drawing's random stream, and so the output for a given seed.
        std::stable_sort(drawings.begin(), drawings.end(), [&classOf](const StrokeDrawing& a, const StrokeDrawing& b) {
            return classOf.at(a.label) < classOf.at(b.label);
        });

        if (options.strokes) {
            writeStrokes(drawings, options);
            output << options.output << ": " << drawings.size() * options.copies << " drawings written\n";
            return 0;
        }
        const std::size_t copies = std::max(options.copies, 1u);
        set.pixels.resize(drawings.size() * copies * DrawingReplay::Image().size());
        set.classes.reserve(drawings.size() * copies);
        // Must follow the slot order used by renderAll: drawings of classes 0, 0 and 1 with 2
        // copies each give 0, 0, 0, 0, 1, 1.
        for (const StrokeDrawing& drawing : drawings)
            set.classes.insert(set.classes.end(), copies, classOf.at(drawing.label));
        std::size_t notOneDigit = renderAll(drawings, options, set);
        set.write(options.output);

        std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
        output << options.output << ": " << set.count() << " images of " << drawings.size() << " drawings in "
               << set.labels.size() << " classes (" << took.count() << " s)\n";
        if (notOneDigit > 0)
            output << notOneDigit << " of the images show what the game's digit grouping would not read as one digit\n";
        return 0;
    } catch (const UsageError& error) {
        // Comes before the general handler, which would also catch this type but not print the
        // usage text.
        errors << "riddles-dataset: " << error.what() << "\n" << usage;
    } catch (const std::bad_alloc&) {
        errors << "riddles-dataset: not enough memory for the images\n";
    } catch (const std::exception& error) {
        errors << "riddles-dataset: " << error.what() << "\n";
    }
    return 2;
}
