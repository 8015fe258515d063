#pragma once

// The package's button: its touch area reaches beyond its bounds by `tapAreaInsets`
// (negative insets enlarge it), it dims itself to `hightlightAlpha` while pressed, and it
// sets its layer's shadow colour again whenever the trait collection changes. It never
// shares a touch with another exclusive view. Made and used on the main thread; owned by
// whoever holds it, like every view.

#include "platform/ui/controls/UIButton.hpp"

class ExtendedButton : public platform::UIButton {
public:
    // ---- creation ----
    // A custom button.
    static std::shared_ptr<ExtendedButton> create(const platform::CGRect& frame = platform::CGRect::zero());
    static std::shared_ptr<ExtendedButton> create(ButtonType type);

    // ---- touch area ----
    // −15 on every side to begin with.
    virtual platform::UIEdgeInsets tapAreaInsets() const { return tapAreaInsets_; }
    virtual void setTapAreaInsets(const platform::UIEdgeInsets& insets) { tapAreaInsets_ = insets; }
    // True for a point (in this view's space) inside the bounds less the tap-area insets;
    // never when the insets leave no area.
    bool pointInside(platform::CGPoint point, const platform::UIEvent* event) const override;

    // ---- appearance ----
    // The alpha while highlighted, 0.75 to begin with; 1 turns the dimming off.
    virtual platform::CGFloat hightlightAlpha() const { return hightlightAlpha_; }
    virtual void setHightlightAlpha(platform::CGFloat alpha) { hightlightAlpha_ = alpha; }
    // Clear to begin with; each assignment also becomes the layer's shadow colour.
    virtual const platform::UIColor& shadowColor() const { return shadowColor_; }
    virtual void setShadowColor(const platform::UIColor& color);

    // ---- state ----
    bool isHighlighted() const override;
    // Stores the state, then sets the alpha to `hightlightAlpha` or 1 from the state read back.
    void setHighlighted(bool highlighted) override;

    // ---- callbacks ----
    void traitCollectionDidChange(const platform::UITraitCollection* previous) override;

protected:
    friend class platform::UIView;
    explicit ExtendedButton(ButtonType type);

private:
    static std::shared_ptr<ExtendedButton> makeExtended(const platform::CGRect& frame, ButtonType type);

    platform::UIEdgeInsets tapAreaInsets_ { -15, -15, -15, -15 };
    platform::CGFloat hightlightAlpha_ = 0.75;
    platform::UIColor shadowColor_ = platform::UIColor::clear();
};
