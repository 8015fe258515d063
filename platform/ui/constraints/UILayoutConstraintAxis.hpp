#pragma once

namespace platform {

// The direction a size or a priority applies to; also a stack view's axis.
enum class UILayoutConstraintAxis { horizontal, vertical };

} // namespace platform
