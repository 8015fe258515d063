#pragma once

#include "platform/ui/core/UIWindow.hpp"
#include "tests/support/RecordingViewController.hpp"
#include "tests/support/VirtualMainLoop.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// A fresh main loop on virtual time, a key window of phone size (390 × 844 points) and a
// journal for recording controllers.
class ControllerTestFixture : public ::testing::Test {
protected:
    ControllerTestFixture() { window->makeKeyAndVisible(); }

    std::shared_ptr<RecordingViewController> make(const std::string& name)
    {
        return RecordingViewController::create(name, journal);
    }

    VirtualMainLoop loop;
    std::shared_ptr<CallJournal> journal = std::make_shared<CallJournal>();
    std::shared_ptr<platform::UIWindow> window = platform::UIWindow::create(platform::CGRect::fromXYWH(0, 0, 390, 844));
};
