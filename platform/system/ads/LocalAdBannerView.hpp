#pragma once

// The local ad client's banner: a strip of one of our house-ad pictures at the size it was
// made with. loadAd() loads after the banner script's delay and then refreshes the strip
// every `refreshInterval` seconds; each load ends in a load or a failure event to its
// receiver. Taps are recorded by the client; nothing is opened. Main thread.

#include "platform/system/ads/AdMediationClient.hpp"

#include <memory>

namespace platform {

class LocalAdClient;
class Timer;
class UIImageView;

class LocalAdBannerView : public AdMediationBannerView {
public:
    static constexpr double refreshInterval = 30;

    static std::shared_ptr<LocalAdBannerView> create(CGSize size, std::weak_ptr<LocalAdClient> client);
    ~LocalAdBannerView() override;

    bool isReady() const override { return ready_; }
    void loadAd() override;

    const std::shared_ptr<UIImageView>& pictureView() const { return pictureView_; }
    void layoutSubviews() override;

protected:
    friend class UIView;
    explicit LocalAdBannerView(std::weak_ptr<LocalAdClient> client);

private:
    void finishLoad();

    std::weak_ptr<LocalAdClient> client_;
    std::shared_ptr<UIImageView> pictureView_;
    std::shared_ptr<Timer> loadTimer_;
    bool ready_ = false;
    int loads_ = 0;
};

} // namespace platform
