#pragma once

// Changing an image view's image with a fade. Main thread only.

#include "platform/graphics/UIImage.hpp"
#include "platform/ui/controls/UIImageView.hpp"

#include <optional>

// Sets the image; when the new image is present and `animated` is true, the change fades
// in over `duration` seconds (a fade transition on the view's layer, under no key). A nil
// image, or no animation, changes it at once.
void setImage(platform::UIImageView& imageView, std::optional<platform::UIImage> image, bool animated, double duration);
