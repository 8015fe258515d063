#include "Sources/Services/Sounds/Haptic.hpp"

#include "platform/ui/app/UISelectionFeedbackGenerator.hpp"

namespace {

platform::UINotificationFeedbackGenerator& notificationGenerator()
{
    static platform::UINotificationFeedbackGenerator generator;
    return generator;
}

platform::UISelectionFeedbackGenerator& selectionGenerator()
{
    static platform::UISelectionFeedbackGenerator generator;
    return generator;
}

struct LiveFeedback {
    void operator()(const Haptic::Impact& impact) const
    {
        platform::UIImpactFeedbackGenerator(impact.style).impactOccurred();
    }
    void operator()(const Haptic::Notification& notification) const
    {
        notificationGenerator().notificationOccurred(notification.type);
        notificationGenerator().prepare();
    }
    void operator()(const Haptic::Selection&) const
    {
        selectionGenerator().selectionChanged();
        selectionGenerator().prepare();
    }
};

} // namespace

Haptic Haptic::live()
{
    return Haptic { [](const Event& event) { std::visit(LiveFeedback {}, event); } };
}

std::size_t hashValue(const Haptic::Event& event)
{
    const std::size_t payload = std::visit(
        [](const auto& value) -> std::size_t {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, Haptic::Impact>)
                return static_cast<std::size_t>(value.style);
            else if constexpr (std::is_same_v<T, Haptic::Notification>)
                return static_cast<std::size_t>(value.type);
            else
                return 0;
        },
        event);
    return event.index() * 31 + payload;
}
