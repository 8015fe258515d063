#pragma once

// A bar item over a label; a disabled item shows its text in `disabledColor`.

#include "UtilsCore/Sources/Interface/NavigationBar/NavigationItem.hpp"
#include "platform/graphics/UIFont.hpp"
#include "platform/ui/controls/UILabel.hpp"

#include <memory>
#include <optional>
#include <string>

class NavigationBarLabelItem : public NavigationItem {
public:
    // Wraps the label as it is; its text colour becomes the item's tint.
    static std::shared_ptr<NavigationBarLabelItem> create(std::shared_ptr<platform::UILabel> label);
    static std::shared_ptr<NavigationBarLabelItem> create(std::optional<std::string> title,
        std::optional<platform::UIColor> tintColor, std::optional<platform::UIFont> font);

    const std::shared_ptr<platform::UILabel>& label() const { return label_; }

    std::shared_ptr<platform::UIView> view() const override { return label_; }
    std::optional<platform::UIColor> tintColor() const override { return tintColor_; }
    void setTintColor(std::optional<platform::UIColor> color) override;
    virtual const platform::UIColor& disabledColor() const { return disabledColor_; }
    virtual void setDisabledColor(const platform::UIColor& color);
    NavigationItemState state() const override { return state_; }
    void setState(NavigationItemState state) override;
    // Does nothing while the item is disabled.
    void applyTintColor(std::optional<platform::UIColor> color) override;

protected:
    NavigationBarLabelItem(std::shared_ptr<platform::UILabel> label, std::optional<platform::UIColor> tintColor);

private:
    std::optional<platform::UIColor> tintColor_;
    platform::UIColor disabledColor_ = platform::UIColor::darkGray();
    NavigationItemState state_ = NavigationItemState::enabled;
    std::shared_ptr<platform::UILabel> label_;
};
