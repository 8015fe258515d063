// riddles-digit-quality: how well the game reads digits and numbers. The given files and
// folders hold stroke drawings labelled with whole numbers: single digits, one file per digit
// ("0.ndjson" ... "9.ndjson"), and numbers of several digits written in one go (a file not
// named after a number takes each line's "word", e.g. "472"). Each drawing is replayed as a
// player would draw it (fixed on-screen size, the game's touch sampling and smoothing) and read
// by the game's number check, Classifier::readNumber, exactly as a level's answer is read: a
// drawing whose strokes the grouping splits into more or fewer digits than its label has is
// misgrouped, never rescued by joining its strokes. Then numbers of one to three digits are
// written from the single digits side by side (NumberComposer: seeded random digits, heights
// and gaps) and read the same way. With --misreads, the drawings read wrong are drawn on a
// contact sheet.
#include "bench/quality/MisreadSheet.hpp"
#include "bench/quality/NumberComposer.hpp"
#include "bench/quality/QualityCommand.hpp"

#include "Sources/Common/Model/Classification/Classifier.hpp"
#include "Sources/Common/Model/Sketch/SketchState.hpp"
#include "tools/dataset/DrawingReplay.hpp"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <map>

using QualityCommand::percent;

namespace {

constexpr const char* usage = "usage: riddles-digit-quality [--numbers N] [--seed S] [--misreads OUT.png] FILE_OR_FOLDER...\n"
                              "  drawings labelled with whole numbers: single digits and numbers written in one go\n"
                              "  --numbers N         numbers written of each length, 1 to 3 digits (default 1000)\n"
                              "  --seed S            seed of the numbers' random choices (default 1)\n"
                              "  --misreads OUT.png  a contact sheet of the drawings read wrong (the first 400)\n";

// The longest label read as a number: any longer one would not fit the number check's integer.
constexpr std::size_t longestNumber = 18;

std::optional<std::int64_t> numberOf(std::string_view label)
{
    if (label.empty() || label.size() > longestNumber
        || !std::all_of(label.begin(), label.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    std::int64_t value = 0;
    for (char c : label)
        value = value * 10 + (c - '0');
    return value;
}

// The paths of strokes that are already on screen, as the sketch hands them on: touch
// events every point, kept by the game's sampler, smoothed.
std::vector<platform::CGPath> sketchPaths(const Strokes& strokes)
{
    SketchState sketch;
    for (const auto& stroke : strokes)
        sketch.shapes.push_back(Shape { DrawingReplay::sampled(stroke, 1) });
    return sketch.paths();
}

// A number written at a digit's on-screen height, however many digits it has: the screen
// size of a replayed single digit is that of its longer side, which is mostly its height.
std::vector<platform::CGPath> writtenNumberPaths(const Strokes& strokes)
{
    const platform::CGRect box = boundingBox(strokes);
    const platform::CGFloat height = DrawingReplay::screenSizes(DrawingKind::digit).middle();
    const platform::CGFloat longer = std::max(box.width(), box.height());
    return sketchPaths(DrawingReplay::onScreen(strokes, box.height() > 0 ? height * longer / box.height() : height));
}

// How the numbers of one kind fared.
struct NumberTally {
    std::size_t numbers = 0;
    std::size_t correct = 0;
    std::size_t misgrouped = 0; // the strokes fell into more or fewer groups than digits
    std::size_t unread = 0;     // no number at all

    double correctShare() const { return numbers == 0 ? 0.0 : static_cast<double>(correct) / static_cast<double>(numbers); }

    void add(const NumberTally& other)
    {
        numbers += other.numbers;
        correct += other.correct;
        misgrouped += other.misgrouped;
        unread += other.unread;
    }
};

// Reads the paths as a level's number check does and counts the outcome for the label, a
// number of as many digits as it has characters: right only when the grouping found that
// many digits and they read the label's value (a leading 0 in a group of its own would
// otherwise pass). A drawing read wrong goes onto the sheet, if any, its detail starting
// with `how` it was written.
void readNumber(Classifier& classifier, const std::vector<platform::CGPath>& paths, const std::string& label,
    NumberTally& tally, MisreadSheet* misreads, const char* how)
{
    const std::int64_t value = *numberOf(label);
    const std::optional<std::int64_t> read = classifier.readNumber(paths, DrawingReplay::digitPenWidth());
    const std::size_t groups = Classifier::digitGroups(paths, DrawingReplay::digitPenWidth()).size();
    const bool grouped = groups == label.size();
    const bool correct = grouped && read == value;
    ++tally.numbers;
    tally.correct += correct;
    tally.misgrouped += !grouped;
    tally.unread += !read;
    if (misreads && !correct)
        misreads->add(paths, DrawingKind::digit, label + " → " + (read ? std::to_string(*read) : "nothing"),
            std::string(how)
                + (grouped ? ", misread" : ", misgrouped (" + std::to_string(groups) + (groups == 1 ? " group)" : " groups)")));
}

void printHeader(const char* first, const char* counted = "drawings")
{
    std::printf("%-20s %8s %9s %11s %9s\n", first, counted, "correct", "misgrouped", "unread");
}

void printNumbers(const std::string& name, const NumberTally& tally)
{
    const double all = static_cast<double>(tally.numbers);
    std::printf("%-20s %8zu %9s %11s %9s\n", name.c_str(), tally.numbers, percent(tally.correct / all).c_str(),
        percent(tally.misgrouped / all).c_str(), percent(tally.unread / all).c_str());
}

std::string lengthName(std::size_t length) { return std::to_string(length) + (length == 1 ? " digit" : " digits"); }

// Writes `count` numbers of each length and prints how many the number check read right.
void measureNumbers(Classifier& classifier, const NumberComposer& composer, std::uint64_t count, std::uint64_t seed,
    MisreadSheet* misreads)
{
    std::mt19937 random(static_cast<std::mt19937::result_type>(seed));
    std::printf("\nnumbers written side by side (seed %llu, pen width %.2f points)\n", static_cast<unsigned long long>(seed),
        DrawingReplay::digitPenWidth());
    printHeader("digits", "numbers");
    NumberTally all;
    for (std::size_t length : { 1, 2, 3 }) {
        NumberTally tally;
        for (std::uint64_t i = 0; i < count; ++i) {
            const NumberComposer::Number number = composer.compose(length, random);
            readNumber(classifier, sketchPaths(number.strokes), std::to_string(number.value), tally, misreads, "composed");
        }
        printNumbers(lengthName(length), tally);
        all.add(tally);
    }
    printNumbers("all", all);
}

int run(const std::vector<std::string>& arguments)
{
    std::uint64_t count = 1000, seed = 1;
    std::optional<std::string> misreadsPath;
    std::vector<std::string> paths;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--numbers" || argument == "--seed") {
            (argument == "--seed" ? seed : count) = CommandLine::wholeNumber<std::uint64_t>(argument,
                QualityCommand::optionValue(arguments, i), 0, argument == "--seed" ? UINT32_MAX : 1'000'000);
        } else if (argument == "--misreads") {
            misreadsPath = QualityCommand::optionValue(arguments, i);
        } else if (argument.starts_with("-")) {
            throw QualityCommand::Failure("unknown option " + argument);
        } else {
            paths.push_back(argument);
        }
    }
    if (paths.empty())
        throw QualityCommand::Failure("no drawings named");
    if (misreadsPath)
        MisreadSheet::checkWritable(*misreadsPath);

    QualityCommand::useResources();
    if (!ClassifierModels::shared()->digit)
        throw QualityCommand::Failure("the digit model could not be loaded (see the message above)");
    const std::vector<StrokeDrawing> drawings
        = QualityCommand::readDrawings(paths, [](std::string_view name) { return numberOf(name).has_value(); });

    Classifier classifier;
    std::optional<MisreadSheet> misreads;
    if (misreadsPath)
        misreads.emplace();
    MisreadSheet* const sheet = misreads ? &*misreads : nullptr;
    std::map<std::string, NumberTally> byDigitTally;            // single digits, by digit
    std::map<std::size_t, NumberTally> written;                 // numbers written in one go, by length
    std::array<std::vector<Strokes>, 10> byDigit;
    std::size_t ignored = 0;
    for (const StrokeDrawing& drawing : drawings) {
        const std::optional<std::int64_t> value = numberOf(drawing.label);
        if (!value) {
            ++ignored;
            continue;
        }
        const std::size_t length = drawing.label.size();
        if (length == 1) {
            readNumber(classifier, DrawingReplay::paths(drawing.strokes, DrawingKind::digit), drawing.label,
                byDigitTally[drawing.label], sheet, "one digit");
            byDigit[static_cast<std::size_t>(*value)].push_back(drawing.strokes);
        } else {
            readNumber(classifier, writtenNumberPaths(drawing.strokes), drawing.label, written[length], sheet, "written");
        }
    }

    std::printf("digit quality: %zu drawings, model %s\n", drawings.size() - ignored,
        ClassifierModels::shared()->digit->url().c_str());
    if (ignored)
        std::printf("ignored: %zu drawings whose class is not a whole number\n", ignored);
    if (!byDigitTally.empty()) {
        std::printf("\nsingle digits, read by the number check as a one-digit answer\n");
        printHeader("digit");
        NumberTally all;
        double meanCorrect = 0;
        for (const auto& [digit, tally] : byDigitTally) {
            printNumbers(digit, tally);
            all.add(tally);
            meanCorrect += tally.correctShare();
        }
        printNumbers("all, over drawings", all);
        std::printf("%-20s %8zu %9s\n", "mean of the digits", all.numbers,
            percent(meanCorrect / static_cast<double>(byDigitTally.size())).c_str());
    }
    if (!written.empty()) {
        std::printf("\nnumbers as written, each drawing read by the number check as one answer\n");
        printHeader("digits");
        for (const auto& [length, tally] : written)
            printNumbers(lengthName(length), tally);
    }

    const NumberComposer composer(std::move(byDigit));
    if (!composer.canCompose() || count == 0)
        std::printf("\nno numbers written: %s\n", count == 0 ? "--numbers 0" : "no drawings of the digits 1 to 9");
    else
        measureNumbers(classifier, composer, count, seed, sheet);
    if (misreads) {
        std::printf("\n");
        misreads->write(*misreadsPath, std::cout);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) { return QualityCommand::main("riddles-digit-quality", usage, argc, argv, run); }
