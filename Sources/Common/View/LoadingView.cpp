#include "Sources/Common/View/LoadingView.hpp"

#include "Sources/Common/Extensions/ConstraintMaker+Steps.hpp"
#include "Sources/Common/View/AnimationAsset.hpp"

using namespace platform;

std::shared_ptr<LoadingView> LoadingView::create(const CGRect& frame)
{
    auto view = make<LoadingView>(frame);
    view->setup();
    return view;
}

LoadingView::LoadingView()
    : loadingView_(makeAnimationView(AnimationAsset::clockLoading, AnimationView::LoopMode::loop))
{
}

void LoadingView::setup()
{
    loadingView_->setContentMode(UIViewContentMode::scaleAspectFit);
    setBackgroundColor(UIColor::black().withAlphaComponent(0.5));
    loadingView_->play();
    addSubview(loadingView_);
    makeConstraints(*loadingView_, [](ConstraintMaker& make) {
        constrainSize(make, { 55, 55 });
        make.center().equalToSuperview();
    });
}
