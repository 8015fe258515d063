#include "Sources/Common/View/BulletedListView.hpp"

#include "Sources/Common/Extensions/ConstraintMaker+Steps.hpp"
#include "Sources/Common/Extensions/UILabel+Factory.hpp"
#include "Sources/Catalogue/Assets/ImageAsset.hpp"
#include "platform/ui/controls/UIImageView.hpp"

using namespace platform;

std::shared_ptr<BulletedListView> BulletedListView::create(UIColor textColor, std::vector<Item> items)
{
    auto view = make<BulletedListView>(CGRect::zero(), textColor, std::move(items));
    view->reloadItems();
    return view;
}

std::shared_ptr<BulletedListView> BulletedListView::create(UIColor textColor, const std::vector<std::string>& texts)
{
    std::vector<Item> items;
    if (!texts.empty()) {
        const UIImage checkmark = ImageAsset { "checkmark" }.image();
        for (const auto& text : texts)
            items.push_back({ checkmark, text });
    }
    return create(textColor, std::move(items));
}

BulletedListView::BulletedListView(UIColor textColor, std::vector<Item> items)
    : textColor_(textColor)
    , items_(std::move(items))
{
}

void BulletedListView::reloadItems()
{
    stackView_->removeFromSuperview();
    std::vector<std::shared_ptr<UIView>> rows;
    for (const auto& item : items_)
        rows.push_back(makeItemView(item));
    stackView_ = UIStackView::create(std::move(rows));
    stackView_->setAxis(UILayoutConstraintAxis::vertical);
    stackView_->setAlignment(UIStackView::Alignment::center);
    stackView_->setSpacing(spacing_);
    stackView_->setContentCompressionResistancePriority(UILayoutPriority::required(), UILayoutConstraintAxis::vertical);
    stackView_->setContentHuggingPriority(UILayoutPriority::required(), UILayoutConstraintAxis::vertical);
    addSubview(stackView_);
    makeConstraints(*stackView_, [this](ConstraintMaker& make) { pinEdges(make, *this); });
}

std::shared_ptr<UIView> BulletedListView::makeItemView(const Item& item)
{
    auto label = makeLabel({ .text = item.text,
        .textColor = textColor_,
        .font = font_,
        .alignment = alignment_,
        .baselineAdjustment = UIBaselineAdjustment::alignCenters,
        .isRigid = true,
        .numberOfLines = 1 });
    auto bullet = UIImageView::create();
    if (item.bullet)
        bullet->setImage(item.bullet->withRenderingMode(UIImageRenderingMode::alwaysTemplate));
    bullet->setTintColor(textColor_);
    bullet->setContentMode(UIViewContentMode::center);
    auto row = UIStackView::create({ std::shared_ptr<UIView>(bullet), std::shared_ptr<UIView>(label) });
    row->setSpacing(item.bullet ? 10 : 0);
    return row;
}
