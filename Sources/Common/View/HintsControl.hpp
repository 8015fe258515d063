#pragma once

#include "platform/rx/Observable.hpp"
#include "platform/ui/controls/UIControl.hpp"
#include "platform/ui/controls/UIImageView.hpp"
#include "platform/ui/controls/UILabel.hpp"

#include <memory>
#include <optional>

// The tappable hint counter: the "hints" picture with the player's number of hints
// written over its left part in the handwriting font. It keeps no rule of its own: its
// owner sets the count (or binds a stream of counts to it) and adds the targets for its
// control events. Always 70 × 40 points. Main thread; stops the program when the picture
// or the font is missing.
class HintsControl : public platform::UIControl {
public:
    // --- creation
    // The count is stored but not written: the label stays empty until the first
    // setAmount(), so an owner that creates it with a placeholder shows no wrong number.
    static std::shared_ptr<HintsControl> create(int amount);

    // --- content
    int amount() const { return amount_; }
    // Stores the count and shows it as decimal text (with a minus sign when negative).
    void setAmount(int amount);
    // A present count is set as by setAmount(); an absent one changes nothing.
    void update(std::optional<int> amount);
    // Follows the stream: each value becomes the amount. Errors and the end of the stream
    // change nothing. Lasts until the returned subscription is dropped or the control goes.
    [[nodiscard]] platform::Disposable observe(const platform::Observable<int>& amounts);

    // --- parts
    const std::shared_ptr<platform::UILabel>& label() const { return label_; }
    const std::shared_ptr<platform::UIImageView>& backgroundView() const { return backgroundView_; }

    // --- layout
    platform::CGSize intrinsicContentSize() const override { return { 70, 40 }; }

protected:
    friend class platform::UIView;
    explicit HintsControl(int amount);

private:
    void setup();

    int amount_ = 0;
    std::shared_ptr<platform::UILabel> label_;
    std::shared_ptr<platform::UIImageView> backgroundView_;
};
