#pragma once

#include "Sources/Scenes/Store/StoreOffer.hpp"
#include "UtilsCore/Sources/Interface/ExtendedButton.hpp"
#include "platform/rx/DisposeBag.hpp"
#include "platform/ui/controls/UIActivityIndicatorView.hpp"
#include "platform/ui/controls/UIImageView.hpp"
#include "platform/ui/controls/UILabel.hpp"
#include "platform/ui/core/UIView.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>

// One row of the hint store: the hint icon, the amount ("x 1"), the price and a small green
// play button that takes the offer, left to right; a spinner left of the button turns
// while the offer loads. The button plays the tap feedback and runs `action` with the
// row's offer. Owned by the store's offer stack; main thread. Stops the program when a
// picture or the handwriting font is missing.
class StoreOfferCellView : public platform::UIView {
public:
    // --- creation
    static std::shared_ptr<StoreOfferCellView> create(StoreOffer offer);

    // --- content
    const StoreOffer& offer() const { return offer_; }
    bool isLoading() const { return isLoading_; }
    // True starts the spinner, false stops (and hides) it.
    void setLoading(bool loading);
    const std::optional<std::string>& price() const { return price_; }
    // Shown by the price label.
    void setPrice(std::optional<std::string> price);
    // The amount text of an offer: "x 1" for one free hint.
    static std::string valueText(const StoreOffer& offer);

    // --- callbacks
    // Runs with the row's offer when the button is pressed; does nothing until set.
    std::function<void(const StoreOffer&)> action = [](const StoreOffer&) { };
    // The row's subscriptions (its model's price and loading state); they end with it.
    platform::DisposeBag& disposeBag() { return disposeBag_; }

    // --- parts
    const std::shared_ptr<ExtendedButton>& button() const { return button_; }
    const std::shared_ptr<platform::UILabel>& valueLabel() const { return valueLabel_; }
    const std::shared_ptr<platform::UILabel>& priceLabel() const { return priceLabel_; }
    const std::shared_ptr<platform::UIImageView>& iconView() const { return iconView_; }
    const std::shared_ptr<platform::UIActivityIndicatorView>& loader() const { return loader_; }

    // --- events (the button's action)
    void buttonPressed();

protected:
    friend class platform::UIView;
    explicit StoreOfferCellView(StoreOffer offer);

private:
    void setup();

    bool isLoading_ = false;
    std::optional<std::string> price_;
    std::shared_ptr<ExtendedButton> button_;
    std::shared_ptr<platform::UILabel> valueLabel_;
    std::shared_ptr<platform::UILabel> priceLabel_;
    std::shared_ptr<platform::UIImageView> iconView_;
    std::shared_ptr<platform::UIActivityIndicatorView> loader_;
    StoreOffer offer_;
    platform::DisposeBag disposeBag_;
};
