#pragma once

#include "Sources/Scenes/Store/StoreOffer.hpp"
#include "platform/rx/Driver.hpp"

#include <memory>
#include <vector>

// The offers of the hint store: the one free offer of a hint per video. Made with the
// store's screen, which owns it; main thread.
class StoreViewModel {
public:
    static std::shared_ptr<StoreViewModel> create() { return std::make_shared<StoreViewModel>(); }

    // One list, delivered once on the main thread: a free hint.
    platform::Driver<std::vector<StoreOffer>> offers() const;
};
