#include "Sources/App/AppDelegate.hpp"

#include "Sources/App/AppScene.hpp"
#include "Sources/Services/AppWorld/AppWorld.hpp"
#include "Sources/Services/ThirdParty/ThirdParty.hpp"
#include "Sources/Services/Tweaks/Tweaks.hpp"
#include "Sources/Services/Tweaks/TweaksWindow.hpp"
#include "UtilsCore/Sources/Environment.hpp"
#include "platform/system/SocialNetworkClient.hpp"
#include "platform/ui/app/UIApplication.hpp"
#include "platform/ui/app/UIScreen.hpp"
#include "platform/ui/core/UIWindow.hpp"

bool AppDelegate::applicationDidFinishLaunching(platform::UIApplication&, const platform::UIApplicationLaunchOptions& options)
{
    if (Environment::isRunningTests())
        return false;
    AppWorld::shared().start();
    window_ = TweaksWindow::create(platform::UIScreen::main().bounds(), Tweaks::store());
    window_->makeKeyAndVisible();
    // The window is visible, so the scene's view loads now and picks the first screen.
    window_->setRootViewController(AppScene::create(BaseViewController::create()));
    (void)platform::SocialNetworkClient::shared()->applicationDidFinishLaunching(options);
    return true;
}

void AppDelegate::applicationDidBecomeActive(platform::UIApplication& application)
{
    application.setApplicationIconBadgeNumber(0);
    // Without a container (under a test host) no outside service can be enabled; asking
    // would build one.
    if (!AppWorld::isBuilt())
        return;
    auto& thirdParty = *AppWorld::shared().thirdParty;
    if (thirdParty.isEnabled())
        thirdParty.startFirstAttribution();
}
