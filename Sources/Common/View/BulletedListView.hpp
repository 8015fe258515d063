#pragma once

#include "platform/graphics/NSParagraphStyle.hpp"
#include "platform/graphics/UIFont.hpp"
#include "platform/graphics/UIImage.hpp"
#include "platform/ui/controls/UIStackView.hpp"
#include "platform/ui/core/UIView.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// A column of lines, each an optional bullet picture (tinted in the text colour) beside
// a one-line text, centred and pinned to the view's edges. The list is built at creation
// and by reloadItems(); changing a property shows after the next reloadItems(). Main
// thread.
class BulletedListView : public platform::UIView {
public:
    struct Item {
        std::optional<platform::UIImage> bullet;
        std::string text;
        friend bool operator==(const Item&, const Item&) = default;
    };

    // --- creation
    static std::shared_ptr<BulletedListView> create(platform::UIColor textColor, std::vector<Item> items);
    // One item per text, each with the "checkmark" bullet.
    static std::shared_ptr<BulletedListView> create(platform::UIColor textColor, const std::vector<std::string>& texts);

    // --- properties (system 18 medium, spacing 15, centred to begin with)
    virtual const platform::UIFont& font() const { return font_; }
    virtual void setFont(platform::UIFont font) { font_ = std::move(font); }
    virtual platform::CGFloat spacing() const { return spacing_; }
    virtual void setSpacing(platform::CGFloat spacing) { spacing_ = spacing; }
    virtual const platform::UIColor& textColor() const { return textColor_; }
    virtual void setTextColor(platform::UIColor color) { textColor_ = color; }
    virtual platform::NSTextAlignment alignment() const { return alignment_; }
    virtual void setAlignment(platform::NSTextAlignment alignment) { alignment_ = alignment; }
    virtual const std::vector<Item>& items() const { return items_; }
    virtual void setItems(std::vector<Item> items) { items_ = std::move(items); }

    // --- building
    // Replaces the column with one built from the items: rows from makeItemView(),
    // stacked vertically, centred, `spacing` apart, rigid vertically.
    virtual void reloadItems();
    // A row: the bullet (content mode centre) and a label of the text, 10 apart when there
    // is a bullet.
    virtual std::shared_ptr<platform::UIView> makeItemView(const Item& item);
    virtual const std::shared_ptr<platform::UIStackView>& stackView() const { return stackView_; }

protected:
    friend class platform::UIView;
    BulletedListView(platform::UIColor textColor, std::vector<Item> items);

private:
    platform::UIFont font_ = platform::UIFont::systemFont(18, platform::UIFontWeight::medium());
    platform::CGFloat spacing_ = 15;
    platform::UIColor textColor_;
    platform::NSTextAlignment alignment_ = platform::NSTextAlignment::center;
    std::vector<Item> items_;
    std::shared_ptr<platform::UIStackView> stackView_ = platform::UIStackView::create();
};
