/*
 * A layout pass makes the content view if nothing has asked for it yet, then fits it to the
 * bounds.
 */
#include "platform/ui/collections/UICollectionViewCell.hpp"

namespace platform {

const std::shared_ptr<UIView>& UICollectionViewCell::contentView()
{
    if (!contentView_) {
        contentView_ = UIView::create(bounds());
        insertSubview(contentView_, 0);
    }
    return contentView_;
}

void UICollectionViewCell::layoutSubviews()
{
    contentView()->setFrame(bounds());
}

} // namespace platform
