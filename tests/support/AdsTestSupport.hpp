/*
 * Gives ads tests doubles whose public fields act as both script and result: a test sets fields,
 * runs the code, then reads the call log or the load counter. Mediator calls of different kinds
 * land in one list, so their relative order can be checked in a single comparison. A test plants a
 * banner view in the mediator, which puts the requested placement on it and hands it over.
 * Delegates and the root controller are held weakly, so the test must keep them alive itself.
 */
#pragma once

// Fixtures of the ads tests: a configuration set field by field, a mediator that records
// every call and answers what the test scripts, and the run of a test's stdout.

#include "Ads/Sources/AdsConfig.hpp"
#include "Ads/Sources/AdsMediator.hpp"
#include "Ads/Sources/BannerView.hpp"
#include "platform/ui/app/UIApplication.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

// The getters read the fields at each call, so a change made midway through a test shows up at the
// next call on this object.
struct TestAdsConfig : AdsConfig {
    bool testing = false;
    bool logging = true;
    std::vector<AdType> types { AdType::interstitial, AdType::rewardedVideo, AdType::banner };
    // Same types as above in a different order, so an order-sensitive check can tell which list
    // the code followed.
    std::vector<AdType> autocache { AdType::interstitial, AdType::banner, AdType::rewardedVideo };
    double cooldownSeconds = 60;
    int maximum = 100;

    bool isTestingEnabled() const override { return testing; }
    bool isLoggingEnabled() const override { return logging; }
    std::vector<AdType> adTypes() const override { return types; }
    std::vector<AdType> autocacheTypes() const override { return autocache; }
    double cooldown() const override { return cooldownSeconds; }
    int maxInterstitials() const override { return maximum; }
};

// Answers as scripted and records each call as "<member> <placement>".
class ScriptedAdsMediator : public AdsMediator {
public:
    bool interstitialReady = false;
    bool interstitialCanShow = true;
    bool rewardedVideoReady = false;
    bool rewardedVideoCanShow = true;
    std::shared_ptr<BannerView> nextBannerView;
    // The delegate getters and bannerSize leave no entry here; the setters, queries and actions
    // do.
    std::vector<std::string> calls;

    std::shared_ptr<AdsMediatorInterstitialDelegate> interstitialDelegate() const override { return interstitialDelegate_.lock(); }
    void setInterstitialDelegate(std::weak_ptr<AdsMediatorInterstitialDelegate> delegate) override
    {
        calls.push_back("setInterstitialDelegate");
        interstitialDelegate_ = std::move(delegate);
    }
    std::shared_ptr<AdsMediatorRewardedVideoDelegate> rewardedVideoDelegate() const override { return rewardedVideoDelegate_.lock(); }
    void setRewardedVideoDelegate(std::weak_ptr<AdsMediatorRewardedVideoDelegate> delegate) override
    {
        calls.push_back("setRewardedVideoDelegate");
        rewardedVideoDelegate_ = std::move(delegate);
    }

    bool initialize(const AdsConfig&) override
    {
        calls.push_back("initialize");
        return true;
    }
    void updateConsent(bool granted) override { calls.push_back(std::string("updateConsent ") + (granted ? "true" : "false")); }
    platform::CGSize bannerSize() const override { return { 320, 50 }; }
    std::shared_ptr<BannerView> makeBannerView(const std::shared_ptr<platform::UIViewController>&, const std::optional<std::string>& placement) override
    {
        // A missing placement is logged as "makeBannerView (none)".
        calls.push_back("makeBannerView " + placement.value_or("(none)"));
        if (nextBannerView)
            nextBannerView->setPlacement(placement);
        // Hands over the planted view once and leaves the field null, so a second request gets
        // null unless the test plants another.
        return std::exchange(nextBannerView, nullptr);
    }

    // Queries are logged like actions, so an expected call list has to include them. The scripted
    // answer is the same for every placement.
    bool isInterstitialReady(const std::string& placement) override { return record("isInterstitialReady", placement, interstitialReady); }
    bool canShowInterstitial(const std::string& placement) override { return record("canShowInterstitial", placement, interstitialCanShow); }
    void showInterstitialAd(const std::shared_ptr<platform::UIViewController>&, const std::string& placement) override
    {
        record("showInterstitialAd", placement, true);
    }
    // Only logs: interstitialReady stays as it was, and the test sets it to simulate a finished
    // load.
    void cacheInterstitialAd(const std::string& placement) override { record("cacheInterstitialAd", placement, true); }

    bool isRewardedVideoReady(const std::string& placement) override { return record("isRewardedVideoReady", placement, rewardedVideoReady); }
    bool canShowRewardedVideo(const std::string& placement) override { return record("canShowRewardedVideo", placement, rewardedVideoCanShow); }
    void showRewardedVideoAd(const std::shared_ptr<platform::UIViewController>&, const std::string& placement) override
    {
        record("showRewardedVideoAd", placement, true);
    }
    void cacheRewardedVideoAd(const std::string& placement) override { record("cacheRewardedVideoAd", placement, true); }

    // The calls so far, forgotten.
    std::vector<std::string> takeCalls() { return std::exchange(calls, {}); }

private:
    // With "isRewardedVideoReady", "level" and false, this appends "isRewardedVideoReady level"
    // and returns false; the void members pass true and drop the result.
    bool record(const std::string& member, const std::string& placement, bool answer)
    {
        calls.push_back(member + " " + placement);
        return answer;
    }

    std::weak_ptr<AdsMediatorInterstitialDelegate> interstitialDelegate_;
    std::weak_ptr<AdsMediatorRewardedVideoDelegate> rewardedVideoDelegate_;
};

// A banner view that records its loads.
class CountingBannerView : public BannerView {
public:
    static std::shared_ptr<CountingBannerView> create() { return make<CountingBannerView>(platform::CGRect::zero()); }
    std::shared_ptr<BannerViewDelegate> delegate() const override { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<BannerViewDelegate> delegate) override { delegate_ = std::move(delegate); }
    std::shared_ptr<platform::UIViewController> rootViewController() const override { return root_.lock(); }
    void setRootViewController(const std::shared_ptr<platform::UIViewController>& controller) override { root_ = controller; }
    std::optional<std::string> placement() const override { return placement_; }
    void setPlacement(std::optional<std::string> placement) override { placement_ = std::move(placement); }
    bool isReady() const override { return false; }
    // Counts the request without changing isReady, which stays false, and without telling the
    // delegate.
    void loadAd() override { ++loads; }
    int loads = 0;

private:
    std::weak_ptr<BannerViewDelegate> delegate_;
    std::weak_ptr<platform::UIViewController> root_;
    std::optional<std::string> placement_;
};

// The lines a block printed on standard output.
template <class Block>
std::vector<std::string> printedLines(Block&& block)
{
    // Googletest allows one stdout capture at a time, so the block must not call printedLines
    // itself.
    testing::internal::CaptureStdout();
    block();
    std::istringstream text(testing::internal::GetCapturedStdout());
    std::vector<std::string> lines;
    // Blank lines are kept but the final line break adds none: a, an empty line and b give three
    // entries, and no output gives an empty vector.
    for (std::string line; std::getline(text, line);)
        lines.push_back(line);
    return lines;
}

// The application launched and active (rewarded videos are presented only then), and
// inactive again afterwards.
class ActiveApplication {
public:
    ActiveApplication()
    {
        auto& application = platform::UIApplication::shared();
        // The application object is shared by the process, so state left by an earlier test is
        // cleared before launching.
        application.resetForTesting();
        application.finishLaunching();
        application.becomeActive();
    }
    ~ActiveApplication() { platform::UIApplication::shared().resetForTesting(); }
    // A copy's destructor would reset the shared application while the original was still in
    // scope.
    ActiveApplication(const ActiveApplication&) = delete;
    ActiveApplication& operator=(const ActiveApplication&) = delete;
};
