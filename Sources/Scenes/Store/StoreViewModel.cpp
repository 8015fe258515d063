#include "Sources/Scenes/Store/StoreViewModel.hpp"

platform::Driver<std::vector<StoreOffer>> StoreViewModel::offers() const
{
    return platform::Driver<std::vector<StoreOffer>>::just({ StoreOffer::freeHints(1) });
}
