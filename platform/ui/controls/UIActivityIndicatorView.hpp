#pragma once

// A spinner: a ring of spokes that turns one spoke at a time while animating. With
// `hidesWhenStopped` (the default) it is hidden whenever it is not animating, including
// before the first start. The spokes keep their own size, centred in the bounds. The turn
// runs on the layer's animation clock, so a window keeps redrawing while it spins.
// Main thread only.

#include "platform/ui/core/UIView.hpp"

namespace platform {

class UIActivityIndicatorView : public UIView {
public:
    enum class Style {
        medium, // 20 points, grey
        large, // 37 points, grey
        gray, // 20 points, grey (the older name)
    };

    // ---- creation ----
    static std::shared_ptr<UIActivityIndicatorView> create(Style style = Style::medium);

    // ---- appearance ----
    Style style() const { return style_; }
    const UIColor& color() const { return color_; }
    void setColor(const UIColor& color);

    // ---- animation ----
    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return animating_; }
    bool hidesWhenStopped() const { return hidesWhenStopped_; }
    void setHidesWhenStopped(bool hides);

    // ---- layout ----
    CGSize intrinsicContentSize() const override;
    CGSize sizeThatFits(CGSize) const override { return intrinsicContentSize(); }
    void layoutSubviews() override;

protected:
    friend class UIView;
    explicit UIActivityIndicatorView(Style style);

private:
    Style style_;
    UIColor color_;
    bool animating_ = false;
    bool hidesWhenStopped_ = true;
    std::shared_ptr<CALayer> spokes_;
};

} // namespace platform
