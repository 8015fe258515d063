/*
 * Turns the number of a finished level into at most one request, a store review or an
 * interstitial. The rule reaches tweaks, settings and ads solely through the functions it is
 * handed, and live() binds those to the shared services.
 */
#include "Sources/Scenes/Map/LevelFinishedRule.hpp"

#include "Sources/Services/Ads/AdsService+Analytics.hpp"
#include "Sources/Services/AppWorld/AppWorld.hpp"
#include "Sources/Services/Tweaks/Tweaks.hpp"
#include "platform/system/SKStoreReviewController.hpp"

LevelFinishedServices LevelFinishedServices::live()
{
    return {
        .askToRate = [] { return Tweaks::askToRate(); },
        .adsStartIndex = [] { return AppWorld::shared().settings.remote[&RemoteSettings::adsStartIndex]; },
        .interstitialOnLevelFinish =
            [] { return AppWorld::shared().settings.remote[&RemoteSettings::interstitialOnLevelFinish]; },
        .requestReview = [] { platform::SKStoreReviewController::requestReview(); },
        .showInterstitial = showInterstitialOverTopScreen,
    };
}

InterstitialPlacement levelFinishedPlacement(bool isEnabled)
{
    return { .name = "level_finished", .allowedLoadingTime = 5.0, .isEnabled = isEnabled };
}

void runLevelFinishedRule(std::int64_t level, const LevelFinishedServices& services)
{
    switch (level) {
    case 5:
    case 25:
        if (services.askToRate())
            services.requestReview();
        return;
    case 8:
    case 20:
        return;
    default:
        // The start index is read only for levels that get this far. With an index of 10, level 9
        // returns here and level 10 goes on to the request, while level 25 has already returned
        // above.
        if (level < services.adsStartIndex())
            return;
        services.showInterstitial(levelFinishedPlacement(services.interstitialOnLevelFinish()));
    }
}
