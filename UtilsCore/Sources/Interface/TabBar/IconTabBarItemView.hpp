#pragma once

// A ready-made tab item: an icon over a title, with an optional badge on the icon's
// top right corner. A normal item shows its colour at 60 % opacity.

#include "UtilsCore/Sources/Interface/TabBar/TabBarItemViewable.hpp"
#include "platform/graphics/UIFont.hpp"
#include "platform/graphics/UIImage.hpp"
#include "platform/ui/gestures/UIGestureRecognizer.hpp"
#include "platform/ui/controls/UIImageView.hpp"
#include "platform/ui/controls/UILabel.hpp"

#include <memory>
#include <optional>
#include <string>

class IconTabBarItemView : public TabBarItemViewable {
public:
    static std::shared_ptr<IconTabBarItemView> create(
        std::optional<std::string> title, std::optional<platform::UIImage> icon, std::shared_ptr<platform::UIView> badgeView);

    const std::shared_ptr<platform::UIView>& badgeView() const { return badgeView_; }
    // The old badge is removed only while it is still a subview of this view.
    void setBadgeView(std::shared_ptr<platform::UIView> badge);
    const platform::UIColor& color() const { return color_; }
    void setColor(const platform::UIColor& color);
    TabBarItemState state() const override { return state_; }
    void setState(TabBarItemState state) override;
    const TapHandler& tapHandler() const override { return tapHandler_; }
    void setTapHandler(TapHandler handler) override { tapHandler_ = std::move(handler); }

    const std::shared_ptr<platform::UILabel>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::UIImageView>& iconView() const { return iconView_; }
    std::optional<platform::UIImage> icon() const;
    void setIcon(std::optional<platform::UIImage> icon);
    std::optional<std::string> title() const { return titleLabel_->text(); }
    void setTitle(std::optional<std::string> title) { titleLabel_->setText(std::move(title)); }
    const platform::UIFont& font() const { return titleLabel_->font(); }
    void setFont(const platform::UIFont& font) { titleLabel_->setFont(font); }

    void handleTap(platform::UIGestureRecognizer& recognizer);

protected:
    friend class platform::UIView;
    explicit IconTabBarItemView(std::shared_ptr<platform::UIView> badgeView);

private:
    void setup();
    void placeBadge();
    void updateColors();

    std::shared_ptr<platform::UIView> badgeView_;
    platform::UIColor color_ = platform::UIColor::white();
    TabBarItemState state_ = TabBarItemState::normal;
    TapHandler tapHandler_;
    std::shared_ptr<platform::UILabel> titleLabel_ = platform::UILabel::create();
    std::shared_ptr<platform::UIImageView> iconView_ = platform::UIImageView::create();
};
