#pragma once

namespace platform {

// A blur of what lies behind a view, in one of the platform's styles. A plain value.
struct UIBlurEffect {
    enum class Style { extraLight, light, dark, regular, prominent };

    Style style = Style::regular;

    friend constexpr bool operator==(const UIBlurEffect&, const UIBlurEffect&) = default;
};

} // namespace platform
