/*
 * Subscribes to a control's taps with a closure that owns the list of sounds and looks up the
 * sound service at each tap, not at subscription. Each call adds another subscription, so calling
 * it twice for one control requests the sounds twice per tap.
 */
#include "Sources/Common/Extensions/UIControl+Sound.hpp"

#include "Sources/Services/AppWorld/AppWorld.hpp"

using namespace platform;

void playSoundOnTap(UIControl& control, std::vector<Sound> sounds)
{
    control.disposeBag() += control.controlEvent(UIControl::Event::touchUpInside)
                                .subscribe([sounds = std::move(sounds)](const UIControl::Event&) {
                                    AppWorld::shared().sounds->play(sounds);
                                });
}
