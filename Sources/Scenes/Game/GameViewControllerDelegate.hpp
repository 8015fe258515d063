#pragma once

struct Riddle;

// What leaves the game screen: implemented by the game scene, which is also the controller
// the no-hints popup is presented on. Called on the main thread.
class GameViewControllerDelegate {
public:
    virtual ~GameViewControllerDelegate() = default;

    // The post-win delay after a correct answer has passed.
    virtual void didSolve(const Riddle& riddle) = 0;
    // The player confirmed a skip and the model has recorded it.
    virtual void didSkip(const Riddle& riddle) = 0;
    // The player pressed the exit button.
    virtual void didExit(const Riddle& riddle) = 0;
    // The no-hints popup was closed; `openStore` when the player chose the store.
    virtual void didCloseNoHintsPopup(bool openStore) = 0;
    // The player tapped the hint counter in the bar.
    virtual void didRequestStore() = 0;
};
