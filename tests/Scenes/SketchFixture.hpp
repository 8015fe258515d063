#pragma once

#include "Sources/Scenes/Game/Sketch/SketchViewController.hpp"
#include "Sources/Services/AppWorld/AppWorld.hpp"
#include "tests/support/ControllerTestFixture.hpp"
#include "tests/support/TouchDriver.hpp"

#include <set>
#include <vector>

// A sketch controller as the root of a phone-size window, strokes 6 points wide, fed
// touches on virtual time. The service container's date follows the virtual clock (so
// the finger's speed is exact) and every sound kind is on; both, and the container's
// players, are put back afterwards. Every published sketch is recorded.
class SketchFixture : public ControllerTestFixture {
protected:
    SketchFixture()
    {
        world.date = [this] { return platform::Date::fromTimeIntervalSince1970(1000 + loop.elapsed()); };
        world.settings.app->sounds = allSounds;
        sketch = SketchViewController::create();
        sketch->setStrokeWidth(6);
        window->setRootViewController(sketch);
        loop.runUntilIdle();
        recording = sketch->stateProperty().asObservable().subscribe(
            [this](const SketchState& state) { published.push_back(state); });
        published.clear();
    }

    ~SketchFixture() override
    {
        world.date = originalDate;
        world.settings.app->sounds = allSounds;
        world.sounds->players().clear();
    }

    // A shape of the test's strokes: black, 6 points wide.
    static Shape stroke(std::vector<platform::CGPoint> points) { return Shape { std::move(points), platform::UIColor::black(), 6 }; }

    // Draws a whole stroke through the points, 0.1 s apart, and lifts the finger.
    void draw(const std::vector<platform::CGPoint>& points)
    {
        touches.down(points.front());
        for (std::size_t i = 1; i < points.size(); ++i)
            touches.move(points[i], 0.1);
        touches.up(points.back(), 0.1);
    }

    const std::set<SoundType> allSounds { SoundType::fx, SoundType::music, SoundType::vibration };
    AppWorld& world = AppWorld::shared();
    const std::function<platform::Date()> originalDate = world.date;
    TouchDriver touches { *window, loop };
    std::shared_ptr<SketchViewController> sketch;
    std::vector<SketchState> published;
    platform::Disposable recording;
};
