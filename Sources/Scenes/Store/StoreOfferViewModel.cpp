/*
 * Settles by the offer's kind what its row shows: a free offer gets its price word at
 * construction, and the loading state keeps its initial false.
 */
#include "Sources/Scenes/Store/StoreOfferViewModel.hpp"

#include "Sources/Generated/Strings.hpp"
#include "UtilsCore/Sources/SoftAssertion.hpp"

std::shared_ptr<StoreOfferViewModel> StoreOfferViewModel::create(StoreOffer offer)
{
    return std::make_shared<StoreOfferViewModel>(offer);
}

StoreOfferViewModel::StoreOfferViewModel(StoreOffer offer)
    : offer_(offer)
{
    switch (offer_.kind) {
    case StoreOffer::Kind::freeHints:
        priceString_ = capitalizedTitle(Strings::General::freeAdjective());
        break;
    }
}
