#pragma once

#include "Sources/Scenes/Store/StoreOffer.hpp"

class StoreViewController;

// What the store's screen reports; the store scene decides what follows. Main thread.
class StoreViewControllerDelegate {
public:
    virtual ~StoreViewControllerDelegate() = default;

    // The player chose the offer (its row's button).
    virtual void storeViewControllerDidSelect(StoreViewController& controller, const StoreOffer& offer) = 0;
    // The player pressed the bar's close button.
    virtual void storeViewControllerDidClose(StoreViewController& controller) = 0;
};
