#include "Sources/Common/View/HintsControl.hpp"

#include "Sources/Catalogue/Assets/BundledFont.hpp"
#include "Sources/Catalogue/Assets/ImageAsset.hpp"
#include "Sources/Common/Extensions/ConstraintMaker+Steps.hpp"

#include <string>

using namespace platform;

std::shared_ptr<HintsControl> HintsControl::create(int amount)
{
    auto control = make<HintsControl>(CGRect::zero(), amount);
    control->setup();
    return control;
}

HintsControl::HintsControl(int amount)
    : amount_(amount)
    , label_(UILabel::create())
    , backgroundView_(UIImageView::create(ImageAsset { "hints" }.image()))
{
    // The count is written in the handwriting font whatever the interface language: it
    // belongs to the picture.
    label_->setTextAlignment(NSTextAlignment::center);
    label_->setFont(BundledFont::schoolbellRegular().font(24));
    label_->setTextColor(UIColor::black());
    label_->setNumberOfLines(1);
    label_->setMinimumScaleFactor(0.1);
    label_->setAdjustsFontSizeToFitWidth(true);
    label_->setBaselineAdjustment(UIBaselineAdjustment::alignCenters);
    // A long count shrinks within its part of the picture instead of widening the control.
    label_->setContentCompressionResistancePriority(UILayoutPriority { 249 }, UILayoutConstraintAxis::horizontal);
}

void HintsControl::setup()
{
    backgroundView_->setContentMode(UIViewContentMode::scaleAspectFit);
    addSubview(backgroundView_);
    makeConstraints(*backgroundView_, [this](ConstraintMaker& make) { pinEdges(make, *this); });
    // The count sits over the picture's left part, which is left free for it.
    addSubview(label_);
    makeConstraints(*label_, [](ConstraintMaker& make) {
        make.centerY().equalToSuperview();
        make.width().equalToSuperview().multipliedBy(0.4);
        make.left().equalToSuperview().offset(10);
    });
}

void HintsControl::setAmount(int amount)
{
    amount_ = amount;
    label_->setText(std::to_string(amount));
}

void HintsControl::update(std::optional<int> amount)
{
    if (amount)
        setAmount(*amount);
}

Disposable HintsControl::observe(const Observable<int>& amounts)
{
    std::weak_ptr<HintsControl> weakSelf = std::static_pointer_cast<HintsControl>(sharedFromThis());
    return amounts.subscribe([weakSelf](const int& amount) {
        if (auto self = weakSelf.lock())
            self->setAmount(amount);
    });
}
