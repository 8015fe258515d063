#pragma once

class SettingsScene;

// Hears that the player left the settings with the back button; the receiver (the
// gallery) pops the scene.
class SettingsSceneDelegate {
public:
    virtual ~SettingsSceneDelegate() = default;
    virtual void settingsSceneDidClose(SettingsScene& scene) = 0;
};
