#pragma once

#include <string>

// A named image of the application's resources. The riddle model only names its pictures;
// loading them is the resource module's concern, whose ImageAsset takes this one's place
// once the two are linked together.
struct ImageAsset {
    std::string name;

    friend bool operator==(const ImageAsset&, const ImageAsset&) = default;
};
