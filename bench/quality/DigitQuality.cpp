// riddles-digit-quality: how well the game reads digits and numbers. The given files and
// folders hold stroke drawings of single digits, one file per digit ("0.ndjson" ...
// "9.ndjson"). Each drawing is replayed as a player would draw it (fixed on-screen size, the
// game's touch sampling and smoothing), rendered by the game's digit preset and read by the
// game's Classifier: the single-digit accuracy. Then numbers of two and three digits are
// written from those drawings side by side (NumberComposer: seeded random digits, heights and
// gaps) and read by Classifier::readNumber as a level's number check reads them. Lone digits
// written the same way come first: what the number check makes of one digit shows how much
// of the numbers' loss comes from the strokes of one digit falling into several groups
// rather than from the gaps between digits.
#include "bench/quality/NumberComposer.hpp"
#include "bench/quality/QualityCommand.hpp"
#include "bench/quality/TopKTally.hpp"

#include "Sources/Common/Model/Classification/Classifier.hpp"
#include "Sources/Common/Model/Classification/DoodleRenderer.hpp"
#include "Sources/Common/Model/Sketch/SketchState.hpp"
#include "tools/dataset/DrawingReplay.hpp"

#include <cstdio>

using QualityCommand::percent;

namespace {

constexpr const char* usage = "usage: riddles-digit-quality [--numbers N] [--seed S] FILE_OR_FOLDER...\n"
                              "  --numbers N  numbers written of each length, 1 to 3 digits (default 1000)\n"
                              "  --seed S     seed of the numbers' random choices (default 1)\n";

std::optional<int> digitOf(std::string_view label)
{
    if (label.size() == 1 && label[0] >= '0' && label[0] <= '9')
        return label[0] - '0';
    return std::nullopt;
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

// How the numbers of one length fared.
struct NumberTally {
    std::size_t numbers = 0;
    std::size_t correct = 0;
    std::size_t misgrouped = 0; // the strokes fell into more or fewer groups than digits
    std::size_t unread = 0;     // no number at all
};

void printNumbers(const char* name, const NumberTally& tally)
{
    const double all = static_cast<double>(tally.numbers);
    std::printf("%-20s %8zu %9s %11s %9s\n", name, tally.numbers, percent(tally.correct / all).c_str(),
        percent(tally.misgrouped / all).c_str(), percent(tally.unread / all).c_str());
}

// Writes `count` numbers of each length and prints how many the number check read right.
void measureNumbers(Classifier& classifier, const NumberComposer& composer, std::uint64_t count, std::uint64_t seed)
{
    std::mt19937 random(static_cast<std::mt19937::result_type>(seed));
    std::printf("\nnumbers written side by side (seed %llu, pen width %.2f points)\n", static_cast<unsigned long long>(seed),
        DrawingReplay::digitPenWidth());
    std::printf("%-20s %8s %9s %11s %9s\n", "digits", "numbers", "correct", "misgrouped", "unread");
    NumberTally all;
    for (std::size_t length : { 1, 2, 3 }) {
        NumberTally tally;
        for (std::uint64_t i = 0; i < count; ++i) {
            const NumberComposer::Number number = composer.compose(length, random);
            const std::vector<platform::CGPath> strokes = sketchPaths(number.strokes);
            const std::optional<std::int64_t> read = classifier.readNumber(strokes, DrawingReplay::digitPenWidth());
            ++tally.numbers;
            tally.correct += read == number.value;
            tally.misgrouped += Classifier::digitGroups(strokes, DrawingReplay::digitPenWidth()).size() != length;
            tally.unread += !read;
        }
        printNumbers((std::to_string(length) + (length == 1 ? " digit" : " digits")).c_str(), tally);
        all.numbers += tally.numbers;
        all.correct += tally.correct;
        all.misgrouped += tally.misgrouped;
        all.unread += tally.unread;
    }
    printNumbers("all", all);
}

int run(const std::vector<std::string>& arguments)
{
    std::uint64_t count = 1000, seed = 1;
    std::vector<std::string> paths;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--numbers" || argument == "--seed") {
            if (i + 1 == arguments.size())
                throw QualityCommand::Failure(argument + " needs a value");
            (argument == "--seed" ? seed : count)
                = CommandLine::wholeNumber<std::uint64_t>(argument, arguments[++i], 0, argument == "--seed" ? UINT32_MAX : 1'000'000);
        } else if (argument.starts_with("-")) {
            throw QualityCommand::Failure("unknown option " + argument);
        } else {
            paths.push_back(argument);
        }
    }
    if (paths.empty())
        throw QualityCommand::Failure("no drawings named");

    QualityCommand::useResources();
    if (!ClassifierModels::shared()->digit)
        throw QualityCommand::Failure("the digit model could not be loaded (see the message above)");
    const std::vector<StrokeDrawing> drawings
        = QualityCommand::readDrawings(paths, [](std::string_view name) { return digitOf(name).has_value(); });

    Classifier classifier;
    TopKTally digits;
    std::array<std::vector<Strokes>, 10> byDigit;
    std::size_t ignored = 0;
    for (const StrokeDrawing& drawing : drawings) {
        const std::optional<int> digit = digitOf(drawing.label);
        if (!digit) {
            ++ignored;
            continue;
        }
        // Prepared as for training: the one digit the grouping finds, else all strokes.
        const std::vector<platform::CGPath> paths = DrawingReplay::paths(drawing.strokes, DrawingKind::digit);
        const platform::CGPath path = DrawingReplay::singleDigit(paths).value_or(DrawingReplay::combined(paths));
        const std::optional<DigitCandidate> read = classifier.readDigit(DoodleRenderer::digit().render(path));
        digits.record(drawing.label, read && read->value == *digit ? std::optional<std::size_t>(0) : std::nullopt);
        byDigit[static_cast<std::size_t>(*digit)].push_back(drawing.strokes);
    }

    std::printf("digit quality: %zu drawings, model %s\n", digits.overall().drawings,
        ClassifierModels::shared()->digit->url().c_str());
    if (ignored)
        std::printf("ignored: %zu drawings whose class is not a digit 0 to 9\n", ignored);
    std::printf("\n%-20s %8s %9s\n", "digit", "drawings", "correct");
    for (const auto& [digit, counts] : digits.categories())
        std::printf("%-20s %8zu %9s\n", digit.c_str(), counts.drawings, percent(counts.share(0)).c_str());
    std::printf("%-20s %8zu %9s\n", "all, over drawings", digits.overall().drawings, percent(digits.overall().share(0)).c_str());
    std::printf("%-20s %8zu %9s\n", "mean of the digits", digits.overall().drawings, percent(digits.meanOverCategories()[0]).c_str());

    const NumberComposer composer(std::move(byDigit));
    if (!composer.canCompose() || count == 0) {
        std::printf("\nno numbers written: %s\n", count == 0 ? "--numbers 0" : "no drawings of the digits 1 to 9");
        return 0;
    }
    measureNumbers(classifier, composer, count, seed);
    return 0;
}

} // namespace

int main(int argc, char** argv) { return QualityCommand::main("riddles-digit-quality", usage, argc, argv, run); }
