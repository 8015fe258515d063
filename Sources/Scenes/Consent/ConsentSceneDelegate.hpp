#pragma once

class ConsentScene;

// Hears that the player agreed on the consent screen and answered the notification
// question; the receiver decides what comes next (the root scene shows the gallery).
class ConsentSceneDelegate {
public:
    virtual ~ConsentSceneDelegate() = default;
    virtual void consentSceneDidFinish(ConsentScene& scene) = 0;
};
