// The game's peak resident memory over a first launch played on: consent, the gallery and
// the first 20 levels won in a row, each with its answer drawn in the window (goal ≤ 120 MB),
// and the same over 60 levels (goal ≤ 140 MB); the two give the growth per level won in a
// row (goal ≤ 0.5 MB). The 20 levels also at the desktop's scale 2, where every picture
// has four times the pixels.
//
// Also the processor time the game takes while nobody touches it, and the frames it
// presents meanwhile, in three states of one first launch: the gallery after consent, the
// first level (its tutorial playing, its hint button pulsing, the banner strip under it) and
// that level's win popup (its confetti falling, its doodles turning). Each is the game
// process's user and system time (all its threads, from /proc/PID/stat) over 10 s of wall
// time, as a share of one core, and the frames per second that reached the X server in
// those 10 s (goals: gallery ≤ 0.5 % and no frames; level ≤ 5 %, win popup ≥ 50 frames a
// second).
//
// The answers are real drawings from the public stroke data (../shared/data: doodles/ and
// doodles-extra/ for pictures, pendigits/ for numbers; RIDDLES_DATA names another folder).
// For each level the first drawing that the game's own classifier accepts, fitted into the
// place where the level wants it, is chosen here before the game starts; the script then
// draws it in the window through xdotool and goes on with "Next". The level-finished
// interstitial is switched off through the game's remote settings file, so that no ad
// screen stands between two levels (the banner strip stays). The figure is VmHWM of the
// game's process just before its window is closed.
//
//   build/release/bench/LaunchBenchmark --benchmark_filter=peakMemory
//   build/release/bench/LaunchBenchmark --benchmark_filter=idleProcessor

#include "bench/GameLaunch.hpp"
#include "Sources/Common/Model/Classification/Classifier.hpp"
#include "Sources/Common/Model/Classification/DoodleClassification.hpp"
#include "Sources/Common/Model/Riddle/Riddles.hpp"
#include "tests/support/GameScript.hpp"
#include "tests/support/GameWindow.hpp"
#include "tests/support/TemporaryDirectory.hpp"
#include "tests/support/XvfbServer.hpp"
#include "tools/dataset/DrawingReader.hpp"
#include "tools/dataset/DrawingReplay.hpp"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <unistd.h>

using namespace GameScript;
using platform::CGRect;

namespace {

std::filesystem::path dataFolder()
{
    const char* data = std::getenv("RIDDLES_DATA");
    return data ? data : RIDDLES_SHARED_DATA;
}

// The canvas's content in the window for a riddle: the paper 20 points in from the sides,
// from below the expression strip (a quarter of the width high, none for a picture with a
// missing part) to 10 points above the toolbar, less the paper's margins (1, 4, 9, 9).
CGRect canvasContent(const Riddle& riddle)
{
    const bool picture = riddle.content.kind() == Riddle::Content::Kind::incompleteImage;
    const double top = picture ? canvasTop : gameBarTop + gameBarHeight + 5 + windowWidth * 0.25 + 5;
    return CGRect::fromXYWH(20 + 4, top + 1, windowWidth - 40 - 4 - 9, canvasBottom - 9 - (top + 1));
}

// The picture's frame in the canvas: its image fitted with its proportions, or the whole
// content for riddles without one.
CGRect pictureFrame(const Riddle& riddle)
{
    const CGRect content = canvasContent(riddle);
    const auto* image = riddle.content.as<Riddle::Content::IncompleteImage>();
    if (!image)
        return content;
    const auto size = image->image.image().size();
    const double scale = std::min(content.width() / size.width, content.height() / size.height);
    return CGRect::fromXYWH(content.midX() - size.width * scale / 2, content.midY() - size.height * scale / 2, size.width * scale,
        size.height * scale);
}

// The strokes fitted into the area with their proportions kept, centred.
Strokes fitted(const Strokes& strokes, const CGRect& area)
{
    const CGRect box = boundingBox(strokes);
    const double scale = std::min(area.width() / std::max(1.0, box.width()), area.height() / std::max(1.0, box.height()));
    const double left = area.midX() - box.width() * scale / 2, top = area.midY() - box.height() * scale / 2;
    Strokes placed;
    for (const auto& stroke : strokes) {
        auto& points = placed.emplace_back();
        for (const auto& point : stroke)
            points.push_back({ left + (point.x - box.minX()) * scale, top + (point.y - box.minY()) * scale });
    }
    return placed;
}

// Window points along each stroke, one every 3 points, as a mouse reports them.
std::vector<std::vector<WindowPoint>> moves(const Strokes& strokes)
{
    std::vector<std::vector<WindowPoint>> result;
    for (const auto& stroke : strokes) {
        auto& points = result.emplace_back();
        for (std::size_t index = 0; index < stroke.size(); ++index) {
            if (index > 0) {
                const auto from = stroke[index - 1], to = stroke[index];
                const int steps = static_cast<int>(std::hypot(to.x - from.x, to.y - from.y) / 3);
                for (int step = 1; step < steps; ++step)
                    points.push_back({ from.x + (to.x - from.x) * step / steps, from.y + (to.y - from.y) * step / steps });
            }
            points.push_back({ stroke[index].x, stroke[index].y });
        }
    }
    return result;
}

std::vector<StrokeDrawing> drawingsOf(const std::string& label)
{
    std::vector<StrokeDrawing> all;
    std::ostringstream ignored;
    for (const char* folder : { "doodles", "doodles-extra" }) {
        const auto file = dataFolder() / folder / (label + ".ndjson");
        if (std::filesystem::exists(file)) {
            auto drawings = DrawingReader::read(file, ignored);
            all.insert(all.end(), drawings.begin(), drawings.end());
        }
    }
    return all;
}

// The answer of a picture riddle: the first drawing of its doodle that the game would
// accept, fitted into the answer's region (inside the canvas, 12 points of margin, at most
// 220 points each way).
std::optional<Strokes> doodleAnswer(const Riddle& riddle, const DoodleAnswer& answer, Classifier& classifier)
{
    const CGRect content = canvasContent(riddle).insetBy(12, 12);
    CGRect area = answer.box.rect(pictureFrame(riddle)).intersection(content).insetBy(12, 12);
    if (area.width() <= 20 || area.height() <= 20)
        return std::nullopt;
    const double width = std::min(area.width(), 220.0), height = std::min(area.height(), 220.0);
    area = CGRect::fromXYWH(area.midX() - width / 2, area.midY() - height / 2, width, height);
    const std::string label(RawValueTable<Doodle>::values[static_cast<std::size_t>(answer.doodle)]);
    for (const auto& drawing : drawingsOf(label)) {
        const Strokes placed = fitted(drawing.strokes, area);
        const auto paths = DrawingReplay::paths(placed, area);
        if (matches(answer, classifier.doodleCandidates(DrawingReplay::combined(paths))))
            return placed;
    }
    return std::nullopt;
}

// The answer of a number riddle: its digits side by side, 110 points high, each the first
// pen-written digit that the game reads as that digit, the whole read as the number.
std::optional<Strokes> numberAnswer(const Riddle& riddle, std::int64_t value, Classifier& classifier)
{
    const std::string digits = std::to_string(value);
    const CGRect content = canvasContent(riddle);
    const double width = 75, gap = 45, height = 110;
    const double total = digits.size() * width + (digits.size() - 1) * gap;
    Strokes all;
    std::ostringstream ignored;
    for (std::size_t index = 0; index < digits.size(); ++index) {
        const CGRect area = CGRect::fromXYWH(content.midX() - total / 2 + index * (width + gap), content.midY() - height / 2, width, height);
        bool found = false;
        for (const auto& drawing : DrawingReader::read(dataFolder() / "pendigits" / (std::string(1, digits[index]) + ".ndjson"), ignored)) {
            const Strokes placed = fitted(drawing.strokes, area);
            if (classifier.readNumber(DrawingReplay::paths(placed, area), DrawingReplay::digitPenWidth()) == digits[index] - '0') {
                all.insert(all.end(), placed.begin(), placed.end());
                found = true;
                break;
            }
        }
        if (!found)
            return std::nullopt;
    }
    if (classifier.readNumber(DrawingReplay::paths(all, boundingBox(all)), DrawingReplay::digitPenWidth()) != value)
        return std::nullopt;
    return all;
}

// The answers of the first levels, in order; none, with the level in `error`, when a
// level has no drawing the game accepts.
std::optional<std::vector<Strokes>> plannedAnswers(int levels, std::string& error)
{
    Classifier classifier;
    std::vector<Strokes> answers;
    // The levels as the gallery plays them: the catalogue round after round.
    const auto& riddles = *Riddles::levels();
    for (int level = 0; level < levels && level < static_cast<int>(riddles.size()); ++level) {
        const Riddle& riddle = riddles[level];
        std::optional<Strokes> answer;
        if (const auto* doodle = riddle.answer.doodleAnswer())
            answer = doodleAnswer(riddle, *doodle, classifier);
        else if (const auto* number = riddle.answer.mathAnswer())
            answer = numberAnswer(riddle, number->value, classifier);
        if (!answer) {
            error = "no drawing in " + dataFolder().string() + " answers level " + std::to_string(level + 1);
            return std::nullopt;
        }
        answers.push_back(std::move(*answer));
    }
    return answers;
}

void peakMemory(benchmark::State& state, Renderer renderer, int levelsToWin, int desktopScale)
{
    if (launchBenchmarkServer(desktopScale).display().empty()) {
        state.SkipWithError(launchBenchmarkServer(desktopScale).error().c_str());
        return;
    }
    std::string error;
    const auto answers = plannedAnswers(levelsToWin, error);
    if (!answers) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        TemporaryDirectory home;
        const auto remote = home / "remote-config.json";
        std::ofstream(remote) << R"({"interstitial_on_level_finish": "false"})";
        auto launch = launchBenchmarkGame(home.path(), renderer, desktopScale);
        launch.environment["RIDDLES_REMOTE_CONFIG_FILE"] = remote.string();
        auto game = GameWindow::start(launch, error);
        std::optional<ConsentPictures> consent;
        if (!game || !game->waitForWindow(std::chrono::seconds(30)) || !(consent = passConsent(*game, error))) {
            state.SkipWithError(("no gallery: " + error).c_str());
            return;
        }
        int won = 0;
        Screenshot before = consent->afterwards;
        game->click(levelOneCard);
        for (const auto& answer : *answers) {
            const auto level = waitForLevelScreen(*game, before, std::chrono::seconds(30));
            if (!level || !game->draw(moves(answer), std::chrono::milliseconds(1)) || !waitForPopup(*game, std::chrono::seconds(30))) {
                if (auto shot = game->screenshot())
                    shot->writePNG("LevelRun-stuck.png");
                break;
            }
            ++won;
            before = *level;
            game->click(winNextButton);
        }
        waitForLevelScreen(*game, before, std::chrono::seconds(30));
        const auto peak = game->peakResidentBytes();
        state.counters["peak_MB"] = peak ? *peak / 1e6 : 0;
        state.counters["levels_won"] = won;
        game->requestClose();
        game->waitForExit(std::chrono::seconds(30));
        if (won < levelsToWin) {
            state.SkipWithError(("level " + std::to_string(won + 1) + " was not won (LevelRun-stuck.png)").c_str());
            return;
        }
    }
}

// The game process's processor time so far (user and system, all threads), in seconds.
std::optional<double> processorSeconds(pid_t pid)
{
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string stat;
    if (!std::getline(file, stat))
        return std::nullopt;
    // The command may hold spaces and parentheses: the fields follow the last ')'.
    const auto close = stat.rfind(')');
    if (close == std::string::npos)
        return std::nullopt;
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    double user = 0, system = 0;
    // Fields 3 (state) to 15 (stime); utime is the 14th, stime the 15th.
    for (int index = 3; index <= 15 && fields >> field; ++index) {
        if (index == 14)
            user = std::stod(field);
        else if (index == 15)
            system = std::stod(field);
    }
    return (user + system) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

// What the game takes over `span` of wall time in which nothing touches it: its share of one
// core in percent, and the frames it presents per second. The window as it looked at the
// end is left beside the benchmark's executable (in the build folder, never the checkout it
// may be started from) as `idle-<name>.png`, for review.
struct IdleFigures {
    double processorPercent = 0;
    double framesPerSecond = 0;
};
std::optional<IdleFigures> idleFigures(const GameWindow& game, std::chrono::seconds span, const std::string& name)
{
    const auto before = processorSeconds(game.pid());
    const auto start = std::chrono::steady_clock::now();
    const auto frames = game.framesPerSecond(span);
    const auto after = processorSeconds(game.pid());
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::error_code unknown;
    const auto folder = std::filesystem::read_symlink("/proc/self/exe", unknown).parent_path();
    if (auto shot = game.screenshot(); shot && !unknown)
        shot->writePNG(folder / ("idle-" + name + ".png"));
    if (!before || !after || !frames)
        return std::nullopt;
    return IdleFigures { 100 * (*after - *before) / wall, *frames };
}

void idleProcessor(benchmark::State& state, Renderer renderer)
{
    if (launchBenchmarkServer().display().empty()) {
        state.SkipWithError(launchBenchmarkServer().error().c_str());
        return;
    }
    std::string error;
    const auto answers = plannedAnswers(1, error);
    if (!answers) {
        state.SkipWithError(error.c_str());
        return;
    }
    constexpr auto span = std::chrono::seconds(10);
    for (auto _ : state) {
        TemporaryDirectory home;
        auto game = GameWindow::start(launchBenchmarkGame(home.path(), renderer), error);
        std::optional<ConsentPictures> consent;
        if (!game || !game->waitForWindow(std::chrono::seconds(30)) || !(consent = passConsent(*game, error))) {
            state.SkipWithError(("no gallery: " + error).c_str());
            return;
        }
        // Each state is given a second to settle (the loop's start-up work, a screen's entrance).
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const auto gallery = idleFigures(*game, span, "gallery");
        game->click(levelOneCard);
        const auto level = waitForLevelScreen(*game, consent->afterwards, std::chrono::seconds(30));
        if (!level) {
            state.SkipWithError("the first level did not come");
            return;
        }
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const auto playing = idleFigures(*game, span, "level");
        if (!game->draw(moves(answers->front()), std::chrono::milliseconds(1)) || !waitForPopup(*game, std::chrono::seconds(30))) {
            state.SkipWithError("the first level was not won");
            return;
        }
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const auto won = idleFigures(*game, span, "winPopup");
        if (!gallery || !playing || !won) {
            state.SkipWithError("the game's processor time or its frames could not be read");
            return;
        }
        state.counters["gallery_pct"] = gallery->processorPercent;
        state.counters["gallery_fps"] = gallery->framesPerSecond;
        state.counters["level_pct"] = playing->processorPercent;
        state.counters["level_fps"] = playing->framesPerSecond;
        state.counters["winPopup_pct"] = won->processorPercent;
        state.counters["winPopup_fps"] = won->framesPerSecond;
        game->requestClose();
        game->waitForExit(std::chrono::seconds(30));
    }
}

} // namespace

BENCHMARK_CAPTURE(peakMemory, gameDefault, Renderer::gameDefault, 20, 1)
    ->Name("peakMemory/consentGalleryAnd20Levels")
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(peakMemory, gameDefault60, Renderer::gameDefault, 60, 1)
    ->Name("peakMemory/consentGalleryAnd60Levels")
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(peakMemory, desktopScale2, Renderer::gameDefault, 20, 2)
    ->Name("peakMemory/consentGalleryAnd20Levels/desktopScale2")
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(peakMemory, openGL, Renderer::openGL, 20, 1)
    ->Name("peakMemory/consentGalleryAnd20Levels/openGLRenderer")
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(idleProcessor, gameDefault, Renderer::gameDefault)
    ->Name("idleProcessor/galleryLevelWinPopup")
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(idleProcessor, openGL, Renderer::openGL)
    ->Name("idleProcessor/galleryLevelWinPopup/openGLRenderer")
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
