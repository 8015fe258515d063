/*
 * Creates labels from a set of parameters and fixes how firmly a view keeps its natural size;
 * makeLabel uses setRigidity for the rigid ones.
 */
#include "Sources/Common/Extensions/UILabel+Factory.hpp"

using namespace platform;

std::shared_ptr<UILabel> makeLabel(const LabelParameters& parameters)
{
    auto label = UILabel::create();
    label->setTextAlignment(parameters.alignment);
    label->setText(parameters.text);
    label->setFont(parameters.font);
    label->setTextColor(parameters.textColor);
    label->setNumberOfLines(parameters.numberOfLines);
    // Fitting may shrink the font to a tenth of its size, so 17 points can go down to 1.7.
    label->setMinimumScaleFactor(0.1);
    label->setAdjustsFontSizeToFitWidth(true);
    label->setBaselineAdjustment(parameters.baselineAdjustment);
    // This follows the plain setters because in UIKit a text, font or colour set later would
    // replace or restyle the attributed text.
    if (parameters.attributedText)
        label->setAttributedText(parameters.attributedText);
    if (parameters.isRigid)
        setRigidity(*label, UILayoutPriority::required());
    return label;
}

void setRigidity(UIView& view, UILayoutPriority priority)
{
    for (auto axis : { UILayoutConstraintAxis::horizontal, UILayoutConstraintAxis::vertical }) {
        // Compression resistance works against shrinking below the natural size and hugging
        // against growing beyond it, so both are needed to hold it.
        view.setContentCompressionResistancePriority(priority, axis);
        view.setContentHuggingPriority(priority, axis);
    }
}
