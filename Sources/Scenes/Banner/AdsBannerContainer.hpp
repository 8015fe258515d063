#pragma once

#include "platform/ui/core/UIView.hpp"

#include <memory>

// The strip that holds the banner view: as tall as a banner, as wide as its superview
// makes it, the banner centred on its bottom edge at the banner's own size. Main thread.
class AdsBannerContainer : public platform::UIView {
public:
    // --- creation
    static std::shared_ptr<AdsBannerContainer> create(platform::CGSize bannerSize);

    // --- banner
    const std::shared_ptr<platform::UIView>& banner() const { return banner_; }
    platform::CGSize bannerSize() const { return bannerSize_; }
    // Places the view (or none), taking out the one placed before; placing the same view
    // again does nothing.
    void setBanner(std::shared_ptr<platform::UIView> banner);

    // --- layout
    // No width of its own; the banner's height.
    platform::CGSize intrinsicContentSize() const override;
    void layoutSubviews() override;

protected:
    friend class platform::UIView;
    explicit AdsBannerContainer(platform::CGSize bannerSize);

private:
    std::shared_ptr<platform::UIView> banner_;
    platform::CGSize bannerSize_;
};
