#pragma once

#include "Sources/Services/Sounds/Sound.hpp"
#include "platform/ui/controls/UIControl.hpp"

#include <vector>

// Plays the sounds through the service container's sound service on each touch up
// inside the control, for as long as the control lives (the subscription is in the
// control's own dispose bag). What is heard or felt follows the sound settings. Main
// thread.
void playSoundOnTap(platform::UIControl& control, std::vector<Sound> sounds);
