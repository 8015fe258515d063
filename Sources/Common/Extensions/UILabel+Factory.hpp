#pragma once

// The label factory of every screen. Main thread.

#include "platform/graphics/NSAttributedString.hpp"
#include "platform/graphics/UIColor.hpp"
#include "platform/graphics/UIFont.hpp"
#include "platform/ui/controls/UILabel.hpp"

#include <memory>
#include <optional>
#include <string>

// What makeLabel() is given; designated initialisers name the parts a caller changes.
struct LabelParameters {
    std::optional<std::string> text {};
    // Replaces the text when given.
    std::optional<platform::NSAttributedString> attributedText {};
    platform::UIColor textColor = platform::UIColor::black();
    platform::UIFont font = platform::UIFont::systemFont(17);
    platform::NSTextAlignment alignment = platform::NSTextAlignment::natural;
    platform::UIBaselineAdjustment baselineAdjustment = platform::UIBaselineAdjustment::alignBaselines;
    // Hugging and compression resistance 1000 on both axes.
    bool isRigid = false;
    // 0: any number.
    int numberOfLines = 1;
};

// A new label: alignment, text, font, colour, line count, a minimum scale factor of 0.1
// with the font size fitted to the width, the baseline adjustment, then the attributed
// text and the rigidity, in that order.
std::shared_ptr<platform::UILabel> makeLabel(const LabelParameters& parameters);

// Sets the view's content hugging and compression resistance on both axes to the
// priority (1000 for a rigid label).
void setRigidity(platform::UIView& view, platform::UILayoutPriority priority);
