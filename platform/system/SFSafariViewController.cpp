/*
 * Shows a page's address with a button that opens it in the real browser, instead of showing the
 * page itself. viewDidLoad() builds the views and wires the buttons to openInBrowser() and done();
 * a failed opening comes back through showFailure(), which fills the label under the button and
 * asks for a new layout. done() dismisses the controller and then tells the delegate, once. The
 * labels and buttons exist only after the view has loaded, so methods that can run earlier check
 * for that or load it.
 */
#include "platform/system/SFSafariViewController.hpp"

#include "platform/foundation/PlatformTexts.hpp"
#include "platform/foundation/URLOpener.hpp"
#include "platform/ui/controls/UIButton.hpp"
#include "platform/ui/controls/UILabel.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr CGFloat barHeight = 52;
constexpr CGFloat margin = 16;
// The button's fill without a preferred tint: the platform's blue.
constexpr UIColor defaultFill(0.0, 0.48, 1.0, 1.0);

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

// Before loading, the colour is only stored, as the buttons do not exist yet; viewDidLoad()
// applies it at its end.
void SFSafariViewController::setPreferredControlTintColor(std::optional<UIColor> color)
{
    preferredControlTintColor_ = color;
    if (isViewLoaded())
        applyTint();
}

bool SFSafariViewController::openInBrowser()
{
    // Hides the reason left by an earlier attempt. The label is null while the view has not
    // loaded.
    if (failureLabel_)
        failureLabel_->setHidden(true);
    // The callback holds the controller weakly, so it neither keeps it alive nor reports to one
    // that is gone.
    std::weak_ptr<SFSafariViewController> weak = std::static_pointer_cast<SFSafariViewController>(sharedFromThis());
    return URLOpener::shared()->openOrExplain(url_, [weak](const std::string& reason) {
        if (auto self = weak.lock())
            self->showFailure(reason);
    });
}

void SFSafariViewController::showFailure(const std::string& reason)
{
    // Loading the view creates failureLabel_, which the next lines use without a check.
    loadViewIfNeeded();
    failureLabel_->setText(reason);
    failureLabel_->setHidden(false);
    // The label's height depends on its text, so the frames have to be computed again.
    view()->setNeedsLayout();
}

void SFSafariViewController::done()
{
    // A second press during the animated dismissal would otherwise tell the delegate twice. The
    // flag is not reset here, so one controller finishes once.
    if (finishing_)
        return;
    finishing_ = true;
    // The completion holds the browser: once dismissed, nothing else may, and the delegate
    // must still hear of it.
    auto finish = [self = std::static_pointer_cast<SFSafariViewController>(sharedFromThis())] {
        if (auto delegate = self->delegate())
            delegate->safariViewControllerDidFinish(*self);
    };
    // Without a presenter there is nothing to dismiss, and the delegate is told at once.
    if (presentingViewController())
        dismiss(true, std::move(finish));
    else
        finish();
}

void SFSafariViewController::viewDidLoad()
{
    const auto& words = PlatformTexts::preferred();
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
    messageLabel_->setText(words.pageOpensInBrowser);
    messageLabel_->setFont(UIFont::systemFont(17));
    messageLabel_->setTextColor(UIColor::darkGray());
    messageLabel_->setTextAlignment(NSTextAlignment::center);
    messageLabel_->setNumberOfLines(0);
    root->addSubview(messageLabel_);

    const auto self = std::static_pointer_cast<SFSafariViewController>(sharedFromThis());
    // A filled, rounded button: the one thing on the page to press.
    openButton_ = UIButton::create(UIButton::ButtonType::custom);
    openButton_->setTitle(words.openInBrowser, UIControl::State::normal);
    openButton_->setTitleColor(UIColor::white(), UIControl::State::normal);
    openButton_->titleLabel()->setFont(UIFont::systemFont(17, UIFontWeight::semibold()));
    openButton_->layer().setCornerRadius(12);
    openButton_->addTarget(self, &SFSafariViewController::openInBrowser, UIControl::Event::touchUpInside);
    root->addSubview(openButton_);

    // Why the page did not open, when it did not, under the button: a sentence, which in
    // some languages takes two lines.
    failureLabel_ = UILabel::create();
    failureLabel_->setFont(UIFont::systemFont(15));
    failureLabel_->setTextColor(UIColor(0.75, 0.1, 0.1, 1));
    failureLabel_->setTextAlignment(NSTextAlignment::center);
    failureLabel_->setNumberOfLines(2);
    failureLabel_->setLineBreakMode(NSLineBreakMode::byTruncatingTail);
    failureLabel_->setHidden(true);
    root->addSubview(failureLabel_);

    doneButton_ = UIButton::create(UIButton::ButtonType::system);
    doneButton_->setTitle(words.done, UIControl::State::normal);
    doneButton_->addTarget(self, &SFSafariViewController::done, UIControl::Event::touchUpInside);
    root->addSubview(doneButton_);
    // Has to come after both buttons are created, since applyTint() uses them unchecked.
    applyTint();
}

void SFSafariViewController::applyTint()
{
    // Without a preferred colour an empty optional is passed on here, while the open button's
    // background below falls back to defaultFill, so that its white title keeps a fill behind it.
    doneButton_->setTintColor(preferredControlTintColor_);
    doneButton_->setTitleColor(preferredControlTintColor_, UIControl::State::normal);
    openButton_->setTintColor(preferredControlTintColor_);
    openButton_->setBackgroundColor(preferredControlTintColor_.value_or(defaultFill));
}

void SFSafariViewController::viewDidLayoutSubviews()
{
    const auto bounds = view()->bounds();
    const auto top = view()->safeAreaInsets().top;
    // At least a thumb wide, and as wide as its word in the player's language.
    const CGFloat doneWidth = std::max<CGFloat>(64, std::ceil(doneButton_->intrinsicContentSize().width));
    doneButton_->setFrame(CGRect::fromXYWH(margin, top, doneWidth, barHeight));
    // The width of the done button and its margin is left free on both sides, which centres the
    // address in the bar. With bounds 400 wide and a button of 64, it starts at 80 and is 240
    // wide; the max keeps a narrow view from giving a negative width.
    addressLabel_->setFrame(CGRect::fromXYWH(margin + doneWidth, top, std::max<CGFloat>(0, bounds.width() - 2 * (margin + doneWidth)), barHeight));
    separator_->setFrame(CGRect::fromXYWH(0, top + barHeight, bounds.width(), 1));
    const CGFloat width = std::max<CGFloat>(0, bounds.width() - 2 * margin);
    // The column is placed around the middle. With midY at 400 the message spans 320 to 380, the
    // button 390 to 440, and the failure text starts at 452.
    messageLabel_->setFrame(CGRect::fromXYWH(margin, bounds.midY() - 80, width, 60));
    openButton_->setFrame(CGRect::fromXYWH(margin, bounds.midY() - 10, width, 50));
    // Its first line stays where it is whether a second follows or not.
    const CGFloat failureHeight = std::clamp<CGFloat>(failureLabel_->sizeThatFits({ width, 0 }).height, 24, 44);
    // The measured height is held between 24 and 44: a text measuring 18 gets 24, and one
    // measuring 60 gets 44.
    failureLabel_->setFrame(CGRect::fromXYWH(margin, bounds.midY() + 52, width, failureHeight));
}

} // namespace platform
