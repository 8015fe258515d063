#pragma once

#include "Sources/Common/View/Collection/ReactiveCollectionViewCell.hpp"
#include "platform/graphics/UIImage.hpp"
#include "platform/ui/controls/UIImageView.hpp"
#include "platform/ui/controls/UILabel.hpp"

#include <memory>
#include <optional>
#include <string>

// A row of the settings list: an icon in a 60-point column on the left and a title
// beside it, leaving 80 points on the right for what subclasses put there. A reused row
// shows nothing until it is configured again. Made by the collection view; main thread.
class IconCollectionViewCell : public ReactiveCollectionViewCell {
public:
    // --- creation
    static std::shared_ptr<IconCollectionViewCell> create(const platform::CGRect& frame = platform::CGRect::zero());

    // --- content (each change shows both)
    const std::optional<platform::UIImage>& icon() const { return icon_; }
    virtual void setIcon(std::optional<platform::UIImage> icon);
    const std::optional<std::string>& title() const { return title_; }
    virtual void setTitle(std::optional<std::string> title);

    // --- parts
    const std::shared_ptr<platform::UILabel>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::UIImageView>& iconView() const { return iconView_; }

    // --- reuse
    void prepareForReuse() override;

protected:
    friend class platform::UIView;
    IconCollectionViewCell();
    // Made through create(): runs setup() once the object is owned.
    template <class T>
    static std::shared_ptr<T> makeCell(const platform::CGRect& frame)
    {
        auto cell = make<T>(frame);
        static_cast<IconCollectionViewCell&>(*cell).setup();
        return cell;
    }
    // The layout, run once at creation; subclasses add their views after the base's.
    virtual void setup();
    // Adds a view on the row's right: vertically centred, 15 points from the right edge.
    void addAccessory(const std::shared_ptr<platform::UIView>& view);

private:
    void showContent();

    std::optional<platform::UIImage> icon_;
    std::optional<std::string> title_;
    std::shared_ptr<platform::UILabel> titleLabel_;
    std::shared_ptr<platform::UIImageView> iconView_ = platform::UIImageView::create();
};
