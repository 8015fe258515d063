#pragma once

namespace platform {

// Lengths, coordinates and scales are doubles, as on the phone platform.
using CGFloat = double;

} // namespace platform
