#pragma once

#include "Sources/Common/Model/Riddle/Riddle.hpp"
#include "platform/graphics/UIImage.hpp"
#include "platform/ui/core/UIView.hpp"

#include <memory>

// The riddle's picture area behind the drawing: the picture with a missing part for a
// riddle that has one (nothing for the other kinds), replaced by the answer once the
// riddle is solved (the completed picture, or the number in large thin digits). Made and
// owned by the game screen. Main thread; stops the program when a picture is missing.
class RiddleContentView : public platform::UIView {
public:
    // --- creation (shows the riddle at once)
    static std::shared_ptr<RiddleContentView> create(Riddle riddle);

    // --- content
    const Riddle& riddle() const { return riddle_; }
    // The riddle's own picture when it has one; nothing otherwise.
    void showRiddle();
    // The answer: its preview picture, or its number.
    void showAnswer();

    // --- parts
    // What fills the area now; an empty view outside the hierarchy when nothing does.
    const std::shared_ptr<platform::UIView>& workspaceView() const { return workspaceView_; }

protected:
    friend class platform::UIView;
    explicit RiddleContentView(Riddle riddle);

private:
    void clearWorkspace();
    void showFitted(const ImageAsset& picture);
    void showNumber(std::int64_t value);

    Riddle riddle_;
    std::shared_ptr<platform::UIView> workspaceView_;
};
