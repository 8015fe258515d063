/*
 * Lays out a row with an icon column and a title and leaves room at the right for an accessory,
 * which derived rows add from their own setup(). Icon and title are kept as values, and each
 * setter stores its value and then pushes both to the views through showContent().
 */
#include "Sources/Scenes/Settings/View/IconCollectionViewCell.hpp"

#include "Sources/Common/Extensions/UILabel+Factory.hpp"
#include "UtilsCore/Sources/Extensions/UIKit/UIFont+Extensions.hpp"
#include "platform/ui/constraints/ConstraintMaker.hpp"

using namespace platform;

std::shared_ptr<IconCollectionViewCell> IconCollectionViewCell::create(const CGRect& frame)
{
    return makeCell<IconCollectionViewCell>(frame);
}

IconCollectionViewCell::IconCollectionViewCell()
    : titleLabel_(makeLabel({ .font = semibold(18),
          .alignment = NSTextAlignment::left,
          .baselineAdjustment = UIBaselineAdjustment::alignCenters,
          .isRigid = true,
          .numberOfLines = 1 }))
{
    // The row's constraints give the title its full column, left to right and top to
    // bottom; a rigid label would hold it to its text's size instead, which our solver
    // honours over the row's edges. Just below required, the text size gives way.
    setRigidity(*titleLabel_, UILayoutPriority { 999 });
}

void IconCollectionViewCell::setIcon(std::optional<UIImage> icon)
{
    icon_ = std::move(icon);
    showContent();
}

void IconCollectionViewCell::setTitle(std::optional<std::string> title)
{
    title_ = std::move(title);
    showContent();
}

void IconCollectionViewCell::prepareForReuse()
{
    // A recycled row would otherwise show the icon and title of its previous use until new ones
    // are set. Going through the setters empties the views as well as the stored values.
    ReactiveCollectionViewCell::prepareForReuse();
    setIcon(std::nullopt);
    setTitle(std::nullopt);
}

void IconCollectionViewCell::setup()
{
    auto& content = *contentView();
    content.setBackgroundColor(UIColor::clear());
    // Centring keeps the image at its own size within the 60-point column; it is not stretched to
    // the row's height.
    iconView_->setContentMode(UIViewContentMode::center);
    content.addSubview(iconView_);
    makeConstraints(*iconView_, [&](ConstraintMaker& make) {
        make.left().equalTo(content.leftAnchor());
        make.width().equalTo(60);
        make.height().equalTo(content);
        make.centerY().equalTo(content);
    });
    content.addSubview(titleLabel_);
    makeConstraints(*titleLabel_, [&](ConstraintMaker& make) {
        // The title starts where the icon column ends and stops 80 points before the right edge,
        // which keeps it clear of the accessory. In a row 320 points wide it gets 320 - 60 - 80 =
        // 180 points.
        make.left().equalTo(content.leftAnchor()).offset(60);
        make.top().equalTo(content.topAnchor());
        make.right().equalTo(content.rightAnchor()).offset(-80);
        make.height().equalTo(content);
    });
}

void IconCollectionViewCell::addAccessory(const std::shared_ptr<UIView>& view)
{
    auto& content = *contentView();
    content.addSubview(view);
    // Only the vertical centre and the right edge are fixed here, so the size has to come from the
    // view itself, as an image view takes it from its image. In a row 320 points wide the
    // accessory ends at 305.
    makeConstraints(*view, [&](ConstraintMaker& make) {
        make.centerY().equalTo(content);
        make.right().equalTo(content.rightAnchor()).offset(-15);
    });
}

// Absent values are passed on as they are, which is how prepareForReuse() blanks the row.
void IconCollectionViewCell::showContent()
{
    iconView_->setImage(icon_);
    titleLabel_->setText(title_);
}
