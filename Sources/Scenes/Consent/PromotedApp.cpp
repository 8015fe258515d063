/*
 * Opens another application by trying its own scheme first and its install address second. The
 * overload without a failure handler forwards an empty one, so a link that cannot open stays
 * silent there.
 */
#include "Sources/Scenes/Consent/PromotedApp.hpp"

#include "Sources/Generated/LinkSettings.hpp"
#include "Sources/Generated/Strings.hpp"
#include "UtilsCore/Sources/Extensions/Foundation/URL+Extensions.hpp"
#include "UtilsCore/Sources/Extensions/UIKit/UIApplication+Extensions.hpp"

const PromotedApp& PromotedApp::instagram()
{
    static const PromotedApp app {
        Strings::General::instagram(),
        "389801252",
        instagramAppProfile(std::string(LinkSettings::socialProfileHandle)),
        InstallSource::url(instagramWebProfile(std::string(LinkSettings::socialProfileHandle))),
    };
    return app;
}

void openPromotedApp(const PromotedApp& app, platform::URLOpener& application) { openPromotedApp(app, { }, application); }

void openPromotedApp(const PromotedApp& app, const platform::URLOpener::FailureHandler& failed, platform::URLOpener& application)
{
    // Once the scheme is accepted the choice is final: a failure in opening it goes to `failed`,
    // and the install address is not tried.
    if (app.scheme && application.canOpen(*app.scheme)) {
        openIfPossible(*app.scheme, failed, application);
        return;
    }
    // A url source without an address stays without one; it does not fall back to the store page
    // but ends in the failure branch below.
    const auto address = app.installSource.kind == PromotedApp::InstallSource::Kind::url
        ? app.installSource.address
        : appStorePage(app.storeId, std::string(LinkSettings::storeProviderToken), std::string(LinkSettings::storeCampaignToken));
    if (address)
        openIfPossible(*address, failed, application);
    else if (failed)
        failed(platform::URLOpener::unopenableReason());
}
