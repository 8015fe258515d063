/*
 * Builds a modal screen around one content controller, as a centred card or full screen. The
 * constructor picks the presentation from the size, because that must be settled before
 * presenting; viewDidLoad() picks the matching view tree and embeds the controller into
 * contentView_ in both cases.
 */
#include "Sources/Common/Controller/Popup/Popup.hpp"

#include "Sources/Common/Controller/Popup/PopupTransitioningDelegate.hpp"
#include "Sources/Common/Extensions/ConstraintMaker+Steps.hpp"
#include "UtilsCore/Sources/Extensions/UIKit/UIViewController+Extensions.hpp"

using namespace platform;

std::shared_ptr<Popup> Popup::create(std::shared_ptr<UIViewController> contentViewController, ContentSize contentSize)
{
    return make<Popup>(std::move(contentViewController), contentSize);
}

Popup::Popup(std::shared_ptr<UIViewController> contentViewController, ContentSize contentSize)
    : canvasView_(CanvasView::create())
    , contentSize_(contentSize)
    , contentView_(UIView::create())
    , contentViewController_(std::move(contentViewController))
{
    // Fullscreen keeps the platform's presentation style and gets no popup transition.
    if (contentSize_.isFullscreen())
        return;
    setModalPresentationStyle(UIModalPresentationStyle::overCurrentContext);
    setStrongTransitioningDelegate(std::make_shared<PopupTransitioningDelegate>(0.175, 0.8, 1.0));
}

void Popup::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    auto view = this->view();
    if (const auto& size = contentSize_.canvasSize()) {
        // Has to follow the base class's viewDidLoad(), which applies the stored background, white
        // by default. A later updateBackground() would replace the dimming.
        view->setBackgroundColor(UIColor::black().withAlphaComponent(0.75));
        canvasView_->contentView()->addSubview(contentView_);
        makeConstraints(*contentView_, [this](ConstraintMaker& make) { pinEdges(make, *canvasView_->contentView()); });
        view->addSubview(canvasView_);
        makeConstraints(*canvasView_, [&](ConstraintMaker& make) {
            // A normal card on a 375 × 667 view leaves 28.5 points at each side and 108.5 above
            // and below.
            constrainSize(make, *size);
            make.center().equalToSuperview();
        });
    } else {
        // The canvas view stays out of the view tree here.
        view->setBackgroundColor(UIColor::white());
        view->addSubview(contentView_);
        makeConstraints(*contentView_, [&](ConstraintMaker& make) { pinEdges(make, *view); });
    }
    // Comes last, once contentView_ has its place in either tree.
    embed(*this, contentViewController_, *contentView_);
}
