#pragma once

// A view that lines up its arranged subviews along an axis and sets their frames in
// layoutSubviews (not through constraints). Along the axis the first view starts at the
// leading edge and, with two or more visible views, the last ends at the trailing edge;
// the distribution decides the sizes and gaps in between. Across the axis the alignment
// decides. Sizes come from each view's intrinsic size; a side without one keeps the
// view's current frame size. Hidden arranged views take no room and no gap.
//
// `fill` gives the free room to the view that hugs its content least (the first of
// equals) and takes missing room from the view that resists compression least. The
// stack's own intrinsic size is its arranged views' sizes and gaps. Main thread only.

#include "platform/ui/core/UIView.hpp"

#include <optional>
#include <utility>
#include <vector>

namespace platform {

class UIStackView : public UIView {
public:
    enum class Distribution { fill, fillEqually, fillProportionally, equalSpacing, equalCentering };
    enum class Alignment { fill, leading, top = leading, center, trailing, bottom = trailing };

    // ---- creation ----
    static std::shared_ptr<UIStackView> create(std::vector<std::shared_ptr<UIView>> arrangedSubviews = {});

    // ---- arranged subviews ----
    const std::vector<std::shared_ptr<UIView>>& arrangedSubviews() const { return arranged_; }
    // Arranges the view last (and makes it a subview when it is not one).
    void addArrangedSubview(std::shared_ptr<UIView> view);
    void insertArrangedSubview(std::shared_ptr<UIView> view, std::size_t index);
    // Stops arranging the view; it stays a subview. A view removed from its superview
    // leaves the arranged list as well.
    void removeArrangedSubview(const UIView* view);

    // ---- arrangement ----
    UILayoutConstraintAxis axis() const { return axis_; }
    void setAxis(UILayoutConstraintAxis axis);
    Distribution distribution() const { return distribution_; }
    void setDistribution(Distribution distribution);
    Alignment alignment() const { return alignment_; }
    void setAlignment(Alignment alignment);
    // The gap between neighbours (the least gap for the spacing distributions).
    CGFloat spacing() const { return spacing_; }
    void setSpacing(CGFloat spacing);
    // The gap after one arranged view instead of `spacing`; useDefaultSpacing removes it.
    static constexpr CGFloat useDefaultSpacing = 3.4028234663852886e38;
    CGFloat customSpacing(const UIView* after) const;
    void setCustomSpacing(CGFloat spacing, const UIView* after);

    // ---- layout ----
    CGSize intrinsicContentSize() const override;
    CGSize sizeThatFits(CGSize) const override { return intrinsicContentSize(); }
    void layoutSubviews() override;

protected:
    friend class UIView;
    UIStackView() = default;
    void willRemoveSubview(UIView* subview) override;
    void subviewVisibilityDidChange(UIView& subview) override;

private:
    std::vector<UIView*> visibleArranged() const;
    // The gap after each visible view but the last.
    std::vector<CGFloat> gaps(const std::vector<UIView*>& visible) const;
    // The frames of the visible arranged views, in their order.
    std::vector<CGRect> arrangedFrames(const std::vector<UIView*>& visible) const;
    // The arranged views' sizes and gaps, as they are now.
    CGSize measuredSize() const;
    void arrangementChanged();
    template <class T>
    void change(T& field, T value);

    std::vector<std::shared_ptr<UIView>> arranged_;
    std::vector<std::pair<const UIView*, CGFloat>> customSpacings_;
    UILayoutConstraintAxis axis_ = UILayoutConstraintAxis::horizontal;
    Distribution distribution_ = Distribution::fill;
    Alignment alignment_ = Alignment::fill;
    CGFloat spacing_ = 0;
    // The intrinsic size last handed to whoever sizes the stack (the constraints, a stack
    // around it); none while nobody has asked.
    mutable std::optional<CGSize> reportedIntrinsicSize_;
};

} // namespace platform
