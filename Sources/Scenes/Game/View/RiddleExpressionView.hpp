#pragma once

#include "Sources/Common/Model/Riddle/Riddle.hpp"
#include "platform/ui/core/UIView.hpp"

#include <memory>

// The riddle's expression above the drawing: a text, an arithmetic expression in the
// game's font, or a picture fitted inside the view; empty for a riddle whose picture has
// a missing part (the content view shows that one). Fixed once made. Main thread; stops
// the program when the picture is missing.
class RiddleExpressionView : public platform::UIView {
public:
    // --- creation
    static std::shared_ptr<RiddleExpressionView> create(Riddle riddle);

    // --- content
    const Riddle& riddle() const { return riddle_; }

    // --- parts
    // Pinned to the view's edges; holds the expression.
    const std::shared_ptr<platform::UIView>& contentView() const { return contentView_; }

protected:
    friend class platform::UIView;
    explicit RiddleExpressionView(Riddle riddle);

private:
    void setupContent();
    void addExpression(const std::shared_ptr<platform::UIView>& view);

    Riddle riddle_;
    std::shared_ptr<platform::UIView> contentView_;
};
