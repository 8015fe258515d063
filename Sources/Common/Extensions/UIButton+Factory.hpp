#pragma once

// The button factories of every screen. Main thread.

#include "UtilsCore/Sources/Interface/ExtendedButton.hpp"
#include "platform/graphics/UIEdgeInsets.hpp"
#include "platform/graphics/UIFont.hpp"
#include "platform/graphics/UIImage.hpp"

#include <memory>
#include <optional>
#include <string>

// What makeImageButton() is given.
struct ImageButtonParameters {
    std::optional<platform::UIImage> image {};
    std::optional<std::string> title {};
    std::optional<platform::UIColor> titleColor {};
    platform::UIFont font = platform::UIFont::systemFont(17);
    // Negative insets enlarge the touch area.
    platform::UIEdgeInsets tapAreaInsets {};
};

// An ExtendedButton that does not dim while pressed, with the image (not a background
// image: callers set those) and the title for the normal state, the title colour as its
// tint, a one-line title in the font fitted to the width and centred on its baseline,
// and content insets of 10 on the left and right.
std::shared_ptr<ExtendedButton> makeImageButton(const ImageButtonParameters& parameters);

// An ExtendedButton showing the picture in its own colours (no tint) for the normal state,
// sized to fit it.
std::shared_ptr<ExtendedButton> makeIconButton(const platform::UIImage& image);

// The 139 × 41 buttons of the popups: an image button over the named background image
// that plays the tap feedback on each tap.
std::shared_ptr<ExtendedButton> makeOptionButton(const ImageButtonParameters& parameters, const std::string& backgroundImage);

// A button whose centred, word-wrapped title is `text` in the font and colour, with the
// first occurrence of `underlined` underlined (nothing when it does not occur); no tap
// area beyond its bounds.
std::shared_ptr<ExtendedButton> makeLinkButton(const std::string& text, const std::string& underlined,
    const platform::UIColor& color, const platform::UIFont& font, int numberOfLines);
