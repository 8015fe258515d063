#pragma once

// A named image of the application's resources. Riddles keep their pictures as
// ImageAsset values; elsewhere an image is named where it is used. Loading finds the
// image in the asset bundle at every call (no cache of its own) and stops the program
// when the image is missing: a missing asset is a programmer error, and the start-up
// check has already made sure the resource folder is there.

#include "Sources/Catalogue/Assets/AssetBundle.hpp"
#include "platform/graphics/UIImage.hpp"

#include <cstdint>
#include <functional>
#include <string>

struct ImageAsset {
    std::string name;

    // The image as the screen shows it: an SVG drawn at its own size times the screen's
    // scale (the device profile's), a PNG at scale 1. Stops with "Unable to load image
    // asset named <name>." when it is missing or cannot be decoded.
    platform::UIImage image(const AssetBundle& bundle = AssetBundle::shared()) const;

    friend bool operator==(const ImageAsset&, const ImageAsset&) = default;
};

// A source of uniformly random 64-bit words.
using RandomWordSource = std::function<std::uint64_t()>;
// The system's random source.
std::uint64_t systemRandomWord();

// One of the three paper textures, "paper_texture", "crambled_paper_texture" and
// "lined_paper_texture", each with equal probability. All three are loaded first, so a
// missing one stops the program before the choice.
platform::UIImage randomPaperTexture(const RandomWordSource& random = systemRandomWord,
    const AssetBundle& bundle = AssetBundle::shared());

// A uniform index below the bound from 64-bit words, without bias: the high half of
// word × bound, drawing again while the low half falls below (2^64 - bound) mod bound.
std::uint64_t uniformIndex(std::uint64_t bound, const RandomWordSource& random);
