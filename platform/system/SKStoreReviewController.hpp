#pragma once

namespace platform {

// The request for a store review. A desktop install has no store to rate the game in and
// shows no prompt: each request is only written to the outside-service journal (service
// "store-review", call "requestReview"), so a maintainer can see when the game asked.
// Like the platform's, a request promises nothing and reports nothing. Main thread.
class SKStoreReviewController {
public:
    SKStoreReviewController() = delete;

    static void requestReview();
};

} // namespace platform
