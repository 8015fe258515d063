#include "Sources/Services/Tweaks/TweaksEditorViewController.hpp"

#ifdef RIDDLES_DEBUG_BUILD

#include "Sources/Generated/Strings.hpp"
#include "platform/ui/controls/UIButton.hpp"

using namespace platform;

std::shared_ptr<TweaksEditorViewController> TweaksEditorViewController::create(TweakStore& store)
{
    return make<TweaksEditorViewController>(store);
}

TweaksEditorViewController::TweaksEditorViewController(TweakStore& store)
    : store_(store)
{
}

std::string TweaksEditorViewController::title(const Tweak& tweak, bool value)
{
    return std::string(tweak.group) + " · " + std::string(tweak.name) + ": " + (value ? "on" : "off");
}

const std::vector<std::shared_ptr<UIButton>>& TweaksEditorViewController::buttons()
{
    view();
    return buttons_;
}

void TweaksEditorViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    const double width = view()->bounds().width();
    double y = 48;
    auto addButton = [&](const std::string& text, std::function<void(UIControl&)> action) {
        auto button = UIButton::create(CGRect::fromXYWH(16, y, width - 32, 40));
        button->setTitle(text, UIControl::State::normal);
        button->setTitleColor(UIColor::black(), UIControl::State::normal);
        actions_.push_back(button->addAction(std::move(action), UIControl::Event::touchUpInside));
        view()->addSubview(button);
        buttons_.push_back(button);
        y += 48;
    };
    for (const auto& tweak : store_.tweaks()) {
        addButton(title(tweak, store_.value(tweak)), [this, tweak](UIControl& control) {
            const bool value = !store_.value(tweak);
            store_.set(tweak, value);
            static_cast<UIButton&>(control).setTitle(title(tweak, value), UIControl::State::normal);
        });
    }
    addButton(Strings::General::ok(), [this](UIControl&) { dismiss(true); });
}

#endif
