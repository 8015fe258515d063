#pragma once

// A bar item over an `ExtendedButton`. The target of an action is held only weakly:
// once it is gone, a tap does nothing.

#include "UtilsCore/Sources/Interface/ExtendedButton.hpp"
#include "UtilsCore/Sources/Interface/NavigationBar/NavigationItem.hpp"
#include "platform/graphics/UIFont.hpp"
#include "platform/graphics/UIImage.hpp"

#include <memory>
#include <optional>
#include <string>
#include <type_traits>

class NavigationBarButtonItem : public NavigationItem {
public:
    struct Content {
        platform::UIButton::ButtonType type = platform::UIButton::ButtonType::custom;
        std::optional<platform::UIImage> image;
        std::optional<platform::UIImage> highlightedImage;
        std::optional<std::string> title;
        std::optional<platform::UIFont> font;
    };

    // Without a target the button starts with user interaction off.
    static std::shared_ptr<NavigationBarButtonItem> create(const Content& content);
    // Adds the target and action for touch-up-inside; a missing target or action adds nothing.
    template <class T, class Method>
    static std::shared_ptr<NavigationBarButtonItem> create(
        const Content& content, const std::shared_ptr<T>& target, Method action)
    {
        auto item = create(content);
        if constexpr (!std::is_null_pointer_v<Method>) {
            if (target && action)
                item->addTarget(target, action, platform::UIControl::Event::touchUpInside);
        }
        return item;
    }

    const std::shared_ptr<ExtendedButton>& button() const { return button_; }

    std::shared_ptr<platform::UIView> view() const override { return button_; }
    NavigationItemState state() const override;
    void setState(NavigationItemState state) override;
    std::optional<platform::UIColor> tintColor() const override { return tintColor_; }
    void setTintColor(std::optional<platform::UIColor> color) override;
    void applyTintColor(std::optional<platform::UIColor> color) override;

    virtual std::optional<platform::UIFont> font() const;
    virtual void setFont(std::optional<platform::UIFont> font);
    virtual std::optional<std::string> title() const;
    virtual void setTitle(std::optional<std::string> title);
    virtual std::optional<platform::UIImage> image() const;
    virtual void setImage(std::optional<platform::UIImage> image);
    virtual std::optional<platform::UIImage> highlightedImage() const;
    virtual void setHighlightedImage(std::optional<platform::UIImage> image);

    // The button keeps only a weak reference to the target.
    template <class T, class Method>
    void addTarget(const std::shared_ptr<T>& target, Method action, platform::UIControl::Event events)
    {
        button_->addTarget(target, action, events);
        button_->setUserInteractionEnabled(true);
    }
    template <class T, class Method>
    void removeTarget(const std::shared_ptr<T>& target, Method action, platform::UIControl::Event events)
    {
        button_->removeTarget(target, action, events);
        updateInteraction();
    }

protected:
    explicit NavigationBarButtonItem(const Content& content);
    virtual void setup();

private:
    void updateInteraction();

    std::shared_ptr<ExtendedButton> button_;
    std::optional<platform::UIColor> tintColor_;
};
