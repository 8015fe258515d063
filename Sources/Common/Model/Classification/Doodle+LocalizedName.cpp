#include "Sources/Common/Model/Classification/Doodle.hpp"

// The display names come from the "Doodles" table of the string catalogue. Until the
// catalogue is linked in, every name reads as its key, which is exactly what the catalogue
// gives for a key that has no translation.
std::string localizedName(Doodle doodle)
{
    if (doodle == Doodle::unknown)
        return std::string(rawValue(doodle));
    return displayNameKey(doodle);
}
