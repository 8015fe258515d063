#pragma once

#include "platform/ui/core/UIView.hpp"

#include <utility>
#include <vector>

// A view that records the touches it is sent: the phase of each call (touchesCancelled
// records cancelled, whatever the touch's own phase) and the location in its own space.
class TouchRecordingView : public platform::UIView {
public:
    static std::shared_ptr<TouchRecordingView> create(const platform::CGRect& frame)
    {
        return make<TouchRecordingView>(frame);
    }

    std::vector<std::pair<platform::UITouch::Phase, platform::CGPoint>> received;

    std::vector<platform::UITouch::Phase> phases() const
    {
        std::vector<platform::UITouch::Phase> result;
        for (const auto& entry : received)
            result.push_back(entry.first);
        return result;
    }

    void touchesBegan(const platform::UITouchSet& t, const platform::UIEvent&) override
    {
        record(platform::UITouch::Phase::began, t);
    }
    void touchesMoved(const platform::UITouchSet& t, const platform::UIEvent&) override
    {
        record(platform::UITouch::Phase::moved, t);
    }
    void touchesEnded(const platform::UITouchSet& t, const platform::UIEvent&) override
    {
        record(platform::UITouch::Phase::ended, t);
    }
    void touchesCancelled(const platform::UITouchSet& t, const platform::UIEvent&) override
    {
        record(platform::UITouch::Phase::cancelled, t);
    }

private:
    void record(platform::UITouch::Phase phase, const platform::UITouchSet& touches)
    {
        received.emplace_back(phase, touches[0]->location(this));
    }
};
