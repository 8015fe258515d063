#pragma once

#include "UtilsCore/Sources/Interface/ExtendedButton.hpp"
#include "platform/ui/core/UIView.hpp"

#include <functional>
#include <memory>
#include <string>

// Two stacked buttons: the action (a green button titled with the given text) above the
// reward (a yellow button with a play sign and "+1 hint"). Each plays the tap feedback
// and calls its closure, onAction or onReward (no-ops until the owner sets them). Main
// thread.
class RewardOptionsView : public platform::UIView {
public:
    // --- creation
    // The title is shown capitalised (each word's first letter upper case).
    static std::shared_ptr<RewardOptionsView> create(const std::string& actionTitle);

    // --- callbacks
    std::function<void()> onReward = [] { };
    std::function<void()> onAction = [] { };

    // --- parts
    const std::shared_ptr<ExtendedButton>& actionButton() const { return actionButton_; }
    const std::shared_ptr<ExtendedButton>& rewardButton() const { return rewardButton_; }

    // --- events (the buttons' actions)
    void reward() { onReward(); }
    void act() { onAction(); }

protected:
    friend class platform::UIView;
    explicit RewardOptionsView(const std::string& actionTitle);

private:
    void setup();

    std::shared_ptr<ExtendedButton> actionButton_;
    std::shared_ptr<ExtendedButton> rewardButton_;
};
