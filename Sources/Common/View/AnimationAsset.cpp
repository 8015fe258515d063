#include "Sources/Common/View/AnimationAsset.hpp"

using namespace platform;

const std::string& fileName(AnimationAsset asset)
{
    static const std::array<std::string, 6> names { "clock_loading_animation.json", "confetti_animation.json",
        "consent_pencil_animation.json", "fireworks_animation.json", "star_animation.json", "three_animation.json" };
    return names[static_cast<std::size_t>(asset)];
}

std::shared_ptr<AnimationView> makeAnimationView(AnimationAsset asset, AnimationView::LoopMode loopMode, const Bundle& bundle)
{
    const auto path = bundle.path(fileName(asset), "", animationsFolder);
    if (!path)
        return AnimationView::create();
    auto view = AnimationView::create(*path);
    view->setLoopMode(loopMode);
    view->setContentMode(UIViewContentMode::scaleAspectFit);
    return view;
}
