// riddles-doodle-quality: how well the game recognises doodles. Every drawing of the given
// files and folders (stroke drawings, one category per file, named by the file) is replayed
// as a player would draw it (fixed on-screen size, the game's touch sampling and smoothing),
// joined into one path as the doodle check does and scored by the game's Classifier with the
// models of Resources/models. It prints top-1, top-3 and top-5 per category and overall (the
// headline is the mean of the categories, each counting once however many drawings it has),
// and for every riddle answered by a drawing the share of its category's drawings that the
// game's own answer matching accepts, beside its false acceptance: the share of the drawings
// of other categories (not its similar doodles) that the matching would accept for it. With
// --misreads, the drawings read wrong are drawn on a contact sheet, those of riddle answers
// that the matching refused first.
#include "bench/quality/AnswerAcceptance.hpp"
#include "bench/quality/MisreadSheet.hpp"
#include "bench/quality/QualityCommand.hpp"
#include "bench/quality/TopKTally.hpp"

#include "Sources/Common/Model/Classification/Classifier.hpp"
#include "Sources/Common/Model/Riddle/Riddles.hpp"
#include "tools/dataset/DrawingReplay.hpp"

#include <cstdio>
#include <iostream>
#include <set>

using QualityCommand::percent;

namespace {

constexpr const char* usage = "usage: riddles-doodle-quality [--summary] [--misreads OUT.png] FILE_OR_FOLDER...\n"
                              "  --summary           leave out the line of each category\n"
                              "  --misreads OUT.png  a contact sheet of the drawings read wrong (the first 400,\n"
                              "                      riddle answers' drawings that the game refused first)\n";

// Answers accepted for fewer of their drawings than this, or accepting more of the other
// categories' drawings than that, are marked.
constexpr double acceptanceGoal = 0.9;
constexpr double falseAcceptanceGoal = 0.03;

std::vector<std::string> doodleLabels()
{
    const auto& model = ClassifierModels::shared()->doodle;
    if (!model)
        throw QualityCommand::Failure("the doodle model could not be loaded (see the message above)");
    const auto* labels = std::get_if<std::vector<std::string>>(&model->modelDescription().classLabels);
    if (!labels)
        throw QualityCommand::Failure("the doodle model's labels are not texts");
    return *labels;
}

void printScores(const char* name, std::size_t count, const std::array<double, TopKTally::ks.size()>& shares)
{
    std::printf("%-32s %8zu %8s %8s %8s\n", name, count, percent(shares[0]).c_str(), percent(shares[1]).c_str(),
        percent(shares[2]).c_str());
}

std::array<double, TopKTally::ks.size()> sharesOf(const TopKTally::Counts& counts)
{
    return { counts.share(0), counts.share(1), counts.share(2) };
}

void printTally(const TopKTally& tally, const std::vector<std::string>& labels, bool eachCategory)
{
    std::printf("%-32s %8s %8s %8s %8s\n", "category", "drawings", "top-1", "top-3", "top-5");
    if (eachCategory)
        for (const auto& [category, counts] : tally.categories())
            printScores(category.c_str(), counts.drawings, sharesOf(counts));
    // The mean of the categories is the headline: the figure over drawings favours the
    // categories that happen to have many drawings.
    const std::string mean = "mean of the " + std::to_string(tally.categories().size()) + " categories";
    printScores(mean.c_str(), tally.overall().drawings, tally.meanOverCategories());
    printScores("(over drawings)", tally.overall().drawings, sharesOf(tally.overall()));

    const std::set<std::string> known(labels.begin(), labels.end());
    for (const auto& [category, counts] : tally.categories())
        if (!known.contains(category))
            std::printf("not a category of the model, its %zu drawings count as misses: %s\n", counts.drawings,
                category.c_str());
    std::vector<std::string> missing;
    for (const std::string& label : labels)
        if (!tally.categories().contains(label))
            missing.push_back(label);
    if (!missing.empty()) {
        std::printf("skipped: %zu of the model's %zu categories have no drawings", missing.size(), labels.size());
        if (missing.size() <= 30)
            for (std::size_t i = 0; i < missing.size(); ++i)
                std::printf("%s%s", i ? ", " : ": ", missing[i].c_str());
        std::printf("\n");
    }
}

std::string describe(const DoodleAnswer& answer)
{
    std::string text;
    for (Doodle similar : answer.similarDoodles)
        text += (text.empty() ? "" : ", ") + std::string(rawValue(similar));
    return text;
}

void printList(const char* title, const std::vector<std::string>& names)
{
    std::printf("%s", title);
    for (std::size_t i = 0; i < names.size(); ++i)
        std::printf("%s%s", i ? ", " : ": ", names[i].c_str());
    std::printf("\n");
}

void printAcceptance(const AnswerAcceptance& acceptance)
{
    std::printf("\nriddle answers: share of the answer category's drawings that the game accepts"
                " (the answer or a similar doodle above 0.02), and share of the other categories' drawings"
                " (not its similar doodles) that it would accept for the answer (false)\n");
    std::printf("%6s  %-24s %-44s %8s %9s %7s\n", "riddle", "answer", "also accepted", "drawings", "accepted", "false");
    std::size_t measured = 0;
    double acceptedSum = 0, falseSum = 0;
    std::vector<std::string> below, above, skipped;
    for (const AnswerAcceptance::Answer& answer : acceptance.answers()) {
        const std::string name(rawValue(answer.answer.doodle));
        const std::string riddle = name + " (riddle " + std::to_string(answer.riddle) + ")";
        if (answer.drawings == 0) {
            skipped.push_back(riddle);
            continue;
        }
        ++measured;
        acceptedSum += answer.share();
        falseSum += answer.falseShare();
        const bool low = answer.share() < acceptanceGoal;
        const bool loose = answer.falseShare() > falseAcceptanceGoal;
        if (low)
            below.push_back(riddle);
        if (loose)
            above.push_back(riddle);
        std::printf("%6zu  %-24s %-44s %8zu %9s %7s%s%s\n", answer.riddle, name.c_str(), describe(answer.answer).c_str(),
            answer.drawings, percent(answer.share()).c_str(), percent(answer.falseShare()).c_str(), low ? "  < 90%" : "",
            loose ? "  false > 3%" : "");
    }
    if (measured > 0)
        std::printf("mean of the %zu answers measured: accepted %s, false %s\n", measured,
            percent(acceptedSum / static_cast<double>(measured)).c_str(), percent(falseSum / static_cast<double>(measured)).c_str());
    printList(("answers accepted below 90%: " + std::to_string(below.size()) + " of " + std::to_string(measured)).c_str(), below);
    printList(("answers with false acceptance above 3%: " + std::to_string(above.size()) + " of " + std::to_string(measured)).c_str(),
        above);
    if (!skipped.empty())
        printList("skipped, no drawings of the answer's category", skipped);
}

// Puts a drawing read wrong on the sheet: its label and the model's first candidate, then
// where its label stood among the candidates, first of all when the game refused it as a
// riddle's answer.
void addMisread(MisreadSheet& sheet, const std::vector<platform::CGPath>& paths, const std::string& label,
    const std::vector<DoodleCandidate>& candidates, std::optional<std::size_t> rank, bool refused)
{
    char text[64] = "nothing";
    if (!candidates.empty())
        std::snprintf(text, sizeof text, "%s %.2f", candidates.front().label.c_str(), candidates.front().score);
    std::string title = label + " → " + text;
    std::snprintf(text, sizeof text, "not a candidate");
    if (rank)
        std::snprintf(text, sizeof text, "#%zu at %.2f", *rank + 1, candidates[*rank].score);
    sheet.add(paths, DrawingKind::doodle, std::move(title), (refused ? "refused, label " : "label ") + std::string(text),
        refused ? MisreadSheet::Priority::first : MisreadSheet::Priority::normal);
}

int run(const std::vector<std::string>& arguments)
{
    bool eachCategory = true;
    std::optional<std::string> misreadsPath;
    std::vector<std::string> paths;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--summary")
            eachCategory = false;
        else if (argument == "--misreads")
            misreadsPath = QualityCommand::optionValue(arguments, i);
        else if (argument.starts_with("-"))
            throw QualityCommand::Failure("unknown option " + argument);
        else
            paths.push_back(argument);
    }
    if (paths.empty())
        throw QualityCommand::Failure("no drawings named");
    if (misreadsPath)
        MisreadSheet::checkWritable(*misreadsPath);

    QualityCommand::useResources();
    const std::vector<std::string> labels = doodleLabels();
    const std::set<std::string> known(labels.begin(), labels.end());
    const std::vector<StrokeDrawing> drawings
        = QualityCommand::readDrawings(paths, [&known](std::string_view name) { return known.contains(std::string(name)); });

    Classifier classifier;
    TopKTally tally;
    AnswerAcceptance acceptance(Riddles::catalogue());
    std::optional<MisreadSheet> misreads;
    if (misreadsPath)
        misreads.emplace();
    for (const StrokeDrawing& drawing : drawings) {
        const std::vector<platform::CGPath> drawn = DrawingReplay::paths(drawing.strokes, DrawingKind::doodle);
        const std::vector<DoodleCandidate> candidates = classifier.doodleCandidates(DrawingReplay::combined(drawn));
        const std::optional<std::size_t> rank = rankOf(drawing.label, candidates);
        tally.record(drawing.label, rank);
        const bool refused = acceptance.record(drawing.label, candidates);
        if (misreads && (refused || rank != 0u))
            addMisread(*misreads, drawn, drawing.label, candidates, rank, refused);
    }

    std::printf("doodle quality: %zu drawings in %zu categories, model %s\n\n", drawings.size(), tally.categories().size(),
        ClassifierModels::shared()->doodle->url().c_str());
    printTally(tally, labels, eachCategory);
    printAcceptance(acceptance);
    if (misreads) {
        std::printf("\n");
        misreads->write(*misreadsPath, std::cout);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) { return QualityCommand::main("riddles-doodle-quality", usage, argc, argv, run); }
