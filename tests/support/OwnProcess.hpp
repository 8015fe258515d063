#pragma once

#include <gtest/gtest.h>

#include <string>

// Some of the program's state is made once per process (the service container, the device
// kind). A case that needs it not yet made needs a process of its own: CTest gives every
// case one, while a test executable run directly runs its cases one after another in one
// process. Such a case skips there with this message, which says how to run it.
inline std::string needsOwnProcess(const std::string& why)
{
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    const std::string name = std::string(test->test_suite_name()) + "\\." + test->name();
    return why + ": this case needs a process of its own; run it through CTest, which gives every case one (ctest --test-dir build/test -R '^"
        + name + "$')";
}
