/*
 * Extends the icon row with an arrow and a pressed look; the constructor makes the arrow and
 * setup() places it.
 */
#include "Sources/Scenes/Settings/View/ExpandCollectionViewCell.hpp"

#include "Sources/Catalogue/Assets/ImageAsset.hpp"

using namespace platform;

std::shared_ptr<ExpandCollectionViewCell> ExpandCollectionViewCell::create(const CGRect& frame)
{
    return makeCell<ExpandCollectionViewCell>(frame);
}

ExpandCollectionViewCell::ExpandCollectionViewCell()
    : arrowView_(UIImageView::create(ImageAsset { "right_arrow_icon" }.image()))
{
    arrowView_->setTintColor(UIColor::black());
}

void ExpandCollectionViewCell::setup()
{
    // The base lays out icon and title first, so the arrow is added on top of them.
    IconCollectionViewCell::setup();
    addAccessory(arrowView_);
}

void ExpandCollectionViewCell::setHighlighted(bool highlighted)
{
    IconCollectionViewCell::setHighlighted(highlighted);
    // Dimming the content view fades icon, title and arrow together.
    contentView()->setAlpha(highlighted ? 0.75 : 1.0);
}
