#pragma once

// The game's own top bar: a title item in the middle, a left and a right item at the
// sides, laid out with constraints inside content insets, over a colour or a blur and
// with a one-point separator along the bottom. By default touches on its empty parts
// pass through to the views beneath.

#include "UtilsCore/Sources/Interface/NavigationBar/NavigationItem.hpp"
#include "platform/graphics/UIEdgeInsets.hpp"
#include "platform/ui/controls/UIBlurEffect.hpp"
#include "platform/ui/core/UIView.hpp"
#include "platform/ui/controls/UIVisualEffectView.hpp"

#include <memory>
#include <optional>
#include <variant>

class NavigationBar : public platform::UIView {
public:
    struct Color {
        platform::UIColor color;
    };
    struct Blur {
        platform::UIBlurEffect::Style style;
    };
    using Background = std::variant<Color, Blur>;

    static std::shared_ptr<NavigationBar> create(const platform::CGRect& frame = platform::CGRect::zero());

    virtual bool passInsideTouches() const { return passInsideTouches_; }
    virtual void setPassInsideTouches(bool pass) { passInsideTouches_ = pass; }
    virtual const Background& background() const { return background_; }
    virtual void setBackground(const Background& background);
    virtual std::shared_ptr<NavigationItem> titleItem() const { return titleItem_; }
    virtual void setTitleItem(std::shared_ptr<NavigationItem> item);
    virtual std::shared_ptr<NavigationItem> leftItem() const { return leftItem_; }
    virtual void setLeftItem(std::shared_ptr<NavigationItem> item);
    virtual std::shared_ptr<NavigationItem> rightItem() const { return rightItem_; }
    virtual void setRightItem(std::shared_ptr<NavigationItem> item);
    virtual platform::UIEdgeInsets contentInsets() const { return contentInsets_; }
    virtual void setContentInsets(const platform::UIEdgeInsets& insets);
    virtual platform::CGFloat minimumItemSpacing() const { return minimumItemSpacing_; }
    virtual void setMinimumItemSpacing(platform::CGFloat spacing);
    virtual std::optional<platform::UIColor> separatorColor() const;
    virtual void setSeparatorColor(std::optional<platform::UIColor> color);
    virtual std::optional<platform::UIColor> titleTintColor() const;
    // Re-places the title item even when there is none to tint.
    virtual void setTitleTintColor(std::optional<platform::UIColor> color);

    const std::shared_ptr<platform::UIView>& separator() const { return separator_; }
    const std::shared_ptr<platform::UIVisualEffectView>& effectsView() const { return effectsView_; }

    // Stores the tint, then shows it on every item without a tint of its own.
    void setTintColor(std::optional<platform::UIColor> color);
    using platform::UIView::tintColor;

    bool pointInside(platform::CGPoint point, const platform::UIEvent* event) const override;

protected:
    friend class platform::UIView;
    NavigationBar() = default;

    virtual void applyTintToItems();
    virtual void setup();
    virtual void applyBackground();
    virtual void layoutItems();

private:
    void replace(std::shared_ptr<NavigationItem>& slot, std::shared_ptr<NavigationItem> item);

    bool passInsideTouches_ = true;
    Background background_ = Color { platform::UIColor::white() };
    std::shared_ptr<NavigationItem> titleItem_;
    std::shared_ptr<NavigationItem> leftItem_;
    std::shared_ptr<NavigationItem> rightItem_;
    platform::UIEdgeInsets contentInsets_ { 0, 20, 0, 20 };
    platform::CGFloat minimumItemSpacing_ = 10;
    std::shared_ptr<platform::UIView> separator_ = platform::UIView::create();
    std::shared_ptr<platform::UIVisualEffectView> effectsView_ = platform::UIVisualEffectView::create();
};
