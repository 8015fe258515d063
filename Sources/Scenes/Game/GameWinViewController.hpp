#pragma once

#include "Sources/Catalogue/Assets/ImageAsset.hpp"
#include "Sources/Common/Controller/ContainerViewController.hpp"
#include "Sources/Common/Controller/Popup/ContentPopup.hpp"
#include "Sources/Common/Controller/Popup/PopupTransitionable.hpp"
#include "Sources/Common/View/RewardOptionsView.hpp"
#include "platform/ui/animation/AnimationView.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The screen after a solved riddle: a paper card (its only child, a ContentPopup) with a
// slowly turning wreath of doodles, a random compliment, a short description and two
// options, "Next" and a video for one hint, under confetti that falls over the whole
// screen. "Next" dismisses the screen with the popup transition and then runs the
// completion, once; a video may be watched any number of times and leaves the screen
// open. Presented over the current context by the game scene, which sets the completion
// first; main thread.
class GameWinViewController : public ContainerViewController, public PopupTransitionable {
public:
    // --- creation
    // `random` picks the compliment each time the view loads.
    static std::shared_ptr<GameWinViewController> create(RandomWordSource random = systemRandomWord);

    // --- callbacks
    // Runs after the dismissal through "Next"; does nothing until the scene sets it.
    const std::function<void()>& completion() const { return completion_; }
    void setCompletion(std::function<void()> completion) { completion_ = std::move(completion); }

    // --- parts
    const std::shared_ptr<platform::AnimationView>& animationView() const { return animationView_; }
    const std::shared_ptr<RewardOptionsView>& optionsView() const { return optionsView_; }
    const std::shared_ptr<ContentPopup>& popup() const { return popup_; }
    // The card, which the popup transition scales (not the full-screen container).
    std::shared_ptr<platform::UIView> popupView() const override { return popup_->popupView(); }

    // The six compliments of the title, in their order.
    static std::vector<std::string> compliments();

protected:
    friend class platform::UIViewController;
    explicit GameWinViewController(RandomWordSource random);

    // The card's content, the options and the confetti.
    void viewDidLoad() override;
    // Starts the doodles turning, once every 10 seconds, replacing a turn already running.
    void viewDidAppear(bool animated) override;

private:
    std::function<void()> completion_ = [] { };
    std::shared_ptr<platform::AnimationView> animationView_;
    std::shared_ptr<RewardOptionsView> optionsView_;
    std::shared_ptr<ContentPopup> popup_;
    RandomWordSource random_;
    bool isLeaving_ = false;
};
