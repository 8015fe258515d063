#pragma once

#include "Sources/Common/Model/Classification/Classifier.hpp"
#include "Sources/Common/Model/Riddle/Riddle.hpp"
#include "Sources/Common/Model/Sketch/SketchState.hpp"
#include "Sources/Scenes/Game/AnswerVerdict.hpp"
#include "Sources/Scenes/Game/GameNavigationBarState.hpp"
#include "platform/graphics/CGRect.hpp"
#include "platform/runloop/Clock.hpp"
#include "platform/rx/DisposeBag.hpp"
#include "platform/rx/ObservableProperty.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The model behind one game screen: the riddle and its level number, the values the screen
// and its bar show (automatic checking, the hint count, the bar's state), the answer check,
// the failure texts and the level's actions (solve, skip, hint, restart). Made by whoever
// opens a level, kept by the game screen for its lifetime; its subscriptions to the settings
// end with it. Reaches the services through AppWorld::shared() when made and when its
// actions run. Main thread only.
class GameViewModel : public std::enable_shared_from_this<GameViewModel> {
public:
    // The two readings the answer check needs of a recogniser; the live one is the model's
    // Classifier. Tests give their own to decide the verdict.
    struct Recognition {
        // One (label, score) pair per doodle category, highest score first; empty when
        // nothing could be recognised.
        std::function<std::vector<DoodleCandidate>(const platform::CGPath& path)> doodleCandidates;
        // The number written by the paths, or none.
        std::function<std::optional<std::int64_t>(const std::vector<platform::CGPath>& paths, platform::CGFloat strokeWidth)> readNumber;

        // Both readings by the classifier, which the closures keep alive.
        static Recognition classifier(std::shared_ptr<Classifier> classifier);
    };

    // --- creation
    // Loads the classifier over the application's shared models (never fails: a missing
    // model only finds nothing).
    static std::shared_ptr<GameViewModel> create(Riddle riddle);
    static std::shared_ptr<GameViewModel> create(Riddle riddle, Recognition recognition);

    GameViewModel(const GameViewModel&) = delete;
    GameViewModel& operator=(const GameViewModel&) = delete;

    // --- the level
    const Riddle& riddle() const { return riddle_; }
    // The riddle's position in the catalogue plus one; a riddle not in the catalogue is level 1.
    int displayIndex() const { return displayIndex_; }
    // Null with a stand-in recognition.
    const std::shared_ptr<Classifier>& classifier() const { return classifier_; }

    // --- published values (a subscriber receives the current value first)
    bool autochecks() const { return autochecks_.value(); }
    const platform::BehaviorRelay<bool>& autochecksProperty() const { return autochecks_.projectedValue(); }
    int hints() const { return hints_.value(); }
    const platform::BehaviorRelay<int>& hintsProperty() const { return hints_.projectedValue(); }
    GameNavigationBarState navigationState() const { return navigationState_.value(); }
    const platform::BehaviorRelay<GameNavigationBarState>& navigationStateProperty() const { return navigationState_.projectedValue(); }

    // --- tuning, read at each call
    // The pen width in points: the main screen's shorter side × 0.025 for a number answer,
    // × 0.0125 for a doodle answer.
    platform::CGFloat strokeWidth() const;
    // The pause after the sketch's last change before an automatic check (remote
    // "math_autocheck_delay" / "doodle_autocheck_delay", whole milliseconds).
    platform::Duration autocheckDelay() const;
    // Seconds between a solved riddle and the win popup (remote "math_postwin_delay" /
    // "doodle_postwin_delay").
    double postWinDelay() const;

    // --- the answer check
    // The verdict on the sketch. `frame` is the riddle picture's rectangle in the sketch's
    // coordinates; only doodle answers use it. Sends "Math Answer Classified" for every
    // number read.
    AnswerVerdict checkAnswer(const SketchState& sketch, const platform::CGRect& frame) const;
    // The text of a failure verdict; empty for nothingToCheck and correct.
    std::string verdictMessage(const AnswerVerdict& verdict) const;

    // --- the level's actions
    // "Riddle Solved", the success feedback, the riddle saved as solved.
    void solve();
    // "Riddle Skipped", the completed sound, the riddle saved as skipped unless it was
    // already solved, 2 hints spent.
    void skip();
    // "Hint Showed", the completed sound, 1 hint spent.
    void useHint();
    // "Riddle Restart", then from the level after "ads_start_index" on the restart
    // interstitial, if the ads service allows it.
    void restart();
    // Lowers the stored hint count by `count`, never below 0.
    void spendHints(int count);

private:
    GameViewModel(Riddle riddle, Recognition recognition, std::shared_ptr<Classifier> classifier);
    void subscribe();

    Riddle riddle_;
    int displayIndex_ = 1;
    std::shared_ptr<Classifier> classifier_;
    Recognition recognition_;
    platform::ObservableProperty<bool> autochecks_ { true };
    platform::ObservableProperty<int> hints_ { 0 };
    platform::ObservableProperty<GameNavigationBarState> navigationState_ { GameNavigationBarState {} };
    platform::DisposeBag disposeBag_;
};
