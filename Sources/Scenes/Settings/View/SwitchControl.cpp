/*
 * Keeps one flag and draws it as one of two pictures; a change of the flag goes through setOn(),
 * which redraws at once. A tap runs toggle(), the one place that sends the value-changed event, so
 * an owner that calls setOn() gets no echo.
 */
#include "Sources/Scenes/Settings/View/SwitchControl.hpp"

#include "Sources/Common/Extensions/ConstraintMaker+Steps.hpp"
#include "Sources/Catalogue/Assets/ImageAsset.hpp"
#include "Sources/Services/AppWorld/AppWorld.hpp"

using namespace platform;

std::shared_ptr<SwitchControl> SwitchControl::create()
{
    auto control = make<SwitchControl>(CGRect::zero());
    control->setup();
    return control;
}

void SwitchControl::setup()
{
    imageView_->setContentMode(UIViewContentMode::scaleAspectFit);
    addSubview(imageView_);
    makeConstraints(*imageView_, [this](ConstraintMaker& make) { pinEdges(make, *this); });
    showState();
    // The subscription sits in the control's own bag, so a strong pointer in it would keep the
    // control alive for good.
    std::weak_ptr<SwitchControl> weakSelf = std::static_pointer_cast<SwitchControl>(sharedFromThis());
    disposeBag() += controlEvent(Event::touchUpInside).subscribe([weakSelf](const Event&) {
        if (auto self = weakSelf.lock())
            self->toggle();
    });
}

void SwitchControl::setOn(bool on)
{
    isOn_ = on;
    showState();
}

void SwitchControl::setHighlighted(bool highlighted)
{
    UIControl::setHighlighted(highlighted);
    const CGFloat scale = highlighted ? 0.95 : 1.0;
    UIView::animate(0.15, 0, UIViewAnimationOptions {},
        [&] { imageView_->setTransform(CGAffineTransform::makeScale(scale, scale)); });
}

void SwitchControl::showState() { imageView_->setImage(ImageAsset { isOn_ ? "switch_on" : "switch_off" }.image()); }

void SwitchControl::toggle()
{
    AppWorld::shared().sounds->play(Sound::toggleFeedback());
    // The flag changes before the event goes out, so a handler that reads isOn() gets the new
    // state: a tap on a switch that is off reports true.
    setOn(!isOn_);
    sendActions(Event::valueChanged);
}
