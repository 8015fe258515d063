#pragma once

// A control that shows a title and an image side by side over an optional background
// image, each chosen per control state (a state without its own value shows the normal
// state's). The content is centred in the bounds less the content insets; the title and
// image insets then move each part by half the difference of their opposite sides, as
// the platform does for centred content. The title is truncated when the content does
// not fit.
//
// A system button draws its title in the tint colour and its images as templates in the
// tint, and fades its content while highlighted. A custom button draws images as they
// are, darkens them while highlighted and lightens them while disabled (unless the image
// for that state is given), and has a white title by default. Main thread only.

#include "platform/graphics/NSAttributedString.hpp"
#include "platform/graphics/UIImage.hpp"
#include "platform/ui/controls/UIControl.hpp"
#include "platform/ui/controls/UIImageView.hpp"
#include "platform/ui/controls/UILabel.hpp"

#include <map>
#include <optional>
#include <string>

namespace platform {

class UIButton : public UIControl {
public:
    enum class ButtonType { custom = 0, system = 1 };

    // ---- creation ----
    static std::shared_ptr<UIButton> create(ButtonType type = ButtonType::custom);
    static std::shared_ptr<UIButton> create(const CGRect& frame)
    {
        return makeButton<UIButton>(frame, ButtonType::custom);
    }
    ButtonType buttonType() const { return type_; }

    // ---- content per state ----
    std::optional<std::string> title(State state) const;
    void setTitle(std::optional<std::string> title, State state);
    std::optional<NSAttributedString> attributedTitle(State state) const;
    // An attributed title is shown in place of the plain title of its state.
    void setAttributedTitle(std::optional<NSAttributedString> title, State state);
    std::optional<UIColor> titleColor(State state) const;
    void setTitleColor(std::optional<UIColor> color, State state);
    std::optional<UIImage> image(State state) const;
    void setImage(std::optional<UIImage> image, State state);
    std::optional<UIImage> backgroundImage(State state) const;
    void setBackgroundImage(std::optional<UIImage> image, State state);

    // What the current state shows.
    std::optional<std::string> currentTitle() const;
    std::optional<NSAttributedString> currentAttributedTitle() const;
    UIColor currentTitleColor() const;
    std::optional<UIImage> currentImage() const;
    std::optional<UIImage> currentBackgroundImage() const;

    // ---- parts ----
    // Always there; hidden while there is nothing to show. Callers set the title label's
    // font, line count and fitting; the button sets its text and colour.
    const std::shared_ptr<UILabel>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<UIImageView>& imageView() const { return imageView_; }

    // ---- appearance ----
    bool adjustsImageWhenHighlighted() const { return adjustsImageWhenHighlighted_; }
    void setAdjustsImageWhenHighlighted(bool adjusts);
    bool adjustsImageWhenDisabled() const { return adjustsImageWhenDisabled_; }
    void setAdjustsImageWhenDisabled(bool adjusts);

    // ---- layout ----
    UIEdgeInsets contentEdgeInsets() const { return contentInsets_; }
    void setContentEdgeInsets(const UIEdgeInsets& insets);
    UIEdgeInsets titleEdgeInsets() const { return titleInsets_; }
    void setTitleEdgeInsets(const UIEdgeInsets& insets);
    UIEdgeInsets imageEdgeInsets() const { return imageInsets_; }
    void setImageEdgeInsets(const UIEdgeInsets& insets);
    // The image and the one-line title side by side, plus the content insets; at least
    // the background image's size.
    CGSize intrinsicContentSize() const override;
    CGSize sizeThatFits(CGSize size) const override;
    void layoutSubviews() override;

    // ---- state ----
    void setEnabled(bool enabled) override;
    void setSelected(bool selected) override;
    void setHighlighted(bool highlighted) override;

    // ---- callbacks ----
    void tintColorDidChange() override;
    void didMoveToSuperview() override;
    void didMoveToWindow() override;

protected:
    friend class UIView;
    explicit UIButton(ButtonType type);

    // Makes a button (of this class or a subclass T whose constructor takes the button
    // type first) with its parts in place.
    template <class T, class... Args>
    static std::shared_ptr<T> makeButton(const CGRect& frame, ButtonType type, Args&&... args)
    {
        auto button = make<T>(frame, type, std::forward<Args>(args)...);
        button->installParts();
        return button;
    }

private:
    template <class Value>
    using PerState = std::map<State, Value>;
    template <class Value>
    static std::optional<Value> lookup(const PerState<Value>& values, State state);
    template <class Value>
    void store(PerState<Value>& values, std::optional<Value> value, State state);

    void installParts();
    // Shows the current state's title, colours and images.
    void updateContent();

    ButtonType type_;
    PerState<std::string> titles_;
    PerState<NSAttributedString> attributedTitles_;
    PerState<UIColor> titleColors_;
    PerState<UIImage> images_;
    PerState<UIImage> backgroundImages_;
    UIEdgeInsets contentInsets_;
    UIEdgeInsets titleInsets_;
    UIEdgeInsets imageInsets_;
    bool adjustsImageWhenHighlighted_ = true;
    bool adjustsImageWhenDisabled_ = true;
    std::shared_ptr<UIImageView> backgroundView_;
    std::shared_ptr<UIImageView> imageView_;
    std::shared_ptr<UILabel> titleLabel_;
};

} // namespace platform
