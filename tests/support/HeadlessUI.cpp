#include "tests/support/HeadlessUI.hpp"

#include <cmath>
#include <gtest/gtest.h>

HeadlessUI::HeadlessUI(platform::DeviceProfile profile)
    : screen_(profile)
{
    screen_.setTimeAdvancer([this](double seconds) { loop_.advance(seconds); });
    window_ = screen_.makeKeyWindow();
}

std::uint32_t HeadlessUI::pixelAt(platform::CGPoint point)
{
    auto image = screen_.render();
    const double scale = screen_.profile().scale;
    const int column = static_cast<int>(std::floor(point.x * scale));
    const int row = static_cast<int>(std::floor(point.y * scale));
    if (!image || column < 0 || row < 0 || column >= image->width() || row >= image->height()) {
        ADD_FAILURE() << "no pixel at (" << point.x << ", " << point.y << ")";
        return 0;
    }
    return image->pixel(column, row);
}
