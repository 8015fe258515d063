#pragma once

#include "Sources/Common/View/HintsControl.hpp"
#include "Sources/Scenes/Game/GameNavigationBarState.hpp"
#include "UtilsCore/Sources/Interface/ExtendedButton.hpp"
#include "platform/ui/controls/UILabel.hpp"
#include "platform/ui/controls/UIStackView.hpp"
#include "platform/ui/core/UIView.hpp"

#include <memory>

// What the bar's buttons ask of the game screen.
class GameNavigationBarDelegate {
public:
    virtual ~GameNavigationBarDelegate() = default;
    virtual void didPressExit() = 0;
    virtual void didPressStore() = 0;
};

// The game screen's top bar: a row of the exit button, the level title and the hint
// counter below the safe area's top, and the riddle's question along the bar's bottom.
// It shows the state it is given; the exit button and the hint counter play the tap
// feedback and report to the delegate (nothing happens without one). 75 points high.
// Main thread.
class GameNavigationBar : public platform::UIView {
public:
    // --- creation
    static std::shared_ptr<GameNavigationBar> create(GameNavigationBarState state = {});

    // --- content
    const GameNavigationBarState& state() const { return state_; }
    // Stores the state and shows it.
    void setState(GameNavigationBarState state);
    // Shows the current state: the hint count, "Level N" and the question (none clears it).
    void update();

    // --- callbacks
    void setDelegate(std::weak_ptr<GameNavigationBarDelegate> delegate) { delegate_ = std::move(delegate); }
    std::shared_ptr<GameNavigationBarDelegate> delegate() const { return delegate_.lock(); }

    // --- parts
    const std::shared_ptr<platform::UILabel>& questionLabel() const { return questionLabel_; }
    const std::shared_ptr<platform::UILabel>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<HintsControl>& hintsControl() const { return hintsControl_; }
    const std::shared_ptr<ExtendedButton>& exitButton() const { return exitButton_; }

    // --- layout
    platform::CGSize intrinsicContentSize() const override { return { noIntrinsicMetric, 75 }; }

    // --- events (the controls' actions)
    void exit();
    void openStore();

protected:
    friend class platform::UIView;
    explicit GameNavigationBar(GameNavigationBarState state);

private:
    void setup();

    std::weak_ptr<GameNavigationBarDelegate> delegate_;
    GameNavigationBarState state_;
    std::shared_ptr<platform::UILabel> questionLabel_;
    std::shared_ptr<platform::UILabel> titleLabel_;
    std::shared_ptr<HintsControl> hintsControl_;
    std::shared_ptr<ExtendedButton> exitButton_;
};
