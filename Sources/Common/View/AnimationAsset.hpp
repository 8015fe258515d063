#pragma once

// The game's vector animations, one case per file in the resources' "animations" folder,
// and the factory of their views. Main thread.

#include "platform/foundation/Bundle.hpp"
#include "platform/ui/animation/AnimationView.hpp"

#include <array>
#include <memory>
#include <string>

enum class AnimationAsset {
    clockLoading,  // "clock_loading_animation.json": the loading overlay, looping
    confetti,      // "confetti_animation.json": the win screen, looping
    consentPencil, // "consent_pencil_animation.json": the consent screen, looping
    fireworks,     // "fireworks_animation.json": the game screen, played once
    star,          // "star_animation.json": the tutorial overlay, looping
    three,         // "three_animation.json": the tutorial overlay, looping
};

inline constexpr std::array<AnimationAsset, 6> allAnimationAssets { AnimationAsset::clockLoading, AnimationAsset::confetti,
    AnimationAsset::consentPencil, AnimationAsset::fireworks, AnimationAsset::star, AnimationAsset::three };

// The file name, extension included.
const std::string& fileName(AnimationAsset asset);

// The resources' folder of the animation files.
inline constexpr const char* animationsFolder = "animations";

// A view of the asset's animation from the bundle, with the loop mode and an aspect-fit
// content mode, not yet playing; a new empty view when the bundle has no such file (not
// an error: nothing plays).
std::shared_ptr<platform::AnimationView> makeAnimationView(AnimationAsset asset, platform::AnimationView::LoopMode loopMode,
    const platform::Bundle& bundle = platform::Bundle::main());
