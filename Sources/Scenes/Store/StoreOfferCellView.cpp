/*
 * Builds one store row from an offer and passes its button press on. The constructor makes the
 * views, with the button's picture, the amount text and the price font chosen by the offer;
 * setup() then wires the button and lays the views out, which needs a row that is already owned.
 * Price and loading state come later through setPrice() and setLoading(). A press ends in `action`
 * with the row's own copy of the offer.
 */
#include "Sources/Scenes/Store/StoreOfferCellView.hpp"

#include "Sources/Catalogue/Assets/BundledFont.hpp"
#include "Sources/Catalogue/Assets/ImageAsset.hpp"
#include "Sources/Common/Appearance/UIFont+AppFont.hpp"
#include "Sources/Common/Extensions/ConstraintMaker+Steps.hpp"
#include "Sources/Common/Extensions/UIButton+Factory.hpp"
#include "Sources/Common/Extensions/UIControl+Sound.hpp"
#include "Sources/Common/Extensions/UILabel+Factory.hpp"

using namespace platform;

namespace {

const char* buttonImageName(const StoreOffer& offer)
{
    // There is no default case, so a compiler that checks enum switches can point out a new kind;
    // the return below covers values outside the named ones.
    switch (offer.kind) {
    case StoreOffer::Kind::freeHints:
        return "play_icon";
    }
    return "play_icon";
}

UIFont priceFont(const StoreOffer& offer)
{
    switch (offer.kind) {
    case StoreOffer::Kind::freeHints:
        return UIFont::systemFont(15, UIFontWeight::medium());
    }
    return UIFont::systemFont(15, UIFontWeight::medium());
}

} // namespace

std::shared_ptr<StoreOfferCellView> StoreOfferCellView::create(StoreOffer offer)
{
    auto view = make<StoreOfferCellView>(CGRect::zero(), offer);
    view->setup();
    return view;
}

// Members are initialised in the order the header declares them, and offer_ comes after the views.
// The view initialisers must therefore read the parameter, as the member is not set yet.
StoreOfferCellView::StoreOfferCellView(StoreOffer offer)
    : button_(makeImageButton({ .image = ImageAsset { buttonImageName(offer) }.image(),
          .titleColor = UIColor::black(),
          .font = appFont(24) }))
    , valueLabel_(makeLabel({ .text = valueText(offer),
          .font = BundledFont::schoolbellRegular().font(18),
          .alignment = NSTextAlignment::left,
          .baselineAdjustment = UIBaselineAdjustment::alignCenters,
          .isRigid = true }))
    , priceLabel_(makeLabel({ .font = priceFont(offer),
          .alignment = NSTextAlignment::right,
          .baselineAdjustment = UIBaselineAdjustment::alignCenters,
          .isRigid = true }))
    , iconView_(UIImageView::create(ImageAsset { "hint_store_icon" }.image()))
    , loader_(UIActivityIndicatorView::create(UIActivityIndicatorView::Style::gray))
    , offer_(offer)
{
    playSoundOnTap(*button_, Sound::tapFeedback());
    // The button's constraints come in three calls: its size here, its place and its right edge in
    // setup().
    makeConstraints(*button_, [](ConstraintMaker& make) { constrainSize(make, { 66, 35 }); });
    button_->setBackgroundImage(ImageAsset { "small_green_button" }.image(), UIControl::State::normal);
}

void StoreOfferCellView::setLoading(bool loading)
{
    isLoading_ = loading;
    if (loading)
        loader_->startAnimating();
    else
        loader_->stopAnimating();
}

void StoreOfferCellView::setPrice(std::optional<std::string> price)
{
    price_ = std::move(price);
    // Set from the member, because the parameter has been moved from by now.
    priceLabel_->setText(price_);
}

std::string StoreOfferCellView::valueText(const StoreOffer& offer)
{
    switch (offer.kind) {
    case StoreOffer::Kind::freeHints:
        // The number is written as it is: 3 gives "x 3" and 0 gives "x 0".
        return "x " + std::to_string(offer.amount);
    }
    return {};
}

void StoreOfferCellView::buttonPressed()
{
    // The action may take the row off screen; keep it until the call returns.
    auto protector = sharedFromThis();
    // The reference passed on points into this row. The default `action` does nothing, so no check
    // is needed, but an empty function assigned to it would make this call throw.
    action(offer_);
}

void StoreOfferCellView::setup()
{
    button_->addTarget(std::static_pointer_cast<StoreOfferCellView>(sharedFromThis()), &StoreOfferCellView::buttonPressed,
        UIControl::Event::touchUpInside);

    // A row of icon, amount, price and button, 10 points apart, each centred on the row's
    // middle, the button at the right edge. Written as constraints: the button's fixed size
    // is a constraint, and a constrained view takes its place from constraints only.
    std::shared_ptr<UIView> previous;
    // The order of the list is the order on screen. The icon has no view before it and starts at
    // the row's left edge; each later view starts from the right edge of the one before.
    for (const auto& view : std::initializer_list<std::shared_ptr<UIView>> { iconView_, valueLabel_, priceLabel_, button_ }) {
        addSubview(view);
        makeConstraints(*view, [&](ConstraintMaker& make) {
            if (previous)
                make.left().equalTo(previous->rightAnchor()).offset(10);
            else
                make.left().equalToSuperview();
            make.centerY().equalToSuperview();
        });
        previous = view;
    }
    // Fixes the second end of the chain, so the widths must fill the row exactly: in a 260-point
    // row the button takes 66 and the three gaps 30, which leaves 164 for icon, amount and price.
    makeConstraints(*button_, [](ConstraintMaker& make) { make.right().equalToSuperview(); });
    // The icon keeps its picture's size; the amount takes whatever width is left.
    setRigidity(*iconView_, UILayoutPriority::required());
    setRigidity(*valueLabel_, UILayoutPriority::defaultLow());

    loader_->setHidesWhenStopped(true);
    // The spinner stays outside the chain. Its right edge falls where the price label ends, so it
    // turns over the end of the price and moves no other view.
    addSubview(loader_);
    makeConstraints(*loader_, [&](ConstraintMaker& make) {
        make.right().equalTo(button_->leftAnchor()).offset(-10);
        make.centerY().equalTo(button_->centerYAnchor());
    });
}
