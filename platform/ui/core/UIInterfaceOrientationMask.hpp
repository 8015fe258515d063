#pragma once

namespace platform {

// The screen orientations a controller supports, as a set of bits.
enum class UIInterfaceOrientationMask : unsigned {
    portrait = 1u << 1,
    portraitUpsideDown = 1u << 2,
    landscapeRight = 1u << 3,
    landscapeLeft = 1u << 4,
    landscape = landscapeLeft | landscapeRight,
    all = portrait | portraitUpsideDown | landscape,
    allButUpsideDown = portrait | landscape,
};

constexpr UIInterfaceOrientationMask operator|(UIInterfaceOrientationMask a, UIInterfaceOrientationMask b)
{
    return static_cast<UIInterfaceOrientationMask>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

constexpr UIInterfaceOrientationMask operator&(UIInterfaceOrientationMask a, UIInterfaceOrientationMask b)
{
    return static_cast<UIInterfaceOrientationMask>(static_cast<unsigned>(a) & static_cast<unsigned>(b));
}

// Whether every orientation of `part` is in `mask`.
constexpr bool contains(UIInterfaceOrientationMask mask, UIInterfaceOrientationMask part)
{
    return (mask & part) == part;
}

} // namespace platform
