#pragma once

#include "Sources/Common/Model/Riddle/Riddle.hpp"

// What the gallery screen asks of the scene that holds it (held weakly): the scene
// decides the navigation. Main thread.
class GalleryViewControllerDelegate {
public:
    virtual ~GalleryViewControllerDelegate() = default;

    // An open card was tapped (or a locked one while the "open any level" tweak is on).
    virtual void openRiddle(const Riddle& riddle) = 0;
    // The store item of the bar was tapped.
    virtual void openStore() = 0;
    // The settings item of the bar was tapped.
    virtual void openSettings() = 0;
};
