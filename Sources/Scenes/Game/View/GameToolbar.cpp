/*
 * Builds the row of three tool buttons under the drawing and keeps the hint button pulsing. Button
 * taps run skip(), erase() and useHint(), which pass them to a weakly held delegate. The pulse is
 * started once by setup() and again each time the application becomes active, through a
 * subscription that lives in the toolbar's dispose bag.
 */
#include "Sources/Scenes/Game/View/GameToolbar.hpp"

#include "Sources/Catalogue/Assets/ImageAsset.hpp"
#include "Sources/Common/Extensions/CALayer+Animations.hpp"
#include "Sources/Common/Extensions/UIControl+Sound.hpp"
#include "Sources/Common/Extensions/ConstraintMaker+Steps.hpp"
#include "Sources/Common/Extensions/UIButton+Factory.hpp"
#include "UtilsCore/Sources/Environment.hpp"
#include "platform/rx/NotificationCenter+Rx.hpp"
#include "platform/ui/app/UIApplication.hpp"

#include <climits>

using namespace platform;

namespace {

std::shared_ptr<ExtendedButton> makeToolButton(const char* imageName)
{
    auto button = makeIconButton(ImageAsset { imageName }.image());
    playSoundOnTap(*button, Sound::tapFeedback());
    return button;
}

} // namespace

std::shared_ptr<GameToolbar> GameToolbar::create(const CGRect& frame)
{
    auto toolbar = make<GameToolbar>(frame);
    // setup() needs a shared pointer to the finished toolbar for its targets and its subscription,
    // so it cannot run inside the constructor.
    toolbar->setup();
    return toolbar;
}

GameToolbar::GameToolbar()
    : skipButton_(makeToolButton("skip_icon"))
    , eraseButton_(makeToolButton("erase_icon"))
    , hintButton_(makeToolButton("hint_icon"))
{
}

void GameToolbar::setup()
{
    auto self = std::static_pointer_cast<GameToolbar>(sharedFromThis());
    skipButton_->addTarget(self, &GameToolbar::skip, UIControl::Event::touchUpInside);
    eraseButton_->addTarget(self, &GameToolbar::erase, UIControl::Event::touchUpInside);
    hintButton_->addTarget(self, &GameToolbar::useHint, UIControl::Event::touchUpInside);

    // The array's order is the order on screen; it differs from that of the members, and puts the
    // hint button in the middle.
    stackView_ = UIStackView::create({ skipButton_, hintButton_, eraseButton_ });
    stackView_->setAxis(UILayoutConstraintAxis::horizontal);
    stackView_->setAlignment(UIStackView::Alignment::center);
    stackView_->setDistribution(UIStackView::Distribution::equalCentering);
    addSubview(stackView_);
    makeConstraints(*stackView_, [](ConstraintMaker& make) {
        make.center().equalToSuperview();
        make.height().equalToSuperview();
        // A phone 375 points wide gets a row of 305, with 35 free on each side; on other devices
        // the row takes half the width, so 384 of 768.
        if (Environment::isPhone())
            make.width().equalToSuperview().offset(-70);
        else
            make.width().equalToSuperview().multipliedBy(0.5);
    });

    // A pulse does not survive the application going to the background: start it afresh
    // on return (the new one replaces any that still runs).
    std::weak_ptr<GameToolbar> weakSelf = self;
    // The handler holds the toolbar weakly: the toolbar owns the bag that owns this subscription,
    // and a strong capture would keep all of them alive for good.
    disposeBag_ += notifications(NotificationCenter::defaultCenter(), UIApplication::didBecomeActiveNotification)
                       .subscribe([weakSelf](const Notification&) {
                           if (auto toolbar = weakSelf.lock())
                               toolbar->pulseHint();
                       });
    // The subscription reports only later activations, so the first pulse is started by hand.
    pulseHint();
}

// The repeat count is endless in practice: at two seconds a round, INT_MAX rounds last more than a
// century.
void GameToolbar::pulseHint() { addDoublePulseAnimation(hintButton_->layer(), INT_MAX, 2.0, 1.25); }

void GameToolbar::skip()
{
    if (auto delegate = delegate_.lock())
        delegate->didPressSkip();
}

void GameToolbar::erase()
{
    if (auto delegate = delegate_.lock())
        delegate->didPressErase();
}

void GameToolbar::useHint()
{
    if (auto delegate = delegate_.lock())
        delegate->didPressHint();
}
