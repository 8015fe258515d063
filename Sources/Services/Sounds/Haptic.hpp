#pragma once

// A haptic feedback maker: one function from an event to the feedback it makes. The live
// value drives the platform's feedback generators, which on the desktop accept every
// event and make nothing (there is no haptic engine); tests pass a value that records.

#include "platform/ui/app/UIImpactFeedbackGenerator.hpp"
#include "platform/ui/app/UINotificationFeedbackGenerator.hpp"

#include <cstddef>
#include <functional>
#include <variant>

struct Haptic {
    using ImpactStyle = platform::UIImpactFeedbackGenerator::FeedbackStyle;
    using NotificationType = platform::UINotificationFeedbackGenerator::FeedbackType;

    // ---- Events ----
    struct Selection {
        friend bool operator==(const Selection&, const Selection&) = default;
    };
    struct Impact {
        ImpactStyle style;
        friend bool operator==(const Impact&, const Impact&) = default;
    };
    struct Notification {
        NotificationType type;
        friend bool operator==(const Notification&, const Notification&) = default;
    };
    // Equal when of the same case with the same payload.
    using Event = std::variant<Selection, Impact, Notification>;

    // Makes one feedback for the event.
    std::function<void(const Event&)> generateFeedbackForEvent;

    // An impact makes a fresh generator each time; notifications and selections use one
    // generator each, made on first use, kept for the process and prepared again after
    // each use.
    static Haptic live();
};

std::size_t hashValue(const Haptic::Event& event);
