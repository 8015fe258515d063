#pragma once

#include "Sources/Common/Model/Classification/Doodle.hpp"
#include "Sources/Common/Model/Riddle/DoodleBox.hpp"
#include "Sources/Catalogue/Assets/ImageAsset.hpp"

#include <vector>

// The drawing that answers a picture riddle: a doodle category (or one of its accepted
// similar categories, in the order given, repeats allowed) drawn inside a region of the
// riddle's picture.
struct DoodleAnswer {
    Doodle doodle = Doodle::unknown;
    std::vector<Doodle> similarDoodles;
    ImageAsset preview;
    DoodleBox box;

    friend bool operator==(const DoodleAnswer&, const DoodleAnswer&) = default;
};
