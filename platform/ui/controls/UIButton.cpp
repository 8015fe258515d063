/*
 * Keeps a button's titles, colours and images per control state and shows those of the current
 * state in three subviews. The content setters go through store(), and changes of state, tint or
 * place in the hierarchy arrive through overrides; both end in updateContent(), which looks the
 * values up, fills the label and image views and asks for a new layout. intrinsicContentSize() and
 * layoutSubviews() read the subviews rather than the per-state tables, so they reflect whatever
 * updateContent() last put there.
 */
#include "platform/ui/controls/UIButton.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// How much of a system button's content shows while it is pressed.
constexpr CGFloat systemHighlightAlpha = 0.2;
// A system button's title and images while disabled.
constexpr UIColor systemDisabledColor { 0.6, 1.0 };

// The image with every pixel moved towards black (amount > 0) or white (amount < 0),
// keeping its coverage: how a custom button shows a pressed or a disabled image.
UIImage shaded(const UIImage& image, CGFloat amount)
{
    if (image.isEmpty())
        return image;
    std::vector<std::uint32_t> pixels = image.cgImage().pixels();
    for (std::uint32_t& pixel : pixels) {
        const std::uint32_t a = pixel >> 24;
        auto channel = [&](int shift) {
            const CGFloat c = static_cast<CGFloat>((pixel >> shift) & 0xFF);
            const CGFloat target = amount > 0 ? 0.0 : static_cast<CGFloat>(a); // premultiplied white is a
            const CGFloat k = std::abs(amount);
            // Moves the channel the fraction k of the way to its target. With alpha 200 and a
            // channel of 100, an amount of 0.3 gives 70 and -0.4 gives 140; the target is at most
            // alpha, so a valid premultiplied channel stays valid.
            return static_cast<std::uint32_t>(std::lround(c + (target - c) * k)) << shift;
        };
        pixel = (a << 24) | channel(16) | channel(8) | channel(0);
    }
    return UIImage(*CGImage::make(image.cgImage().width(), image.cgImage().height(), std::move(pixels)), image.scale(),
        image.renderingMode());
}

constexpr CGFloat darkenWhenHighlighted = 0.3;
constexpr CGFloat lightenWhenDisabled = -0.4;

} // namespace

// ---- creation ----

UIButton::UIButton(ButtonType type)
    : type_(type)
{
}

std::shared_ptr<UIButton> UIButton::create(ButtonType type) { return makeButton<UIButton>(CGRect::zero(), type); }

void UIButton::installParts()
{
    backgroundView_ = UIImageView::create();
    imageView_ = UIImageView::create();
    imageView_->setContentMode(UIViewContentMode::center);
    // titleLabel_ is made last: updateContent() takes a non-null label as the sign that the other
    // two views exist as well.
    titleLabel_ = UILabel::create();
    titleLabel_->setFont(UIFont::systemFont(15));
    addSubview(backgroundView_);
    addSubview(imageView_);
    addSubview(titleLabel_);
    updateContent();
}

// ---- content per state ----

template <class Value>
std::optional<Value> UIButton::lookup(const PerState<Value>& values, State state)
{
    // An exact match wins, then the normal entry. No other state is tried: with entries for normal
    // and selected, asking for highlighted gives the normal one.
    if (auto it = values.find(state); it != values.end())
        return it->second;
    if (auto it = values.find(State::normal); it != values.end())
        return it->second;
    return std::nullopt;
}

template <class Value>
void UIButton::store(PerState<Value>& values, std::optional<Value> value, State state)
{
    // No value removes the entry, so the state falls back to normal again. An empty string is a
    // value and is stored, so it does not fall back.
    if (value)
        values.insert_or_assign(state, std::move(*value));
    else
        values.erase(state);
    updateContent();
}

std::optional<std::string> UIButton::title(State state) const { return lookup(titles_, state); }
void UIButton::setTitle(std::optional<std::string> title, State state) { store(titles_, std::move(title), state); }
std::optional<NSAttributedString> UIButton::attributedTitle(State state) const
{
    return lookup(attributedTitles_, state);
}
void UIButton::setAttributedTitle(std::optional<NSAttributedString> title, State state)
{
    store(attributedTitles_, std::move(title), state);
}
std::optional<UIColor> UIButton::titleColor(State state) const { return lookup(titleColors_, state); }
void UIButton::setTitleColor(std::optional<UIColor> color, State state) { store(titleColors_, color, state); }
std::optional<UIImage> UIButton::image(State state) const { return lookup(images_, state); }
void UIButton::setImage(std::optional<UIImage> image, State state) { store(images_, std::move(image), state); }
std::optional<UIImage> UIButton::backgroundImage(State state) const { return lookup(backgroundImages_, state); }
void UIButton::setBackgroundImage(std::optional<UIImage> image, State state)
{
    store(backgroundImages_, std::move(image), state);
}

std::optional<std::string> UIButton::currentTitle() const
{
    // An attributed title wins even when it comes from the normal entry and a plain title was set
    // for the current state itself.
    if (auto attributed = currentAttributedTitle())
        return attributed->string();
    return title(state());
}

std::optional<NSAttributedString> UIButton::currentAttributedTitle() const { return attributedTitle(state()); }

UIColor UIButton::currentTitleColor() const
{
    // A colour set for normal is found here for other states too, so the title of a system button
    // that has one no longer turns grey when disabled.
    if (auto color = titleColor(state()))
        return *color;
    if (type_ == ButtonType::custom)
        return UIColor::white();
    return isEnabled() ? tintColor() : systemDisabledColor;
}

std::optional<UIImage> UIButton::currentImage() const { return image(state()); }
std::optional<UIImage> UIButton::currentBackgroundImage() const { return backgroundImage(state()); }

// ---- appearance ----

void UIButton::setAdjustsImageWhenHighlighted(bool adjusts)
{
    adjustsImageWhenHighlighted_ = adjusts;
    updateContent();
}

void UIButton::setAdjustsImageWhenDisabled(bool adjusts)
{
    adjustsImageWhenDisabled_ = adjusts;
    updateContent();
}

void UIButton::updateContent()
{
    if (!titleLabel_)
        return; // still being made
    const State current = state();
    const CGSize sizeBefore = intrinsicContentSize();

    if (auto attributed = currentAttributedTitle())
        titleLabel_->setAttributedText(std::move(attributed));
    else
        titleLabel_->setText(title(current));
    titleLabel_->setTextColor(currentTitleColor());
    const auto text = titleLabel_->text();
    // A hidden label counts as zero size in intrinsicContentSize() and layoutSubviews().
    titleLabel_->setHidden(!text || text->empty());

    // A custom button shades an image that was not given for the state it is in.
    auto adjusted = [&](const PerState<UIImage>& images) -> std::optional<UIImage> {
        auto image = lookup(images, current);
        if (!image || type_ != ButtonType::custom)
            return image;
        // Shading is for an image borrowed from the normal entry. Highlighted is tested first, so
        // when both adjustments apply the image is darkened, not lightened.
        if (isHighlighted() && adjustsImageWhenHighlighted_ && !images.contains(current))
            return shaded(*image, darkenWhenHighlighted);
        if (!isEnabled() && adjustsImageWhenDisabled_ && !images.contains(current))
            return shaded(*image, lightenWhenDisabled);
        return image;
    };
    auto image = adjusted(images_);
    // Template rendering lets the tint colour the image; an image with an explicit rendering mode
    // keeps it.
    if (image && type_ == ButtonType::system && image->renderingMode() == UIImageRenderingMode::automatic)
        image = image->withRenderingMode(UIImageRenderingMode::alwaysTemplate);
    imageView_->setImage(image);
    imageView_->setHidden(!image);
    imageView_->setTintColor(
        type_ == ButtonType::system && !isEnabled() ? std::optional(systemDisabledColor) : std::nullopt);
    auto background = adjusted(backgroundImages_);
    backgroundView_->setImage(background);
    backgroundView_->setHidden(!background);

    const CGFloat contentAlpha = type_ == ButtonType::system && isHighlighted() ? systemHighlightAlpha : 1.0;
    titleLabel_->setAlpha(contentAlpha);
    imageView_->setAlpha(contentAlpha);

    // Even at an unchanged size the parts may need new frames: under a large background image the
    // title can grow without changing the total.
    if (intrinsicContentSize() != sizeBefore)
        invalidateIntrinsicContentSize();
    else
        setNeedsLayout();
}

// ---- layout ----

void UIButton::setContentEdgeInsets(const UIEdgeInsets& insets)
{
    // Content insets are part of the intrinsic size; the title and image insets below are not, and
    // so just need a new layout.
    contentInsets_ = insets;
    invalidateIntrinsicContentSize();
}

void UIButton::setTitleEdgeInsets(const UIEdgeInsets& insets)
{
    titleInsets_ = insets;
    setNeedsLayout();
}

void UIButton::setImageEdgeInsets(const UIEdgeInsets& insets)
{
    imageInsets_ = insets;
    setNeedsLayout();
}

CGSize UIButton::intrinsicContentSize() const
{
    const CGSize image = imageView_->image() ? imageView_->image()->size() : CGSize {};
    CGSize title = titleLabel_->isHidden() ? CGSize {} : titleLabel_->intrinsicContentSize();
    // A 20 by 20 image, a 50 by 18 title and insets of 10 at the sides and 5 above and below give
    // 90 by 30; a 100 by 20 background widens that to 100 by 30.
    CGSize size { image.width + title.width + contentInsets_.left + contentInsets_.right,
        std::max(image.height, title.height) + contentInsets_.top + contentInsets_.bottom };
    if (backgroundView_->image()) {
        const CGSize background = backgroundView_->image()->size();
        size = { std::max(size.width, background.width), std::max(size.height, background.height) };
    }
    return size;
}

CGSize UIButton::sizeThatFits(CGSize) const { return intrinsicContentSize(); }

void UIButton::layoutSubviews()
{
    backgroundView_->setFrame(bounds());
    const CGRect content = bounds().inset(contentInsets_);
    const CGSize image = imageView_->image() ? imageView_->image()->size() : CGSize {};
    CGSize title;
    if (!titleLabel_->isHidden()) {
        // The image keeps its full width and the title gets what is left, at least zero, so a long
        // title is cut to the content area.
        const CGFloat room = std::max(0.0, content.size.width - image.width - titleInsets_.left - titleInsets_.right);
        title = titleLabel_->sizeThatFits({ room, content.size.height });
        title = { std::min(title.width, room), std::min(title.height, std::max(0.0, content.size.height)) };
    }
    // Image and title are centred as one group: in content 100 wide starting at 0, a 20-wide image
    // and a 50-wide title begin at 15 and 35.
    const CGFloat left = content.origin.x + content.size.width / 2 - (image.width + title.width) / 2;
    const CGFloat middle = content.origin.y + content.size.height / 2;
    auto shift = [](const UIEdgeInsets& insets) {
        // Half the difference, so a left inset of 10 moves a part 5 to the right; equal insets
        // cancel out.
        return CGPoint { (insets.left - insets.right) / 2, (insets.top - insets.bottom) / 2 };
    };
    const CGPoint imageShift = shift(imageInsets_), titleShift = shift(titleInsets_);
    imageView_->setFrame(
        CGRect::fromXYWH(left + imageShift.x, middle - image.height / 2 + imageShift.y, image.width, image.height));
    titleLabel_->setFrame(CGRect::fromXYWH(
        left + image.width + titleShift.x, middle - title.height / 2 + titleShift.y, title.width, title.height));
}

// ---- state ----

void UIButton::setEnabled(bool enabled)
{
    // The base class goes first because updateContent() reads the state it changes; setSelected()
    // and setHighlighted() keep the same order.
    UIControl::setEnabled(enabled);
    updateContent();
}

void UIButton::setSelected(bool selected)
{
    UIControl::setSelected(selected);
    updateContent();
}

void UIButton::setHighlighted(bool highlighted)
{
    UIControl::setHighlighted(highlighted);
    updateContent();
}

// ---- callbacks ----

// The default title colour of a system button is the inherited tint.
void UIButton::tintColorDidChange() { updateContent(); }
// A new superview or window can bring another inherited tint, which currentTitleColor() reads.
void UIButton::didMoveToSuperview() { updateContent(); }
void UIButton::didMoveToWindow() { updateContent(); }

} // namespace platform
