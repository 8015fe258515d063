#include "Sources/Common/View/AssetImageView.hpp"

using namespace platform;

std::shared_ptr<AssetImageView> AssetImageView::create(ImageAsset asset)
{
    const UIImage image = asset.image();
    auto view = make<AssetImageView>(CGRect { CGPoint {}, image.size() }, std::move(asset), image.size());
    view->setImage(image);
    return view;
}

AssetImageView::AssetImageView(ImageAsset asset, CGSize pictureSize)
    : asset_(std::move(asset))
    , pictureSize_(pictureSize)
{
}

void AssetImageView::didMoveToWindow()
{
    UIImageView::didMoveToWindow();
    if (!window())
        setImage(std::nullopt);
    else if (!image())
        setImage(asset_.image());
}
