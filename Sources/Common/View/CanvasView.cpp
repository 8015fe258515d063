#include "Sources/Common/View/CanvasView.hpp"

#include "Sources/Common/Extensions/ConstraintMaker+Steps.hpp"
#include "Sources/Catalogue/Assets/ImageAsset.hpp"

using namespace platform;

std::shared_ptr<CanvasView> CanvasView::create()
{
    auto view = make<CanvasView>(CGRect::zero());
    view->setup();
    return view;
}

CanvasView::CanvasView()
    : contentView_(UIView::create())
    , imageView_(UIImageView::create(ImageAsset { "canvas" }.image()))
{
}

void CanvasView::setup()
{
    addSubview(imageView_);
    makeConstraints(*imageView_, [this](ConstraintMaker& make) { pinEdges(make, *this); });
    addSubview(contentView_);
    makeConstraints(*contentView_, [this](ConstraintMaker& make) { pinEdges(make, *this, contentInsets); });
}
