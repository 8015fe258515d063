/*
 * Shows an alert or action sheet as a full-screen dimming view with a card of labels and buttons,
 * and turns a tap into a dismissal followed by the action's handler. The controller holds the
 * actions; its view makes one button per action, in the same order, and places everything by
 * frame. The view is created on demand, so changes to the actions reach it only if it is loaded,
 * and are otherwise picked up when it is built. A tap goes from the button through weak pointers
 * to tapAction, which admits one at a time.
 */
#include "platform/ui/controllers/UIAlertController.hpp"

#include "platform/graphics/NSParagraphStyle.hpp"
#include "platform/graphics/UIFont.hpp"
#include "platform/ui/controls/UIButton.hpp"
#include "platform/ui/core/UIKitLog.hpp"
#include "platform/ui/controls/UILabel.hpp"

#include <algorithm>
#include <limits>

namespace platform {

namespace {

constexpr CGFloat alertWidth = 270;
constexpr CGFloat sheetMargin = 8;
constexpr CGFloat contentPadding = 16;
constexpr CGFloat labelSpacing = 4;
constexpr CGFloat buttonHeight = 44;
constexpr CGFloat cornerRadius = 14;
constexpr CGFloat dimmingAlpha = 0.4;

const UIColor buttonColor { 0.0, 0.478, 1.0, 1.0 };
const UIColor destructiveColor { 1.0, 0.231, 0.188, 1.0 };
const UIColor cardColor { 0.97, 0.97, 0.97, 1.0 };

} // namespace

// The dimmed screen, the card (or, for an action sheet, the card and the cancel card) and
// the buttons; lays them out by frame from the screen's bounds.
class UIAlertController::AlertView : public UIView {
public:
    static std::shared_ptr<AlertView> create(const CGRect& frame, UIAlertController& owner)
    {
        auto view = make<AlertView>(frame);
        // The owner must be set before rebuild(), which reads the title, message and actions from
        // it.
        view->owner_ = &owner;
        view->setBackgroundColor(UIColor(0.0, dimmingAlpha));
        view->card_ = makeCard();
        view->addSubview(view->card_);
        view->titleLabel_ = makeLabel(UIFont::systemFont(17, UIFontWeight::semibold()));
        view->messageLabel_ = makeLabel(UIFont::systemFont(13));
        view->card_->addSubview(view->titleLabel_);
        view->card_->addSubview(view->messageLabel_);
        view->rebuild();
        return view;
    }

    // Makes the buttons again from the owner's actions.
    void rebuild()
    {
        titleLabel_->setText(owner_->title());
        messageLabel_->setText(owner_->message());
        for (auto& button : buttons_)
            button->removeFromSuperview();
        buttons_.clear();
        registrations_.clear();
        // The cancel card goes too, so that none is left standing empty; the loop below makes a
        // new one if the actions call for it.
        if (cancelCard_) {
            cancelCard_->removeFromSuperview();
            cancelCard_.reset();
        }
        for (const auto& action : owner_->actions()) {
            auto button = UIButton::create(UIButton::ButtonType::custom);
            button->setTitle(action->title(), UIControl::State::normal);
            button->setTitleColor(action->style() == UIAlertAction::Style::destructive ? destructiveColor : buttonColor, UIControl::State::normal);
            button->setEnabled(action->isEnabled());
            // The controller owns this view and, through it, the buttons. A strong pointer to the
            // controller in the callback would close a cycle and keep the alert alive.
            std::weak_ptr<UIAlertAction> weakAction = action;
            std::weak_ptr<UIViewController> weakOwner = owner_->weakFromThis();
            registrations_.push_back(button->addAction([weakAction, weakOwner](UIControl&) {
                auto action = weakAction.lock();
                auto owner = weakOwner.lock();
                if (action && owner)
                    static_cast<UIAlertController&>(*owner).tapAction(action);
            }, UIControl::Event::touchUpInside));
            if (isSheetCancel(*action)) {
                cancelCard_ = makeCard();
                addSubview(cancelCard_);
                cancelCard_->addSubview(button);
            } else {
                card_->addSubview(button);
            }
            // Buttons are added in the order of the actions, so one index serves both lists;
            // updateFonts and layoutSubviews depend on it.
            buttons_.push_back(std::move(button));
        }
        updateFonts();
        setNeedsLayout();
    }

    void updateFonts()
    {
        const auto& actions = owner_->actions();
        for (std::size_t index = 0; index < actions.size() && index < buttons_.size(); ++index) {
            // A preferred action takes the bold face away from the cancel action, which has it
            // only while none is preferred.
            bool bold = actions[index] == owner_->preferredAction()
                || (owner_->preferredAction() == nullptr && actions[index]->style() == UIAlertAction::Style::cancel);
            buttons_[index]->titleLabel()->setFont(UIFont::systemFont(17, bold ? UIFontWeight::semibold() : UIFontWeight::regular()));
        }
    }

    const std::vector<std::shared_ptr<UIButton>>& buttons() const { return buttons_; }
    const std::shared_ptr<UIView>& card() const { return card_; }

    void layoutSubviews() override
    {
        const CGRect bounds = this->bounds();
        const bool sheet = owner_->preferredStyle() == Style::actionSheet;
        // A sheet spans the screen less its margins, 390 giving 374, while an alert stays at 270.
        // The lower limit of 0 keeps very narrow bounds from producing a negative width.
        const CGFloat width = sheet ? std::max<CGFloat>(0, bounds.width() - 2 * sheetMargin) : alertWidth;
        const CGFloat textWidth = std::max<CGFloat>(0, width - 2 * contentPadding);

        // y runs down the card. With a title 20 high and a message 16 high, the title sits at 16,
        // the message at 40, and the text ends at 56; the closing padding makes 72, where the
        // buttons begin. Without any text y stays 0 and the buttons start at the card's top edge.
        CGFloat y = 0;
        auto placeLabel = [&](UILabel& label) {
            label.setHidden(!label.text() || label.text()->empty());
            if (label.isHidden())
                return;
            // The first visible label gets the full padding, whichever of the two it is; a second
            // one gets only the small gap.
            y += y == 0 ? contentPadding : labelSpacing;
            CGSize size = label.sizeThatFits({ textWidth, std::numeric_limits<CGFloat>::max() });
            label.setFrame(CGRect::fromXYWH(contentPadding, y, textWidth, size.height));
            y += size.height;
        };
        placeLabel(*titleLabel_);
        placeLabel(*messageLabel_);
        if (y > 0)
            y += contentPadding;

        // The buttons of the main card; the sheet's cancel button has its own card.
        std::vector<UIButton*> inCard;
        UIButton* cancelButton = nullptr;
        const auto& actions = owner_->actions();
        for (std::size_t index = 0; index < buttons_.size(); ++index) {
            if (isSheetCancel(*actions[index]))
                cancelButton = buttons_[index].get();
            else
                inCard.push_back(buttons_[index].get());
        }
        // Just two buttons in an alert share a row, 135 wide each. Any other number, and all those
        // in a sheet's main card, are stacked at full width.
        if (!sheet && inCard.size() == 2) {
            inCard[0]->setFrame(CGRect::fromXYWH(0, y, width / 2, buttonHeight));
            inCard[1]->setFrame(CGRect::fromXYWH(width / 2, y, width / 2, buttonHeight));
            y += buttonHeight;
        } else {
            for (auto* button : inCard) {
                button->setFrame(CGRect::fromXYWH(0, y, width, buttonHeight));
                y += buttonHeight;
            }
        }
        const CGFloat cardHeight = y;

        if (sheet) {
            // A sheet is built from the bottom up. With bounds 800 high from 0 and a bottom inset
            // of 34, bottom is 758: the cancel card starts at 714, bottom moves to 706, and a main
            // card 116 high starts at 590.
            CGFloat bottom = bounds.maxY() - sheetMargin - safeAreaInsets().bottom;
            if (cancelButton && cancelCard_) {
                cancelCard_->setFrame(CGRect::fromXYWH(sheetMargin, bottom - buttonHeight, width, buttonHeight));
                // This frame is relative to the cancel card, which the button fills.
                cancelButton->setFrame(CGRect::fromXYWH(0, 0, width, buttonHeight));
                bottom -= buttonHeight + sheetMargin;
            }
            card_->setFrame(CGRect::fromXYWH(sheetMargin, bottom - cardHeight, width, cardHeight));
        } else {
            card_->setFrame(CGRect::fromXYWH(bounds.midX() - width / 2, bounds.midY() - cardHeight / 2, width, cardHeight));
        }
    }

private:
    static std::shared_ptr<UIView> makeCard()
    {
        auto card = UIView::create();
        card->setBackgroundColor(cardColor);
        card->layer().setCornerRadius(cornerRadius);
        // Clipping makes the edge-to-edge buttons follow the card's rounded corners.
        card->setClipsToBounds(true);
        return card;
    }

    static std::shared_ptr<UILabel> makeLabel(const UIFont& font)
    {
        auto label = UILabel::create();
        label->setFont(font);
        label->setTextColor(UIColor::black());
        label->setTextAlignment(NSTextAlignment::center);
        // Zero lifts the limit on lines, so long text wraps and the measured height grows with it.
        label->setNumberOfLines(0);
        return label;
    }

    // Only a sheet sets its cancel action apart; in an alert that button stays in the main card
    // with the others.
    bool isSheetCancel(const UIAlertAction& action) const
    {
        return owner_->preferredStyle() == Style::actionSheet && action.style() == UIAlertAction::Style::cancel;
    }

    // The controller owns this view; the view only reads it while laid out or rebuilt.
    UIAlertController* owner_ = nullptr;
    std::shared_ptr<UIView> card_;
    std::shared_ptr<UIView> cancelCard_;
    std::shared_ptr<UILabel> titleLabel_;
    std::shared_ptr<UILabel> messageLabel_;
    // Parallel to the owner's actions as of the last rebuild().
    std::vector<std::shared_ptr<UIButton>> buttons_;
    std::vector<Cancellable> registrations_;
};

std::shared_ptr<UIAlertController> UIAlertController::create(std::optional<std::string> title, std::optional<std::string> message, Style preferredStyle)
{
    return std::shared_ptr<UIAlertController>(new UIAlertController(std::move(title), std::move(message), preferredStyle));
}

UIAlertController::UIAlertController(std::optional<std::string> title, std::optional<std::string> message, Style preferredStyle)
    : title_(std::move(title))
    , message_(std::move(message))
    , preferredStyle_(preferredStyle)
{
    // With this style the presenting screen stays visible beneath the translucent dimming.
    setModalPresentationStyle(UIModalPresentationStyle::overFullScreen);
}

void UIAlertController::loadView()
{
    // The typed pointer is kept beside the controller's view to reach rebuild() and the buttons;
    // while it is null, the setters below only store their values.
    alertView_ = AlertView::create(defaultViewFrame(), *this);
    setView(alertView_);
}

void UIAlertController::addAction(std::shared_ptr<UIAlertAction> action)
{
    // Null and repeated actions are ignored, so each action has one button.
    if (!action || std::find(actions_.begin(), actions_.end(), action) != actions_.end())
        return;
    actions_.push_back(std::move(action));
    // All buttons are made anew, so those obtained earlier from actionButtons() are no longer the
    // ones on screen.
    if (alertView_)
        alertView_->rebuild();
}

void UIAlertController::setPreferredAction(std::shared_ptr<UIAlertAction> action)
{
    // The action must have been added first; null is accepted and clears the preference.
    if (action && std::find(actions_.begin(), actions_.end(), action) == actions_.end()) {
        logUIKitWarning("UIAlertController: the preferred action must be one of the alert's actions; ignored");
        return;
    }
    preferredAction_ = std::move(action);
    if (alertView_)
        alertView_->updateFonts();
}

std::vector<std::shared_ptr<UIButton>> UIAlertController::actionButtons()
{
    // Loading first lets callers get the buttons before the alert is presented.
    loadViewIfNeeded();
    return alertView_->buttons();
}

std::shared_ptr<UIView> UIAlertController::cardView()
{
    loadViewIfNeeded();
    return alertView_->card();
}

void UIAlertController::tapAction(const std::shared_ptr<UIAlertAction>& action)
{
    // The button copied its enabled state when it was built, so the action's current state is
    // checked again here.
    if (handlingTap_ || !action || !action->isEnabled()
        || std::find(actions_.begin(), actions_.end(), action) == actions_.end())
        return;
    // Set before the animated dismissal begins, so that a second tap during it cannot run another
    // handler.
    handlingTap_ = true;
    std::weak_ptr<UIViewController> weakSelf = weakFromThis();
    // The action is captured strongly and the controller weakly: the handler still runs if the
    // alert is released once dismissed. The flag is cleared before the handler, which may
    // therefore present the same alert again and find it accepting taps.
    dismiss(true, [weakSelf, action] {
        if (auto self = weakSelf.lock())
            static_cast<UIAlertController&>(*self).handlingTap_ = false;
        action->performHandler();
    });
}

} // namespace platform
