/*
 * Runs one level's logic between the game screen and the shared services. Both factories construct
 * the model first and subscribe it second, because weak_from_this() yields nothing until a
 * shared_ptr owns the object. From then on the hint count flows one way: the stored setting
 * updates hints_, and hints_ updates the bar state, so an action writes just the setting and the
 * subscriptions bring the new value back. The answer check only returns a verdict; recording a
 * result is left to solve() and skip().
 */
#include "Sources/Scenes/Game/GameViewModel.hpp"

#include "Ads/Sources/AdsService.hpp"
#include "Ads/Sources/InterstitialPlacement.hpp"
#include "Sources/Common/Model/Classification/DoodleClassification.hpp"
#include "Sources/Generated/Strings.hpp"
#include "Sources/Services/Ads/AdsService+Analytics.hpp"
#include "Sources/Services/AppWorld/AppWorld.hpp"
#include "Sources/Services/Sounds/Sound.hpp"
#include "platform/rx/Observable+Combining.hpp"
#include "platform/ui/app/UIScreen.hpp"

#include <algorithm>

using namespace platform;

namespace {

void sendRiddleEvent(const std::string& name, const Riddle& riddle)
{
    AppWorld::shared().analytics->send(AnalyticsEvent::plain(name, { { "Riddle", riddle.id } }));
}

// Splits every tuning value and the answer check into two cases: with a null mathAnswer() the
// riddle is treated as a doodle riddle.
bool isNumberAnswer(const Riddle& riddle) { return riddle.answer.mathAnswer() != nullptr; }

} // namespace

GameViewModel::Recognition GameViewModel::Recognition::classifier(std::shared_ptr<Classifier> classifier)
{
    return Recognition {
        [classifier](const CGPath& path) { return classifier->doodleCandidates(path); },
        [classifier](const std::vector<CGPath>& paths, CGFloat strokeWidth) { return classifier->readNumber(paths, strokeWidth); },
    };
}

std::shared_ptr<GameViewModel> GameViewModel::create(Riddle riddle)
{
    auto classifier = std::make_shared<Classifier>(ClassifierModels::shared());
    // Passed as a copy, since the next line moves the classifier into the model; the closures and
    // classifier_ then share one instance.
    auto recognition = Recognition::classifier(classifier);
    // The constructor is private, so std::make_shared could not call it.
    std::shared_ptr<GameViewModel> model(new GameViewModel(std::move(riddle), std::move(recognition), std::move(classifier)));
    model->subscribe();
    return model;
}

std::shared_ptr<GameViewModel> GameViewModel::create(Riddle riddle, Recognition recognition)
{
    std::shared_ptr<GameViewModel> model(new GameViewModel(std::move(riddle), std::move(recognition), nullptr));
    model->subscribe();
    return model;
}

GameViewModel::GameViewModel(Riddle riddle, Recognition recognition, std::shared_ptr<Classifier> classifier)
    : riddle_(std::move(riddle))
    , classifier_(std::move(classifier))
    , recognition_(std::move(recognition))
{
    auto& world = AppWorld::shared();
    const std::optional<bool> stored = world.settings.app->autocheckAnswer.value();
    // A stored choice wins, even when it is false: stored false with remote true gives false. The
    // remote value counts only while nothing is stored.
    autochecks_ = stored.value_or(world.settings.remote[&RemoteSettings::autocheckAnswer]);
    hints_ = world.settings.app->hints.value();
    // Catalogue indexes start at 0, so index 4 becomes level 5. The id is read from riddle_
    // because the parameter has already been moved from.
    displayIndex_ = static_cast<int>(world.riddles.indexOfRiddle(riddle_.id).value_or(0)) + 1;
    // The 0 is a placeholder for the hint count; the last subscription in subscribe() replaces it
    // at once, as it receives the current hints_ value first.
    navigationState_ = GameNavigationBarState { displayIndex_, 0, riddle_.question };
}

void GameViewModel::subscribe()
{
    auto& world = AppWorld::shared();
    // The callbacks hold the model weakly. disposeBag_ belongs to the model, so a strong capture
    // would form a cycle and keep both alive.
    std::weak_ptr<GameViewModel> weak = weak_from_this();
    disposeBag_ += world.settings.app->hints.projectedValue().subscribe([weak](const int& hints) {
        if (auto self = weak.lock())
            self->hints_ = hints;
    });
    // Applies the constructor's rule again whenever either source changes, so a new remote value
    // has no effect while the player's own choice is stored.
    auto autochecks = combineLatest(world.settings.app->autocheckAnswer.projectedValue(), world.settings.remote.asObservable(),
        [](const std::optional<bool>& stored, const RemoteSettings& remote) { return stored.value_or(remote.autocheckAnswer); });
    disposeBag_ += autochecks.subscribe([weak](const bool& value) {
        if (auto self = weak.lock())
            self->autochecks_ = value;
    });
    // Changes one field in place, so the level number and the question set by the constructor stay
    // as they are.
    disposeBag_ += hints_.asObservable().subscribe([weak](const int& hints) {
        if (auto self = weak.lock())
            self->navigationState_.mutate([hints](GameNavigationBarState& state) { state.hints = hints; });
    });
}

// ---- tuning ----

CGFloat GameViewModel::strokeWidth() const
{
    const CGRect bounds = UIScreen::main().bounds();
    // The shorter side is the same in portrait and landscape, so turning the device does not
    // change the pen. A side of 400 points gives 10 for a number and 5 for a doodle.
    const CGFloat side = std::min(bounds.width(), bounds.height());
    return side * (isNumberAnswer(riddle_) ? 0.025 : 0.0125);
}

Duration GameViewModel::autocheckDelay() const
{
    const auto& remote = AppWorld::shared().settings.remote;
    const std::int64_t milliseconds = isNumberAnswer(riddle_) ? remote[&RemoteSettings::mathAutocheckDelay]
                                                              : remote[&RemoteSettings::doodleAutocheckDelay];
    // A negative remote value becomes no delay: -200 gives 0. The template argument is spelled out
    // because std::max cannot deduce one type from an int64_t and an int.
    return std::chrono::duration_cast<Duration>(std::chrono::milliseconds(std::max<std::int64_t>(milliseconds, 0)));
}

double GameViewModel::postWinDelay() const
{
    const auto& remote = AppWorld::shared().settings.remote;
    return isNumberAnswer(riddle_) ? remote[&RemoteSettings::mathPostwinDelay] : remote[&RemoteSettings::doodlePostwinDelay];
}

// ---- the answer check ----

AnswerVerdict GameViewModel::checkAnswer(const SketchState& sketch, const CGRect& frame) const
{
    const std::vector<CGPath> paths = sketch.paths();
    // An empty sketch ends here, before the recogniser runs or an event is sent.
    if (paths.empty())
        return AnswerVerdict::nothingToCheck();

    if (const MathAnswer* answer = riddle_.answer.mathAnswer()) {
        // The width comes from the current shape even when no stroke is in progress: after each
        // stroke the sketch controller rebuilds an empty current shape that still carries its
        // width.
        const std::optional<std::int64_t> number = recognition_.readNumber(paths, sketch.currentShape.strokeWidth);
        if (!number)
            return AnswerVerdict::nothingToCheck();
        AppWorld::shared().analytics->send(AnalyticsEvent::plain("Math Answer Classified",
            { { "Riddle", riddle_.id }, { "Answer", std::to_string(*number) } }));
        // With an expected value of 12, reading 12 is correct, while reading 17 gives
        // wrongNumber(17), and verdictMessage() puts the 17 into its text.
        return *number == answer->value ? AnswerVerdict::correct() : AnswerVerdict::wrongNumber(*number);
    }

    // Precondition: a riddle without a number answer has a doodle answer, since the pointer is
    // dereferenced directly.
    const DoodleAnswer& answer = *riddle_.answer.doodleAnswer();
    // All strokes go into one path, so that the recogniser judges the whole drawing and not its
    // separate lines.
    CGPath drawing;
    for (const CGPath& path : paths)
        drawing.addPath(path);
    const std::vector<DoodleCandidate> candidates = recognition_.doodleCandidates(drawing);
    // Without any candidate the recogniser had nothing to say (no model, a failed
    // prediction): the player's drawing is not to blame.
    if (candidates.empty())
        return AnswerVerdict::nothingToCheck();
    // What was drawn is tested before where it was drawn, so a wrong doodle in the wrong place is
    // reported as wrong and not as misplaced.
    if (!matches(answer, candidates))
        return AnswerVerdict::wrongDrawing(top(candidates, 3, 0.05));

    // The null rectangle adds nothing to a union, whereas a zero rectangle would pull the origin
    // into the box. Strokes spanning x 10 to 30 and x 40 to 50 give a box from 10 to 50.
    CGRect drawingBox = CGRect::null();
    for (const CGPath& path : paths)
        drawingBox = drawingBox.united(path.boundingBox());
    // The whole drawing must lie inside the answer's box, so one stroke reaching outside it is
    // enough for misplaced.
    return answer.box.rect(frame).contains(drawingBox) ? AnswerVerdict::correct() : AnswerVerdict::misplaced();
}

std::string GameViewModel::verdictMessage(const AnswerVerdict& verdict) const
{
    if (const auto* wrong = verdict.as<AnswerVerdict::WrongNumber>())
        return Strings::Project::errorItsNot(std::to_string(wrong->number));
    if (const auto* wrong = verdict.as<AnswerVerdict::WrongDrawing>()) {
        if (wrong->candidates.empty())
            return Strings::Project::errorIncorrectDrawing();
        // The names are joined first and then put into the sentence, so that the list
        // stands where the language puts the object.
        std::string names;
        for (const DoodleCandidate& candidate : wrong->candidates) {
            // The separator goes before each name but the first, so two names read "a, b" with
            // nothing trailing.
            if (!names.empty())
                names += ", ";
            names += localizedName(doodleNamed(candidate.label));
        }
        return Strings::Project::errorItsNot(names);
    }
    if (verdict.kind() == AnswerVerdict::Kind::misplaced)
        return Strings::Project::errorMisplaced();
    return {};
}

// ---- the level's actions ----

void GameViewModel::solve()
{
    auto& world = AppWorld::shared();
    sendRiddleEvent("Riddle Solved", riddle_);
    world.sounds->play(Sound::successFeedback());
    world.riddles.saveRiddleState(riddle_.id, Riddle::State::solved);
}

void GameViewModel::skip()
{
    auto& world = AppWorld::shared();
    sendRiddleEvent("Riddle Skipped", riddle_);
    world.sounds->play(Sound::completed());
    // A level the player has already solved keeps its solved mark.
    if (world.riddles.stateOfRiddle(riddle_.id) != Riddle::State::solved)
        world.riddles.saveRiddleState(riddle_.id, Riddle::State::skipped);
    // Spending stops at zero, so a skip with 1 hint left still goes through and leaves 0.
    spendHints(2);
}

void GameViewModel::useHint()
{
    sendRiddleEvent("Hint Showed", riddle_);
    AppWorld::shared().sounds->play(Sound::completed());
    spendHints(1);
}

void GameViewModel::restart()
{
    auto& world = AppWorld::shared();
    sendRiddleEvent("Riddle Restart", riddle_);
    // The event above is sent on every level; only the ad depends on the index. With a start index
    // of 5, levels 1 to 5 return here and level 6 is the first to go on.
    if (world.settings.remote[&RemoteSettings::adsStartIndex] >= displayIndex_)
        return;
    showInterstitialOverTopScreen({ "restart", 2.5, world.settings.remote[&RemoteSettings::interstitialOnRestart] });
}

void GameViewModel::spendHints(int count)
{
    // This must be a reference: the assignment below has to reach the setting itself, whose
    // subscription then updates hints_ and the bar.
    auto& hints = AppWorld::shared().settings.app->hints;
    // 5 hints less 2 leaves 3, while 1 less 2 would be -1 and is raised to 0.
    hints = std::max(hints.value() - count, 0);
}
