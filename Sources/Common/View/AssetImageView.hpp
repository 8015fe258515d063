#pragma once

#include "Sources/Catalogue/Assets/ImageAsset.hpp"
#include "platform/ui/controls/UIImageView.hpp"

#include <memory>

// An image view of one of the resources' pictures that holds the picture's pixels only
// while it is in a window: a level covered by the next one on the navigation stack lets
// them go, and they are decoded again (or shared with a screen showing the same picture)
// when the view is back. Its intrinsic size stays the picture's size throughout, so the
// layout does not move. Main thread; stops the program when the picture is missing.
class AssetImageView : public platform::UIImageView {
public:
    // As large as the picture, showing it.
    static std::shared_ptr<AssetImageView> create(ImageAsset asset);

    const ImageAsset& asset() const { return asset_; }
    platform::CGSize intrinsicContentSize() const override { return pictureSize_; }

protected:
    friend class platform::UIView;
    AssetImageView(ImageAsset asset, platform::CGSize pictureSize);
    void didMoveToWindow() override;

private:
    ImageAsset asset_;
    platform::CGSize pictureSize_;
};
