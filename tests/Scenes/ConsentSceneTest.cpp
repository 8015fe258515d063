// The consent screen (its alert, the in-app browser round trips, the grant sequence), the
// two page addresses and the promoted-app rule, with the outside world recorded.

#include "Sources/Scenes/Consent/ConsentScene.hpp"

#include "Sources/Generated/LinkSettings.hpp"
#include "Sources/Scenes/Consent/Alert+Consent.hpp"
#include "Sources/Scenes/Consent/PromotedApp.hpp"
#include "Sources/Scenes/Consent/URL+Pages.hpp"
#include "platform/ui/controllers/UIAlertController.hpp"
#include "platform/ui/controls/UIButton.hpp"
#include "tests/Scenes/SceneServices.hpp"
#include "tests/support/HeadlessUI.hpp"
#include "tests/support/RecordingErrorTracker.hpp"
#include "tests/support/ScopedURLOpener.hpp"
#include "tests/support/Snapshots.hpp"

#include <gtest/gtest.h>

using namespace platform;

namespace {

struct FinishRecorder final : ConsentSceneDelegate {
    explicit FinishRecorder(const SceneServices& services)
        : services(services)
    {
    }
    void consentSceneDidFinish(ConsentScene&) override
    {
        const auto& asked = services.center->calls;
        calls.push_back("finish after " + (asked.empty() ? std::string("no call to the notification centre") : asked.back()));
    }
    const SceneServices& services;
    std::vector<std::string> calls;
};

class ConsentSceneTest : public ::testing::Test {
protected:
    ConsentSceneTest()
    {
        ui.window().setRootViewController(scene);
        ui.advance(1);
    }

    std::shared_ptr<UIAlertController> alert() const { return std::dynamic_pointer_cast<UIAlertController>(scene->presentedViewController()); }
    void choose(std::size_t action)
    {
        auto shown = alert();
        ASSERT_NE(shown, nullptr);
        const auto button = shown->actionButtons().at(action);
        const auto frame = button->convertRectTo(button->bounds(), nullptr);
        ui.screen().tap({ frame.midX(), frame.midY() });
        ui.advance(1);
    }

    SceneServices services;
    HeadlessUI ui;
    ScopedURLOpener opener;
    std::shared_ptr<FinishRecorder> delegate = std::make_shared<FinishRecorder>(services);
    std::shared_ptr<ConsentScene> scene = ConsentScene::create(delegate);
};

} // namespace

TEST_F(ConsentSceneTest, TheQuestionAppearsWithPrivacyTermsAndContinue)
{
    auto shown = alert();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->title(), "Your data, your choice");
    EXPECT_NE(shown->message()->find("Terms of Use and our Privacy Policy"), std::string::npos);
    std::vector<std::string> titles;
    for (const auto& action : shown->actions())
        titles.push_back(*action->title());
    EXPECT_EQ(titles, (std::vector<std::string> { "Privacy Policy", "Terms of Use", "Continue" }));
    EXPECT_EQ(shown->preferredAction(), shown->actions()[2]);

    // The doodles fill the screen; the pencil's square starts 62.5 points below the middle.
    EXPECT_EQ(scene->doodlesView()->frame(), scene->view()->bounds());
    EXPECT_EQ(scene->animationView()->frame(), CGRect::fromXYWH(35, 422 + 62.5, 320, 320));
    EXPECT_TRUE(scene->animationView()->isAnimationPlaying());
    EXPECT_TRUE(writeSnapshot(*ui.screen().snapshot(), "consent.png"));
}

TEST_F(ConsentSceneTest, EveryPageVisitEndsWithTheSameQuestionAgain)
{
    struct Visit {
        std::size_t action;
        const char* page;
    };
    for (const Visit visit : { Visit { 1, "https://riddles.example.org/tos/" }, Visit { 0, "https://riddles.example.org/pp/" },
             Visit { 1, "https://riddles.example.org/tos/" } }) {
        SCOPED_TRACE(visit.page);
        choose(visit.action);
        CGRect done;
        {
            auto browser = std::dynamic_pointer_cast<SFSafariViewController>(scene->presentedViewController());
            ASSERT_NE(browser, nullptr);
            EXPECT_EQ(browser->url().absoluteString(), visit.page);
            EXPECT_EQ(browser->preferredControlTintColor(), UIColor::black());
            done = browser->doneButton()->convertRectTo(browser->doneButton()->bounds(), nullptr);
        }
        // As in the game, only the presentation holds the browser when "Done" is tapped.
        ui.screen().tap({ done.midX(), done.midY() });
        ui.advance(1);
        ASSERT_NE(alert(), nullptr);
        EXPECT_EQ(alert()->actions().size(), 3u);
    }
    // Reading stores nothing and sends nothing.
    EXPECT_EQ(AppWorld::shared().consent.getStatus(), ConsentStatus::disagreed);
    EXPECT_TRUE(services.events().empty());
    EXPECT_TRUE(delegate->calls.empty());
}

TEST_F(ConsentSceneTest, ContinueStoresThenSendsThenAsksAndFinishesWhateverTheAnswer)
{
    for (const bool grant : { true, false }) {
        SCOPED_TRACE(grant ? "allowed" : "refused");
        services.center->grant = grant;
        services.center->calls.clear();
        delegate->calls.clear();
        AppWorld::shared().consent.setStatus(ConsentStatus::disagreed);
        scene->animationView()->setHidden(false);

        // What is stored and sent by the time the notification question is asked.
        std::vector<std::string> whenAsked;
        services.center->onRequestAuthorization = [&] {
            whenAsked.push_back(std::string(rawValue(AppWorld::shared().consent.getStatus())));
            whenAsked.push_back(std::to_string(services.count("Consent_Granted {}")));
            whenAsked.push_back(delegate->calls.empty() ? "not finished" : "finished");
        };
        const auto grantedBefore = services.count("Consent_Granted {}");
        if (grant)
            choose(2);
        else
            scene->handle(ConsentResult::agreed());
        ui.advance(1);

        EXPECT_EQ(whenAsked, (std::vector<std::string> { "agreed", std::to_string(grantedBefore + 1), "not finished" }));
        EXPECT_EQ(delegate->calls, (std::vector<std::string> { "finish after requestAuthorization" }));
        EXPECT_TRUE(scene->animationView()->isHidden());
        EXPECT_FALSE(scene->animationView()->isAnimationPlaying());
    }
}

TEST_F(ConsentSceneTest, WithoutItsDelegateTheAgreementIsStillStored)
{
    delegate.reset();
    scene->grantConsent();
    ui.advance(1);
    EXPECT_EQ(AppWorld::shared().consent.getStatus(), ConsentStatus::agreed);
}

TEST_F(ConsentSceneTest, APageWithoutAValidAddressOpensNothingAndTheQuestionComesBack)
{
    ScopedErrorTracker errors;
    EXPECT_EQ(pageURL("not a page"), std::nullopt);
    EXPECT_EQ(errors->domains(), (std::vector<std::string> { "[Assertion]: Invalid Page Url" }));

    // A build whose address is no URL hands the page's action no address: the chosen
    // action has closed the alert, nothing opens, and the question comes back at once
    // (the screen's only way on), instead of the program stopping.
    const auto first = alert();
    scene->dismiss(false);
    scene->handle(ConsentResult::redirect(std::nullopt));
    ui.advance(1);
    ASSERT_NE(alert(), nullptr);
    EXPECT_NE(alert(), first);
    EXPECT_TRUE(opener->opened().empty());
    choose(2);
    EXPECT_EQ(AppWorld::shared().consent.getStatus(), ConsentStatus::agreed);
}

TEST(LinkSettings, TheBuildsDefaultsAreReservedExampleAddresses)
{
    EXPECT_EQ(termsOfUseURL(), URL::string("https://riddles.example.org/tos/"));
    EXPECT_EQ(privacyPolicyURL(), URL::string("https://riddles.example.org/pp/"));
    EXPECT_EQ(LinkSettings::supportEmail, "support@riddles.example.org");
    EXPECT_EQ(PromotedApp::instagram().scheme, URL::string("instagram://user?username=tovrin_zelkza"));
    EXPECT_EQ(PromotedApp::instagram().installSource,
        PromotedApp::InstallSource::url(URL::string("https://social.example.org/tovrin_zelkza")));
    EXPECT_EQ(PromotedApp::instagram().storeId, "389801252");
}

namespace {

// An opener on a machine where the listed schemes open besides the web and mail.
class SchemeOpener final : public URLOpener {
public:
    explicit SchemeOpener(std::vector<std::string> installed)
        : installed_(std::move(installed))
    {
    }
    bool canOpen(const URL& url) const override
    {
        return URLOpener::canOpen(url) || std::find(installed_.begin(), installed_.end(), url.scheme()) != installed_.end();
    }
    bool open(const URL& url) override
    {
        if (!canOpen(url))
            return false;
        opened.push_back(url.absoluteString());
        return true;
    }
    std::vector<std::string> opened;

private:
    std::vector<std::string> installed_;
};

} // namespace

TEST(PromotedApp, OpensTheAppThenItsInstallSourceThenNothing)
{
    using Source = PromotedApp::InstallSource;
    const auto app = [](std::optional<URL> scheme, Source source) { return PromotedApp { "App", "42", std::move(scheme), source }; };
    const auto profile = URL::string("instagram://user?username=tovrin_zelkza");
    const auto web = URL::string("https://social.example.org/tovrin_zelkza");
    struct Case {
        const char* name;
        PromotedApp app;
        std::vector<std::string> installed;
        std::vector<std::string> opened;
    };
    const std::vector<Case> cases {
        { "the social app installed: its profile link", app(profile, Source::url(web)), { "instagram" }, { profile->absoluteString() } },
        { "no social app (the desktop): the web page", app(profile, Source::url(web)), {}, { web->absoluteString() } },
        { "no scheme: straight to the install source", app(std::nullopt, Source::url(web)), { "instagram" }, { web->absoluteString() } },
        { "a store entry: its page with the build's tokens", app(std::nullopt, Source::appstore()), {},
            { "https://store.example.org/app/id42?pt=riddles-provider&ct=riddles&mt=8" } },
        { "nowhere to go: nothing", app(profile, Source::url(std::nullopt)), {}, {} },
        { "an address that cannot open: nothing", app(std::nullopt, Source::url(URL::string("ftp://example.org/x"))), {}, {} },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        SchemeOpener opener(test.installed);
        openPromotedApp(test.app, opener);
        EXPECT_EQ(opener.opened, test.opened);
    }

    // Install sources: both store entries, or both addresses equal (absent counts).
    EXPECT_EQ(Source::appstore(), Source::appstore());
    EXPECT_EQ(Source::url(std::nullopt), Source::url(std::nullopt));
    EXPECT_NE(Source::url(web), Source::url(profile));
    EXPECT_NE(Source::url(std::nullopt), Source::appstore());
}

TEST(PromotedApp, AnInstallSourceThatDoesNotOpenSaysWhy)
{
    using Source = PromotedApp::InstallSource;
    const auto web = URL::string("https://social.example.org/tovrin_zelkza");
    struct Case {
        const char* name;
        Source source;
        std::optional<std::string> desktopSays;  // what the opener answers for a link it was given
        std::optional<std::string> heard;
    };
    const std::vector<Case> cases {
        { "it opens: nothing heard", Source::url(web), std::nullopt, std::nullopt },
        { "no browser: the desktop's reason", Source::url(web), "No web browser is set up on this computer.",
            "No web browser is set up on this computer." },
        { "nowhere to go", Source::url(std::nullopt), std::nullopt, URLOpener::unopenableReason() },
        { "an address no opener takes", Source::url(URL::string("ftp://example.org/x")), std::nullopt,
            URLOpener::unopenableReason() },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        RecordingURLOpener opener;
        opener.failWith(test.desktopSays);
        std::optional<std::string> heard;
        openPromotedApp(PromotedApp { "App", "42", URL::string("instagram://user?username=x"), test.source },
            [&](const std::string& reason) {
                EXPECT_FALSE(heard) << "told once";
                heard = reason;
            },
            opener);
        EXPECT_EQ(heard, test.heard);
    }
}
