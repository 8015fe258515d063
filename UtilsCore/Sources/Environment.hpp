#pragma once

#include <memory>

class ErrorTracker;

// Process-wide flags read by start-up, the debug tweaks and the screens, and the
// installed error tracker. Static members only; any thread may read them.
class Environment {
public:
    Environment() = delete;

    // True in development builds, false in release builds.
    static bool isDebug();
    // True when the process environment holds "XCTestConfigurationFilePath", with any
    // value (an empty one too). Read anew on every call.
    static bool isRunningTests();
    // The device idiom, computed once on first use and kept.
    static bool isPhone();
    static bool isPad();

    // The receiver of soft assertions; empty until the application installs one.
    // Installing one also routes the platform layer's problem reports
    // (platform::reportProblem) into soft assertions. Safe from any thread.
    static std::shared_ptr<ErrorTracker> errorTracker();
    static void setErrorTracker(std::shared_ptr<ErrorTracker> tracker);
};
