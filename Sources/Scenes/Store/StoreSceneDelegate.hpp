#pragma once

class StoreScene;

// Told when a hint store has closed (after its dismissal). Main thread.
class StoreSceneDelegate {
public:
    virtual ~StoreSceneDelegate() = default;

    virtual void storeSceneDidClose(StoreScene& scene) = 0;
};
