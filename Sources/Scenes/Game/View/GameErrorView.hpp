#pragma once

#include "platform/graphics/UIImage.hpp"
#include "platform/ui/controls/UIImageView.hpp"
#include "platform/ui/controls/UILabel.hpp"
#include "platform/ui/core/UIView.hpp"

#include <memory>
#include <optional>
#include <string>

// The verdict under the drawing: a badge picture stretched over the whole view with a
// message written inside it. Touches pass through it to the canvas below. The game
// screen owns it, fills it and shows or hides it. Main thread.
class GameErrorView : public platform::UIView {
public:
    // --- creation
    static std::shared_ptr<GameErrorView> create(std::optional<std::string> message = std::nullopt,
        std::optional<platform::UIImage> badgeImage = std::nullopt);

    // --- content
    const std::optional<std::string>& message() const { return message_; }
    // Shows the text (none clears it).
    void setMessage(std::optional<std::string> message);
    const std::optional<platform::UIImage>& badgeImage() const { return badgeImage_; }
    void setBadgeImage(std::optional<platform::UIImage> badgeImage);

    // --- parts
    const std::shared_ptr<platform::UILabel>& label() const { return label_; }
    const std::shared_ptr<platform::UIImageView>& badgeView() const { return badgeView_; }

protected:
    friend class platform::UIView;
    GameErrorView(std::optional<std::string> message, std::optional<platform::UIImage> badgeImage);

private:
    void setup();

    std::optional<std::string> message_;
    std::optional<platform::UIImage> badgeImage_;
    std::shared_ptr<platform::UILabel> label_;
    std::shared_ptr<platform::UIImageView> badgeView_;
};
