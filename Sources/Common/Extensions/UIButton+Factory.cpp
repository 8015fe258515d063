/*
 * Builds the buttons in layers: makeImageButton sets up the common look, and makeOptionButton and
 * makeLinkButton start from its result and then add to it or override parts of it. makeIconButton
 * stands apart and configures a bare ExtendedButton. The factories place no button in a view
 * hierarchy, and apart from the option button's sound they attach no tap action, so both are left
 * to the caller.
 */
#include "Sources/Common/Extensions/UIButton+Factory.hpp"

#include "Sources/Catalogue/Assets/ImageAsset.hpp"
#include "Sources/Common/Extensions/ConstraintMaker+Steps.hpp"
#include "Sources/Common/Extensions/UIControl+Sound.hpp"
#include "platform/graphics/NSAttributedString.hpp"

using namespace platform;

std::shared_ptr<ExtendedButton> makeImageButton(const ImageButtonParameters& parameters)
{
    auto button = ExtendedButton::create();
    button->setHightlightAlpha(1.0);
    button->setTapAreaInsets(parameters.tapAreaInsets);
    button->setImage(parameters.image, UIControl::State::normal);
    button->setTitle(parameters.title, UIControl::State::normal);
    button->setTitleColor(parameters.titleColor, UIControl::State::normal);
    button->setTintColor(parameters.titleColor);
    const auto& label = button->titleLabel();
    label->setFont(parameters.font);
    // Together with the single line below, this shrinks a long title instead of wrapping it.
    label->setAdjustsFontSizeToFitWidth(true);
    label->setBaselineAdjustment(UIBaselineAdjustment::alignCenters);
    label->setNumberOfLines(1);
    button->setContentEdgeInsets({ 0, 10, 0, 10 });
    return button;
}

std::shared_ptr<ExtendedButton> makeIconButton(const UIImage& image)
{
    auto button = ExtendedButton::create();
    button->setImage(image, UIControl::State::normal);
    button->setTintColor(std::nullopt);
    button->sizeToFit();
    return button;
}

std::shared_ptr<ExtendedButton> makeOptionButton(const ImageButtonParameters& parameters, const std::string& backgroundImage)
{
    auto button = makeImageButton(parameters);
    playSoundOnTap(*button, Sound::tapFeedback());
    // The size is fixed whatever the content: the side insets of 10 leave 139 - 20 = 119 points
    // across for the image and title.
    makeConstraints(*button, [](ConstraintMaker& make) { constrainSize(make, { 139, 41 }); });
    // The background has its own slot, so an image given in the parameters is still shown in front
    // of it.
    button->setBackgroundImage(ImageAsset { backgroundImage }.image(), UIControl::State::normal);
    return button;
}

std::shared_ptr<ExtendedButton> makeLinkButton(const std::string& text, const std::string& underlined,
    const UIColor& color, const UIFont& font, int numberOfLines)
{
    NSParagraphStyle paragraph;
    paragraph.alignment = NSTextAlignment::center;
    paragraph.lineBreakMode = NSLineBreakMode::byWordWrapping;
    TextAttributes attributes;
    attributes.font = font;
    attributes.foregroundColor = color;
    attributes.paragraphStyle = paragraph;
    NSAttributedString title(text, attributes);
    // Searching for an empty string succeeds at position 0, so that case is turned into "not
    // found" first. Otherwise it would go on with a range of length 0.
    if (const auto at = underlined.empty() ? std::string::npos : text.find(underlined); at != std::string::npos) {
        // Positions count UTF-16 code units: measure the two stretches as texts of their own.
        const std::size_t location = NSAttributedString(text.substr(0, at)).length();
        // For the UTF-8 text "Été: terms" with "terms" underlined, find gives byte 7, but the
        // title needs location 5 and length 5, because each accented letter takes two bytes and
        // one UTF-16 unit.
        const std::size_t length = NSAttributedString(underlined).length();
        TextAttributes underline;
        underline.underlineStyle = NSUnderlineStyle::single;
        // Only the underline is added over this range; the font, colour and paragraph style were
        // given to the whole title when it was created.
        title.addAttributes(underline, { location, length });
    }
    auto button = makeImageButton({ .font = UIFont::systemFont(18, UIFontWeight::semibold()) });
    // This has to follow makeImageButton, which limits the title to one line.
    button->titleLabel()->setNumberOfLines(numberOfLines);
    button->setAttributedTitle(title, UIControl::State::normal);
    return button;
}
