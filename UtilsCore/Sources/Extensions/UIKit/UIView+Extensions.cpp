#include "UtilsCore/Sources/Extensions/UIKit/UIView+Extensions.hpp"

using platform::NSLayoutConstraint;

void addSubviews(platform::UIView& view, const std::vector<std::shared_ptr<platform::UIView>>& subviews)
{
    for (const auto& subview : subviews)
        view.addSubview(subview);
}

void attach(platform::UIView& view, const Attachment& attachment)
{
    if (!attachment.to)
        return;
    auto protector = view.sharedFromThis();
    view.removeFromSuperview();
    attachment.to->addSubview(protector);
    view.setTranslatesAutoresizingMaskIntoConstraints(false);

    const auto& margins = attachment.margins;
    const auto& insets = attachment.insets;
    auto activate = [](const std::shared_ptr<NSLayoutConstraint>& constraint) { constraint->setActive(true); };
    if (attachment.top)
        activate(view.topAnchor().constraintEqualTo(*attachment.top, margins.top + insets.top));
    if (attachment.left)
        activate(view.leftAnchor().constraintEqualTo(*attachment.left, margins.left + insets.left));
    if (attachment.bottom)
        activate(view.bottomAnchor().constraintEqualTo(*attachment.bottom, -(margins.bottom + insets.bottom)));
    if (attachment.right)
        activate(view.rightAnchor().constraintEqualTo(*attachment.right, -(margins.right + insets.right)));
    if (attachment.width)
        activate(view.widthAnchor().constraintEqualTo(*attachment.width));
    if (attachment.height)
        activate(view.heightAnchor().constraintEqualTo(*attachment.height));
    if (attachment.widthConstant)
        activate(view.widthAnchor().constraintEqualToConstant(*attachment.widthConstant));
    if (attachment.heightConstant)
        activate(view.heightAnchor().constraintEqualToConstant(*attachment.heightConstant));
    if (attachment.centerX)
        activate(view.centerXAnchor().constraintEqualTo(*attachment.centerX));
    if (attachment.centerY)
        activate(view.centerYAnchor().constraintEqualTo(*attachment.centerY));
}

void fill(platform::UIView& view, platform::UIView& superview, const platform::UIEdgeInsets& insets)
{
    attach(view, {
        .to = &superview,
        .top = superview.topAnchor(),
        .bottom = superview.bottomAnchor(),
        .left = superview.leftAnchor(),
        .right = superview.rightAnchor(),
        .insets = insets,
    });
}
