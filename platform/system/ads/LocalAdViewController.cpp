#include "platform/system/ads/LocalAdViewController.hpp"

#include "platform/foundation/Bundle.hpp"
#include "platform/graphics/UIImage.hpp"
#include "platform/runloop/RunLoop.hpp"
#include "platform/runloop/Timer.hpp"
#include "platform/ui/controls/UIButton.hpp"
#include "platform/ui/controls/UIImageView.hpp"
#include "platform/ui/gestures/UITapGestureRecognizer.hpp"

#include <algorithm>
#include <chrono>

namespace platform {

namespace {

constexpr double tickInterval = 0.1;
constexpr CGFloat closeSize = 44;
constexpr CGFloat margin = 16;
constexpr CGFloat barHeight = 6;

} // namespace

std::optional<UIImage> localAdImage(const std::string& name)
{
    if (auto path = Bundle::main().path(name, "svg", "ads"))
        return UIImage::fromFile(*path, 2);
    return std::nullopt;
}

std::shared_ptr<LocalAdViewController> LocalAdViewController::create(Kind kind, std::optional<UIImage> picture, double duration,
    Callbacks callbacks)
{
    auto controller = make<LocalAdViewController>(kind, std::move(picture), duration, std::move(callbacks));
    controller->setModalPresentationStyle(UIModalPresentationStyle::fullScreen);
    return controller;
}

LocalAdViewController::LocalAdViewController(Kind kind, std::optional<UIImage> picture, double duration, Callbacks callbacks)
    : kind_(kind)
    , picture_(std::move(picture))
    , duration_(std::max(0.0, duration))
    , callbacks_(std::move(callbacks))
{
}

LocalAdViewController::~LocalAdViewController()
{
    if (ticker_)
        ticker_->invalidate();
}

double LocalAdViewController::progress() const
{
    if (finished_)
        return 1;
    if (!startedAt_ || duration_ <= 0)
        return 0;
    const double elapsed = std::chrono::duration<double>(RunLoop::main().now() - *startedAt_).count();
    return std::clamp(elapsed / duration_, 0.0, 1.0);
}

void LocalAdViewController::viewDidLoad()
{
    auto root = view();
    root->setBackgroundColor(UIColor(0.12, 0.13, 0.16, 1));

    pictureView_ = UIImageView::create();
    pictureView_->setImage(picture_);
    pictureView_->setContentMode(UIViewContentMode::scaleAspectFit);
    pictureView_->setUserInteractionEnabled(true);
    auto tap = UITapGestureRecognizer::create();
    tap->addAction([weakSelf = std::weak_ptr<LocalAdViewController>(self())](UIGestureRecognizer&) {
        if (auto self = weakSelf.lock(); self && self->callbacks_.onTap)
            self->callbacks_.onTap();
    });
    pictureView_->addGestureRecognizer(tap);
    root->addSubview(pictureView_);

    progressTrack_ = UIView::create();
    progressTrack_->setBackgroundColor(UIColor(1, 0.25));
    root->addSubview(progressTrack_);
    progressFill_ = UIView::create();
    progressFill_->setBackgroundColor(UIColor(0.97, 0.78, 0, 1));
    progressTrack_->addSubview(progressFill_);

    closeButton_ = UIButton::create();
    closeButton_->setImage(localAdImage("close"), UIControl::State::normal);
    closeButton_->setHidden(kind_ == Kind::interstitial && duration_ > 0);
    closeButton_->addTarget(self(), &LocalAdViewController::closeTapped, UIControl::Event::touchUpInside);
    root->addSubview(closeButton_);
}

std::shared_ptr<LocalAdViewController> LocalAdViewController::self()
{
    return std::static_pointer_cast<LocalAdViewController>(sharedFromThis());
}

void LocalAdViewController::viewDidAppear(bool /*animated*/)
{
    if (startedAt_)
        return;
    startedAt_ = RunLoop::main().now();
    ticker_ = Timer::create(tickInterval, Timer::Repeat::repeating, [weakSelf = std::weak_ptr<LocalAdViewController>(self())](Timer&) {
        if (auto self = weakSelf.lock())
            self->tick();
    });
    RunLoop::main().add(ticker_, RunLoop::Mode::common);
    tick();
}

void LocalAdViewController::tick()
{
    if (!finished_ && progress() >= 1) {
        finished_ = true;
        ticker_->invalidate();
        if (closeButton_)
            closeButton_->setHidden(false);
        if (callbacks_.onFinish)
            callbacks_.onFinish();
    }
    view()->setNeedsLayout();
}

void LocalAdViewController::closeTapped()
{
    if (closed_)
        return;
    closed_ = true;
    if (ticker_)
        ticker_->invalidate();
    if (callbacks_.onClose)
        callbacks_.onClose(finished_);
}

void LocalAdViewController::viewDidLayoutSubviews()
{
    const auto bounds = view()->bounds();
    const auto insets = view()->safeAreaInsets();
    const CGFloat top = insets.top + margin;
    progressTrack_->setFrame(CGRect::fromXYWH(margin, top + (closeSize - barHeight) / 2,
        std::max<CGFloat>(0, bounds.width() - 3 * margin - closeSize), barHeight));
    progressFill_->setFrame(CGRect::fromXYWH(0, 0, progressTrack_->bounds().width() * progress(), barHeight));
    closeButton_->setFrame(CGRect::fromXYWH(bounds.width() - margin - closeSize, top, closeSize, closeSize));
    const CGFloat pictureTop = top + closeSize + margin;
    pictureView_->setFrame(CGRect::fromXYWH(margin, pictureTop, std::max<CGFloat>(0, bounds.width() - 2 * margin),
        std::max<CGFloat>(0, bounds.height() - pictureTop - margin - insets.bottom)));
}

} // namespace platform
