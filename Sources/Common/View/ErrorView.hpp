#pragma once

#include "UtilsCore/Sources/Interface/ExtendedButton.hpp"
#include "platform/ui/controls/UILabel.hpp"
#include "platform/ui/core/UIView.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>

// A failure shown in place of content: a title ("Oops!" by default), an optional message
// and a retry button, one above the other, centred. The retry button plays the tap
// feedback and calls onRetry when there is one. Main thread.
class ErrorView : public platform::UIView {
public:
    // --- creation
    // Without a title: "Oops!" of the string catalogue.
    static std::shared_ptr<ErrorView> create(std::optional<std::string> title = std::nullopt,
        std::optional<std::string> message = std::nullopt, platform::UIColor textColor = platform::UIColor::black(),
        std::function<void()> onRetry = nullptr);

    // --- content
    const std::function<void()>& onRetry() const { return onRetry_; }
    void setOnRetry(std::function<void()> onRetry) { onRetry_ = std::move(onRetry); }
    const platform::UIColor& textColor() const { return textColor_; }
    const std::optional<std::string>& title() const { return title_; }
    const std::optional<std::string>& message() const { return message_; }

    // --- parts
    const std::shared_ptr<platform::UILabel>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::UILabel>& messageLabel() const { return messageLabel_; }
    const std::shared_ptr<ExtendedButton>& retryButton() const { return retryButton_; }

    // --- events (the retry button's action)
    void retryPressed();

protected:
    friend class platform::UIView;
    ErrorView(std::optional<std::string> title, std::optional<std::string> message, platform::UIColor textColor,
        std::function<void()> onRetry);

private:
    void setup();

    std::function<void()> onRetry_;
    platform::UIColor textColor_;
    std::optional<std::string> title_;
    std::optional<std::string> message_;
    std::shared_ptr<platform::UILabel> titleLabel_;
    std::shared_ptr<platform::UILabel> messageLabel_;
    std::shared_ptr<ExtendedButton> retryButton_;
};
