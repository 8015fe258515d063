#include "platform/system/SFSafariViewController.hpp"

#include "platform/foundation/URLOpener.hpp"
#include "platform/ui/controls/UIButton.hpp"
#include "platform/ui/controls/UILabel.hpp"

namespace platform {

namespace {

constexpr CGFloat barHeight = 52;
constexpr CGFloat margin = 16;

} // namespace

std::shared_ptr<SFSafariViewController> SFSafariViewController::create(URL url)
{
    auto controller = make<SFSafariViewController>(std::move(url));
    controller->setModalPresentationStyle(UIModalPresentationStyle::fullScreen);
    return controller;
}

SFSafariViewController::SFSafariViewController(URL url)
    : url_(std::move(url))
{
}

void SFSafariViewController::setPreferredControlTintColor(std::optional<UIColor> color)
{
    preferredControlTintColor_ = color;
    if (isViewLoaded())
        applyTint();
}

bool SFSafariViewController::openInBrowser()
{
    auto opener = URLOpener::shared();
    return opener->canOpen(url_) && opener->open(url_);
}

void SFSafariViewController::done()
{
    if (finishing_)
        return;
    finishing_ = true;
    auto finish = [weak = std::weak_ptr(std::static_pointer_cast<SFSafariViewController>(sharedFromThis()))] {
        auto self = weak.lock();
        if (!self)
            return;
        if (auto delegate = self->delegate())
            delegate->safariViewControllerDidFinish(*self);
    };
    if (presentingViewController())
        dismiss(true, std::move(finish));
    else
        finish();
}

void SFSafariViewController::viewDidLoad()
{
    auto root = view();
    root->setBackgroundColor(UIColor::white());

    addressLabel_ = UILabel::create();
    addressLabel_->setText(url_.absoluteString());
    addressLabel_->setFont(UIFont::systemFont(15, UIFontWeight::medium()));
    addressLabel_->setTextAlignment(NSTextAlignment::center);
    addressLabel_->setLineBreakMode(NSLineBreakMode::byTruncatingMiddle);
    root->addSubview(addressLabel_);
    separator_ = UIView::create();
    separator_->setBackgroundColor(UIColor::lightGray());
    root->addSubview(separator_);

    messageLabel_ = UILabel::create();
    messageLabel_->setText("This page opens in your web browser.");
    messageLabel_->setFont(UIFont::systemFont(17));
    messageLabel_->setTextColor(UIColor::darkGray());
    messageLabel_->setTextAlignment(NSTextAlignment::center);
    messageLabel_->setNumberOfLines(0);
    root->addSubview(messageLabel_);

    const auto self = std::static_pointer_cast<SFSafariViewController>(sharedFromThis());
    openButton_ = UIButton::create(UIButton::ButtonType::system);
    openButton_->setTitle("Open in Browser", UIControl::State::normal);
    openButton_->addTarget(self, &SFSafariViewController::openInBrowser, UIControl::Event::touchUpInside);
    root->addSubview(openButton_);

    doneButton_ = UIButton::create(UIButton::ButtonType::system);
    doneButton_->setTitle("Done", UIControl::State::normal);
    doneButton_->addTarget(self, &SFSafariViewController::done, UIControl::Event::touchUpInside);
    root->addSubview(doneButton_);
    applyTint();
}

void SFSafariViewController::applyTint()
{
    for (const auto& button : { openButton_, doneButton_ }) {
        button->setTintColor(preferredControlTintColor_);
        button->setTitleColor(preferredControlTintColor_, UIControl::State::normal);
    }
}

void SFSafariViewController::viewDidLayoutSubviews()
{
    const auto bounds = view()->bounds();
    const auto top = view()->safeAreaInsets().top;
    const CGFloat doneWidth = 64;
    doneButton_->setFrame(CGRect::fromXYWH(margin, top, doneWidth, barHeight));
    addressLabel_->setFrame(CGRect::fromXYWH(margin + doneWidth, top, std::max<CGFloat>(0, bounds.width() - 2 * (margin + doneWidth)), barHeight));
    separator_->setFrame(CGRect::fromXYWH(0, top + barHeight, bounds.width(), 1));
    const CGFloat width = std::max<CGFloat>(0, bounds.width() - 2 * margin);
    messageLabel_->setFrame(CGRect::fromXYWH(margin, bounds.midY() - 80, width, 60));
    openButton_->setFrame(CGRect::fromXYWH(margin, bounds.midY() - 10, width, 44));
}

} // namespace platform
