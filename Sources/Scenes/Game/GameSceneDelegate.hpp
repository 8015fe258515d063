#pragma once

class GameScene;
struct Riddle;

// The two reports of a game scene, implemented by the gallery. Each scene reports at most
// once: the level is won (its popup closed), skipped or left, whichever comes first.
class GameSceneDelegate {
public:
    virtual ~GameSceneDelegate() = default;

    // The level is over: won and its win popup closed, or skipped.
    virtual void gameSceneDidFinish(GameScene& scene, const Riddle& riddle) = 0;
    // The player left the level with the exit button.
    virtual void gameSceneDidExit(GameScene& scene, const Riddle& riddle) = 0;
};
