/*
 * Each review request only leaves an entry in the shared journal; nothing is returned.
 */
#include "platform/system/SKStoreReviewController.hpp"

#include "platform/system/OutsideServiceJournal.hpp"

namespace platform {

void SKStoreReviewController::requestReview() { OutsideServiceJournal::shared().record("store-review", "requestReview"); }

} // namespace platform
