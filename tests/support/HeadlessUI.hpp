#pragma once

#include "platform/ui/app/HeadlessScreen.hpp"
#include "platform/ui/core/UIWindow.hpp"
#include "tests/support/VirtualMainLoop.hpp"

#include <cstdint>
#include <memory>

// Everything a UI test stands on: a fresh main loop on virtual time, a headless phone
// screen (390 × 844 points at scale 2 unless the test passes another profile) whose
// gestures move that clock, and a key window over the screen.
//
//   HeadlessUI ui;
//   ui.window().addSubview(button);
//   ui.screen().tap({ 40, 60 });
//   ui.advance(0.3);
//   auto frame = ui.screen().render();
class HeadlessUI {
public:
    explicit HeadlessUI(platform::DeviceProfile profile = platform::DeviceProfile {});

    VirtualMainLoop& loop() { return loop_; }
    platform::HeadlessScreen& screen() { return screen_; }
    platform::UIWindow& window() { return *window_; }
    const std::shared_ptr<platform::UIWindow>& windowPointer() const { return window_; }
    void advance(double seconds) { loop_.advance(seconds); }

    // The colour of the pixel under a point of the window, from a fresh frame, as
    // premultiplied 0xAARRGGBB.
    std::uint32_t pixelAt(platform::CGPoint point);

private:
    VirtualMainLoop loop_;
    platform::HeadlessScreen screen_;
    std::shared_ptr<platform::UIWindow> window_;
};
