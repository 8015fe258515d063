#pragma once

#include "Sources/Common/Model/Sketch/StrokeSampler.hpp"
#include "platform/rx/ObservableProperty.hpp"
#include "platform/ui/gestures/UILongPressGestureRecognizer.hpp"

#include <memory>
#include <variant>
#include <vector>

namespace platform {
class AVAudioPlayer;
}

// Follows one finger on the drawing view and turns it into the points of one stroke: a
// touch begins a stroke at once, a position is kept only 2.5 points or more from the last
// kept one, and the lift (or a cancelled touch) ends the stroke. Publishes the stroke as
// its `state`, synchronously, for the sketch controller. While the finger is down it
// plays the looping drawing sound, as loud as the finger is fast, when effects are on at
// the moment the stroke begins.
//
// Not a gesture recogniser itself: it owns a long press recogniser (made on first read of
// panRecognizer()) and is the target of its action. Owned by the sketch controller;
// main thread only.
class StrokeGestureRecognizer : public std::enable_shared_from_this<StrokeGestureRecognizer> {
public:
    // Between strokes.
    struct Idle {
        friend bool operator==(const Idle&, const Idle&) = default;
    };
    // From touch-down to lift: the kept points of the stroke so far, never empty.
    struct Drawing {
        std::vector<platform::CGPoint> samples;
        friend bool operator==(const Drawing&, const Drawing&) = default;
    };
    using State = std::variant<Drawing, Idle>;
    // The time and position of the last touch event, for the finger's speed.
    using Stamp = StrokeSampler::Stamp;

    // --- creation
    // Idle, no samples, no player; the stamp is now (AppWorld's date) at (0, 0).
    static std::shared_ptr<StrokeGestureRecognizer> create();
    StrokeGestureRecognizer(const StrokeGestureRecognizer&) = delete;
    StrokeGestureRecognizer& operator=(const StrokeGestureRecognizer&) = delete;

    // --- the stroke
    State state() const { return state_.value(); }
    // The observable form of the state: a subscriber gets the current state first, then
    // every change.
    const platform::BehaviorRelay<State>& stateProperty() const { return state_.projectedValue(); }
    const std::vector<platform::CGPoint>& samples() const { return sampler_.samples(); }
    const Stamp& stamp() const { return sampler_.stamp(); }
    // The player of the last stroke's drawing sound, if one was made; kept after the
    // stroke (stopped) until a later stroke makes another.
    const std::shared_ptr<platform::AVAudioPlayer>& player() const { return player_; }

    // --- events
    // The recogniser that delivers the touches; attach it to the drawing view. Its action
    // is onPan().
    const std::shared_ptr<platform::UILongPressGestureRecognizer>& panRecognizer();
    // The action of panRecognizer(): began starts a stroke, changed samples it, any other
    // state ends it. Positions are taken in the recogniser's view.
    void onPan(platform::UIGestureRecognizer& recognizer);

private:
    StrokeGestureRecognizer();

    void startSound();
    void setLoudness(float volume);
    void stopSound();

    platform::ObservableProperty<State> state_ { Idle {} };
    std::shared_ptr<platform::UILongPressGestureRecognizer> panRecognizer_;
    StrokeSampler sampler_;
    std::shared_ptr<platform::AVAudioPlayer> player_;
};
