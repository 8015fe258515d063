#pragma once

#include "platform/graphics/UIColor.hpp"
#include "platform/graphics/UIImage.hpp"

#include <optional>
#include <variant>

// What a screen shows behind its content: an image (none shows nothing), a colour, or
// nothing at all, so that whatever lies under the screen shows through. A plain value
// that owns its image or colour; BaseViewController applies it.
class Background {
public:
    struct Image {
        std::optional<platform::UIImage> image;
        friend bool operator==(const Image&, const Image&) = default;
    };
    struct Color {
        platform::UIColor color;
        friend bool operator==(const Color&, const Color&) = default;
    };
    struct Clear {
        friend bool operator==(const Clear&, const Clear&) = default;
    };
    using Value = std::variant<Image, Color, Clear>;

    // --- creation
    static Background image(std::optional<platform::UIImage> image) { return Background(Image { std::move(image) }); }
    static Background color(platform::UIColor color) { return Background(Color { color }); }
    static Background clear() { return Background(Clear {}); }

    // --- reading
    const Value& value() const { return value_; }

    friend bool operator==(const Background&, const Background&) = default;

private:
    explicit Background(Value value)
        : value_(std::move(value))
    {
    }

    Value value_;
};
