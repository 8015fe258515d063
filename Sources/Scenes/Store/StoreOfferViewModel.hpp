#pragma once

#include "Sources/Scenes/Store/StoreOffer.hpp"
#include "platform/rx/ObservableProperty.hpp"

#include <memory>
#include <optional>
#include <string>

// What one row of the store shows of its offer: the price text and whether the offer is
// being fetched. A free offer costs "Free" (the catalogue's word, each word capitalised)
// and never loads. Owned by the store's screen; main thread.
class StoreOfferViewModel {
public:
    // --- creation
    static std::shared_ptr<StoreOfferViewModel> create(StoreOffer offer);
    explicit StoreOfferViewModel(StoreOffer offer);

    StoreOfferViewModel(const StoreOfferViewModel&) = delete;
    StoreOfferViewModel& operator=(const StoreOfferViewModel&) = delete;

    // --- content
    const StoreOffer& offer() const { return offer_; }
    // Deliver their current value to a new observer first.
    platform::ObservableProperty<std::optional<std::string>>& priceString() { return priceString_; }
    const platform::ObservableProperty<std::optional<std::string>>& priceString() const { return priceString_; }
    platform::ObservableProperty<bool>& isLoading() { return isLoading_; }
    const platform::ObservableProperty<bool>& isLoading() const { return isLoading_; }

private:
    StoreOffer offer_;
    platform::ObservableProperty<std::optional<std::string>> priceString_ { std::nullopt };
    platform::ObservableProperty<bool> isLoading_ { false };
};
