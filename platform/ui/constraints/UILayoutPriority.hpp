#pragma once

namespace platform {

// How strongly a layout wish holds, from 1 to 1000; 1000 is required. Views carry their
// content-hugging and compression-resistance priorities as these values; stack views and
// the constraint solver read them. A plain value.
struct UILayoutPriority {
    double rawValue = 1000;

    static constexpr UILayoutPriority required() { return { 1000 }; }
    static constexpr UILayoutPriority defaultHigh() { return { 750 }; }
    static constexpr UILayoutPriority defaultLow() { return { 250 }; }
    static constexpr UILayoutPriority fittingSizeLevel() { return { 50 }; }

    friend constexpr auto operator<=>(const UILayoutPriority&, const UILayoutPriority&) = default;
};

} // namespace platform
