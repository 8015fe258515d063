#pragma once

#include "UtilsCore/Sources/Interface/ExtendedButton.hpp"
#include "platform/rx/DisposeBag.hpp"
#include "platform/ui/controls/UIStackView.hpp"
#include "platform/ui/core/UIView.hpp"

#include <memory>

// What the toolbar's buttons ask of the game screen.
class GameToolbarDelegate {
public:
    virtual ~GameToolbarDelegate() = default;
    virtual void didPressSkip() = 0;
    virtual void didPressErase() = 0;
    virtual void didPressHint() = 0;
};

// The row under the drawing: skip, hint and erase, the hint button in the middle. Each
// button plays the tap feedback and reports to the delegate (nothing happens without
// one). The hint button beats twice every two seconds to draw the eye; the beat starts
// afresh whenever the application becomes active again, and never runs twice over.
// 60 points high. Main thread.
class GameToolbar : public platform::UIView {
public:
    // --- creation
    static std::shared_ptr<GameToolbar> create(const platform::CGRect& frame = platform::CGRect::zero());

    // --- callbacks
    void setDelegate(std::weak_ptr<GameToolbarDelegate> delegate) { delegate_ = std::move(delegate); }
    std::shared_ptr<GameToolbarDelegate> delegate() const { return delegate_.lock(); }

    // --- parts
    const std::shared_ptr<ExtendedButton>& skipButton() const { return skipButton_; }
    const std::shared_ptr<ExtendedButton>& eraseButton() const { return eraseButton_; }
    const std::shared_ptr<ExtendedButton>& hintButton() const { return hintButton_; }
    const std::shared_ptr<platform::UIStackView>& stackView() const { return stackView_; }

    // --- layout
    platform::CGSize intrinsicContentSize() const override { return { noIntrinsicMetric, 60 }; }

    // --- events (the buttons' actions)
    void skip();
    void erase();
    void useHint();

protected:
    friend class platform::UIView;
    GameToolbar();

private:
    void setup();
    void pulseHint();

    std::weak_ptr<GameToolbarDelegate> delegate_;
    std::shared_ptr<ExtendedButton> skipButton_;
    std::shared_ptr<ExtendedButton> eraseButton_;
    std::shared_ptr<ExtendedButton> hintButton_;
    std::shared_ptr<platform::UIStackView> stackView_;
    platform::DisposeBag disposeBag_;
};
