#include "UtilsCore/Sources/Extensions/UIKit/UIViewController+Extensions.hpp"

#include "platform/runloop/DispatchQueue.hpp"
#include "platform/ui/constraints/NSLayoutConstraint.hpp"

using platform::UIView;
using platform::UIViewController;

std::shared_ptr<UIViewController> topPresentedViewController(UIViewController& controller)
{
    auto top = controller.sharedFromThis();
    while (auto presented = top->presentedViewController())
        top = presented;
    return top;
}

void embed(UIViewController& parent, const std::shared_ptr<UIViewController>& child, UIView& container,
    const EmbedLayout& layout)
{
    child->willMoveToParent(&parent);
    container.addSubview(child->view());
    if (layout)
        layout(parent, *child);
    parent.addChild(child);
    child->didMoveToParent(&parent);
}

void embed(UIViewController& parent, const std::shared_ptr<UIViewController>& child, const EmbedLayout& layout)
{
    embed(parent, child, *parent.view(), layout);
}

void embed(UIViewController& parent, const std::shared_ptr<UIViewController>& child)
{
    embed(parent, child, [](UIViewController& parent, UIViewController& child) { pinView(child, *parent.view()); });
}

void embed(UIViewController& parent, const std::shared_ptr<UIViewController>& child, UIView& container)
{
    embed(parent, child, container, [&container](UIViewController&, UIViewController& child) { pinView(child, container); });
}

void pinView(UIViewController& child, UIView& container)
{
    auto view = child.view();
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    platform::NSLayoutConstraint::activate({
        view->topAnchor().constraintEqualTo(container.topAnchor()),
        view->bottomAnchor().constraintEqualTo(container.bottomAnchor()),
        view->leftAnchor().constraintEqualTo(container.leftAnchor()),
        view->rightAnchor().constraintEqualTo(container.rightAnchor()),
    });
}

void removeFromParentController(UIViewController& child)
{
    auto protector = child.sharedFromThis();
    child.willMoveToParent(nullptr);
    child.removeFromParent();
    child.view()->removeFromSuperview();
    child.didMoveToParent(nullptr);
}

void embed(UIViewController& parent, const std::shared_ptr<UIViewController>& child, UIView& container,
    ViewControllerLayoutAnimator& animator, bool animated, std::function<void()> completion)
{
    child->willMoveToParent(&parent);
    container.addSubview(child->view());
    parent.addChild(child);
    child->didMoveToParent(&parent);
    animator.animate({ parent.sharedFromThis(), child, container.sharedFromThis(), animated, true },
        [completion = std::move(completion)] {
            platform::DispatchQueue::main().async([completion] {
                if (completion)
                    completion();
            });
        });
}

void embed(UIViewController& parent, const std::shared_ptr<UIViewController>& child, ViewControllerLayoutAnimator& animator,
    bool animated, std::function<void()> completion)
{
    embed(parent, child, *parent.view(), animator, animated, std::move(completion));
}

void removeFromParentController(UIViewController& child, ViewControllerLayoutAnimator& animator, bool animated,
    std::function<void()> completion)
{
    auto parent = child.parent();
    if (!parent) {
        if (completion)
            completion();
        return;
    }
    auto view = child.view();
    auto container = view->superview() ? view->superview()->sharedFromThis() : parent->view();
    auto protector = child.sharedFromThis();
    animator.animate({ parent, protector, container, animated, false },
        [protector, completion = std::move(completion)] {
            platform::DispatchQueue::main().async([protector, completion] {
                removeFromParentController(*protector);
                if (completion)
                    completion();
            });
        });
}

void withTransitioningDelegate(UIViewController& controller,
    const std::shared_ptr<platform::UIViewControllerTransitioningDelegate>& delegate, const std::function<void()>& body)
{
    auto previous = controller.transitioningDelegate();
    controller.setTransitioningDelegate(delegate);
    if (body)
        body();
    controller.setTransitioningDelegate(previous);
}
