#pragma once

// The client's banner view seen as a BannerView: the decorator owns the client's view as
// its only subview, keeps it as large as itself, and is its event receiver. Banner events
// are passed on at once, on the thread they arrive on. Main thread.

#include "Ads/Sources/BannerView.hpp"
#include "platform/system/ads/AdMediationClient.hpp"

class AppodealBannerViewDecorator : public BannerView, public platform::AdMediationBannerReceiver {
public:
    // ---- creation ----
    // Around the client's view: frame equal to its bounds, no delegate.
    static std::shared_ptr<AppodealBannerViewDecorator> create(std::shared_ptr<platform::AdMediationBannerView> bannerView);

    const std::shared_ptr<platform::AdMediationBannerView>& bannerView() const { return bannerView_; }

    // ---- BannerView ----
    std::shared_ptr<BannerViewDelegate> delegate() const override { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<BannerViewDelegate> delegate) override { delegate_ = std::move(delegate); }
    std::shared_ptr<platform::UIViewController> rootViewController() const override;
    void setRootViewController(const std::shared_ptr<platform::UIViewController>& controller) override;
    std::optional<std::string> placement() const override;
    void setPlacement(std::optional<std::string> placement) override;
    bool isReady() const override;
    void loadAd() override;

    // ---- layout ----
    void layoutSubviews() override;

    // ---- client events ----
    void bannerDidLoad(bool precached) override;
    void bannerDidFailToLoad(const platform::Error& error) override;

protected:
    friend class platform::UIView;
    explicit AppodealBannerViewDecorator(std::shared_ptr<platform::AdMediationBannerView> bannerView);

private:
    std::weak_ptr<BannerViewDelegate> delegate_;
    std::shared_ptr<platform::AdMediationBannerView> bannerView_;
};
