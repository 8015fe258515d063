#pragma once

#include "platform/ui/collections/UICollectionReusableView.hpp"

namespace platform {

// The view of one item of a collection view. Subclasses put their subviews into the
// content view, which always fills the cell. The collection view sets the selected and
// highlighted states; subclasses that show them override the setters (and call through).
// Touches on the cell pass on to the collection view (the cell's superview), which
// highlights and selects through them: a subclass that overrides the touch handlers
// keeps selection working by calling through. Main thread only.
class UICollectionViewCell : public UICollectionReusableView {
public:
    // ---- creation ----
    static std::shared_ptr<UICollectionViewCell> create(const CGRect& frame = CGRect::zero())
    {
        return make<UICollectionViewCell>(frame);
    }

    // ---- hierarchy ----
    // Made, and put below every other subview, on first use.
    const std::shared_ptr<UIView>& contentView();

    // ---- state ----
    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected) { selected_ = selected; }
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted) { highlighted_ = highlighted; }

    // ---- layout ----
    void layoutSubviews() override;

protected:
    UICollectionViewCell() = default;
    friend class UIView;

private:
    std::shared_ptr<UIView> contentView_;
    bool selected_ = false;
    bool highlighted_ = false;
};

} // namespace platform
