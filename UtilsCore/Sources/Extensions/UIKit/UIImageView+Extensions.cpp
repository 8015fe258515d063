#include "UtilsCore/Sources/Extensions/UIKit/UIImageView+Extensions.hpp"

#include "platform/runloop/RunLoop.hpp"
#include "platform/ui/animation/CATransition.hpp"

void setImage(platform::UIImageView& imageView, std::optional<platform::UIImage> image, bool animated, double duration)
{
    if (image.has_value() && animated) {
        // Our transition takes the old look when it is added, so it goes on before the change.
        auto transition = platform::CATransition::create();
        transition->duration = duration;
        imageView.layer().addAnimation(transition, "", platform::RunLoop::main().now());
    }
    imageView.setImage(std::move(image));
}
