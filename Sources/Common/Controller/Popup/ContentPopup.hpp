#pragma once

#include "Sources/Common/Controller/Popup/Popup.hpp"
#include "UtilsCore/Sources/Interface/ExtendedButton.hpp"
#include "platform/graphics/UIFont.hpp"
#include "platform/graphics/UIImage.hpp"
#include "platform/ui/constraints/ConstraintMaker.hpp"
#include "platform/ui/controls/UIButton.hpp"
#include "platform/ui/controls/UIImageView.hpp"
#include "platform/ui/controls/UILabel.hpp"
#include "platform/ui/controls/UIStackView.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

// A popup card with a fixed arrangement, bottom to top: a large picture (media) reaching
// beyond the card's top and sides, an icon over the media, the close button in the top
// right corner, the title and message below the media, and one action on the card's
// bottom: a button, or a view of a given height. The game's win, hint, skip and no-hints
// popups are built on it. The content may change while shown (updateContent()).
//
// It ends once: the first close() or act() reports, through the completion, with false
// or true, after dismissing itself (animated) when it is auto-dismissable, at once
// otherwise; a later close() or act() (a second tap while it is being dismissed) does
// nothing. Main thread.
class ContentPopup : public Popup {
public:
    // The action on the card's bottom (the popup owns its views).
    struct ButtonAction {
        std::shared_ptr<platform::UIButton> button;
    };
    struct ViewAction {
        std::shared_ptr<platform::UIView> view;
        platform::CGFloat height = 0;
    };
    using Action = std::variant<ButtonAction, ViewAction>;

    struct Settings {
        bool closable = false;        // the close button is shown
        bool autoDismissable = false; // closing or acting dismisses before the completion
    };

    struct Content {
        std::optional<platform::UIImage> media {};
        // The media's bottom edge below the card's centre line, in points.
        platform::CGFloat mediaOffset = 25;
        std::optional<platform::UIImage> icon {};
        Action action = ViewAction { platform::UIView::create(), 0 };
        std::optional<std::string> title {};
        // Between title and message.
        platform::CGFloat titleSpacing = 13;
        // Between the media's bottom and the title.
        platform::CGFloat titleOffset = 5;
        std::optional<std::string> message {};
        platform::UIFont messageFont = platform::UIFont::systemFont(15, platform::UIFontWeight::medium());
        // 0: any number.
        int messageLines = 3;
    };

    // The popup and whether it ended through the action (true) or was closed (false).
    using Completion = std::function<void(ContentPopup& popup, bool acted)>;

    // --- creation
    static std::shared_ptr<ContentPopup> create(Content content, Settings settings, Completion completion,
        ContentSize contentSize = ContentSize::normal());

    // --- content
    const Content& content() const { return content_; }
    // Stores the content and applies it.
    void setContent(Content content);
    const Completion& completion() const { return completion_; }
    void setCompletion(Completion completion) { completion_ = std::move(completion); }
    const Settings& settings() const { return settings_; }
    // Applies the content: texts, message font and lines, images, spacing, the action
    // (replacing the previous action view) and the two offsets. Loads the view.
    virtual void updateContent();

    // --- parts
    const std::shared_ptr<ExtendedButton>& closeButton() const { return closeButton_; }
    const std::shared_ptr<platform::UILabel>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::UILabel>& messageLabel() const { return messageLabel_; }
    const std::shared_ptr<platform::UIImageView>& mediaView() const { return mediaView_; }
    const std::shared_ptr<platform::UIImageView>& iconView() const { return iconView_; }
    const std::shared_ptr<platform::UIView>& actionView() const { return actionView_; }
    const std::shared_ptr<platform::UIStackView>& labelsStack() const { return labelsStack_; }

    // --- events
    // The close button's action: ends with false.
    virtual void close();
    // An action button's action: ends with true.
    virtual void act();
    // Whether close() or act() has run.
    bool hasFinished() const { return hasFinished_; }

protected:
    friend class platform::UIViewController;
    ContentPopup(Content content, Settings settings, Completion completion, ContentSize contentSize);

    void viewDidLoad() override;

private:
    void finish(bool acted);
    void installAction();

    Content content_;
    Completion completion_;
    Settings settings_;
    std::shared_ptr<ExtendedButton> closeButton_;
    std::shared_ptr<platform::UILabel> titleLabel_;
    std::shared_ptr<platform::UILabel> messageLabel_;
    std::shared_ptr<platform::UIImageView> mediaView_;
    std::shared_ptr<platform::UIImageView> iconView_;
    std::shared_ptr<platform::UIView> actionView_;
    std::shared_ptr<platform::UIStackView> labelsStack_;
    platform::ConstraintHandle mediaBottom_;
    platform::ConstraintHandle labelsTop_;
    bool hasFinished_ = false;
};
