#pragma once

// How the local ad client answers for one ad type: what a load ends in and after how
// long, whether presenting fails, whether the client refuses to show, and how long a
// rewarded video runs. The defaults are what the game sees outside tests: a fill after
// about a second, a 15-second video.

#include <nlohmann/json_fwd.hpp>

#include <map>
#include <string>

namespace platform {

struct LocalAdScript {
    enum class Load { fill, noFill, failure };

    Load load = Load::fill;
    // Seconds from the load's start to its outcome; longer than a placement's allowed
    // loading time, it makes the provider time out.
    double loadDelay = 1.0;
    bool presentFails = false;
    // The client's "can show" answers no.
    bool refusesShow = false;
    // Seconds a rewarded video runs before it has earned its reward.
    double videoLength = 15.0;

    friend bool operator==(const LocalAdScript&, const LocalAdScript&) = default;
};

// Scripts by ad type bit from a simulation file's JSON object, whose keys are
// "interstitial", "rewarded_video" and "banner", each an object of
//   "load": "fill" | "no_fill" | "failure", "load_delay": seconds,
//   "present_fails": bool, "refuses_show": bool, "video_length": seconds.
// Starts from `scripts`; a member that is missing keeps its value. Throws
// std::invalid_argument naming the first member that is not understood.
std::map<int, LocalAdScript> localAdScripts(const nlohmann::json& simulation, std::map<int, LocalAdScript> scripts);

} // namespace platform
