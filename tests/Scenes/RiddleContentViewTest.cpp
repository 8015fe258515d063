#include "Sources/Scenes/Game/View/RiddleContentView.hpp"
#include "Sources/Scenes/Game/View/RiddleExpressionView.hpp"

#include "Sources/Common/Appearance/UIFont+AppFont.hpp"
#include "platform/ui/controls/UIImageView.hpp"
#include "platform/ui/controls/UILabel.hpp"
#include "tests/Scenes/GameRiddles.hpp"
#include "tests/support/HeadlessUI.hpp"
#include "tests/support/UITestSupport.hpp"

#include <gtest/gtest.h>

#include <functional>

using namespace platform;

namespace {

class RiddleViewsTest : public ::testing::Test {
protected:
    template <class View>
    std::shared_ptr<View> show(std::shared_ptr<View> view, const CGRect& frame)
    {
        view->setFrame(frame);
        ui.window().addSubview(view);
        ui.window().layoutIfNeeded();
        return view;
    }

    HeadlessUI ui;
};

} // namespace

// What each kind of riddle shows in the expression view and in the content view before
// it is solved.
TEST_F(RiddleViewsTest, EachContentShowsInOneViewOnly)
{
    struct Case {
        const char* name;
        Riddle riddle;
        std::optional<std::string> expressionText;   // the label's text, when a label
        std::optional<ImageAsset> expressionPicture;  // the image view's picture, when a picture
        std::optional<ImageAsset> contentPicture;     // the workspace's picture before the answer
    };
    const std::vector<Case> cases {
        { "a text", gameRiddles::text(), "From 1 to 5", std::nullopt, std::nullopt },
        { "a sum", gameRiddles::sum(), "1 + 2 = ?", std::nullopt, std::nullopt },
        { "a picture expression", gameRiddles::picture(), std::nullopt, ImageAsset { "air_balloon_task" }, std::nullopt },
        // The picture with a missing part belongs to the content view alone.
        { "a missing part", gameRiddles::missing(), std::nullopt, std::nullopt, ImageAsset { "aquarium_task" } },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        auto expression = show(RiddleExpressionView::create(row.riddle), CGRect::fromXYWH(20, 100, 350, 80));
        EXPECT_EQ(describe(expression->contentView()->frame()), describe(CGRect::fromXYWH(0, 0, 350, 80)));
        const auto& held = expression->contentView()->subviews();
        if (row.expressionText || row.expressionPicture) {
            ASSERT_EQ(held.size(), 1u);
            EXPECT_EQ(describe(held.front()->frame()), describe(CGRect::fromXYWH(0, 0, 350, 80)));
        } else {
            EXPECT_TRUE(held.empty());
        }
        if (row.expressionText) {
            auto label = std::dynamic_pointer_cast<UILabel>(held.front());
            ASSERT_TRUE(label);
            EXPECT_EQ(label->text(), row.expressionText);
            EXPECT_EQ(label->font().pointSize(), 50);
            EXPECT_EQ(label->numberOfLines(), 1);
            EXPECT_EQ(label->minimumScaleFactor(), 0.1);
        }
        if (row.expressionPicture) {
            auto image = std::dynamic_pointer_cast<UIImageView>(held.front());
            ASSERT_TRUE(image);
            EXPECT_EQ(image->image(), row.expressionPicture->image());
            EXPECT_EQ(image->contentMode(), UIViewContentMode::scaleAspectFit);
        }

        auto content = show(RiddleContentView::create(row.riddle), CGRect::fromXYWH(20, 200, 350, 350));
        auto workspace = std::dynamic_pointer_cast<UIImageView>(content->workspaceView());
        if (row.contentPicture) {
            ASSERT_TRUE(workspace);
            EXPECT_EQ(workspace->superview(), content.get());
            EXPECT_EQ(workspace->image(), row.contentPicture->image());
        } else {
            EXPECT_FALSE(workspace);
            EXPECT_EQ(content->workspaceView()->superview(), nullptr);
            EXPECT_TRUE(content->subviews().empty());
        }
        expression->removeFromSuperview();
        content->removeFromSuperview();
    }
    // A sum is written in the game's font, a text in the rounded system face.
    auto sum = RiddleExpressionView::create(gameRiddles::sum());
    EXPECT_EQ(std::dynamic_pointer_cast<UILabel>(sum->contentView()->subviews().front())->font(), appFont(50));
    auto text = RiddleExpressionView::create(gameRiddles::text());
    EXPECT_EQ(std::dynamic_pointer_cast<UILabel>(text->contentView()->subviews().front())->font(),
        rounded(UIFont::systemFont(50)));
}

TEST_F(RiddleViewsTest, TheAnswerReplacesThePictureFittedAndCentred)
{
    auto content = show(RiddleContentView::create(gameRiddles::missing()), CGRect::fromXYWH(20, 200, 350, 300));
    const auto riddlePicture = content->workspaceView();
    content->showAnswer();
    ui.window().layoutIfNeeded();
    EXPECT_EQ(riddlePicture->superview(), nullptr) << "the incomplete picture is gone";
    ASSERT_EQ(content->subviews().size(), 1u);
    auto preview = std::dynamic_pointer_cast<UIImageView>(content->workspaceView());
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->image(), ImageAsset { "aquarium" }.image());
    // The largest rectangle of the picture's shape inside the area, centred.
    const CGSize size = ImageAsset { "aquarium" }.image().size();
    const CGRect frame = preview->frame();
    EXPECT_NEAR(frame.width() / frame.height(), size.width / size.height, 0.01);
    EXPECT_TRUE(std::abs(frame.width() - 350) < 0.5 || std::abs(frame.height() - 300) < 0.5) << describe(frame);
    EXPECT_NEAR(frame.midX(), 175, 0.5);
    EXPECT_NEAR(frame.midY(), 150, 0.5);

    // Back to the riddle and to the answer again: one workspace at a time.
    content->showRiddle();
    content->showAnswer();
    EXPECT_EQ(content->subviews().size(), 1u);
}

// A level covered by the next one leaves the window: its picture's pixels go, and come back
// the same, in the same place, when it is uncovered.
TEST_F(RiddleViewsTest, APictureOutOfTheWindowIsLetGoAndShownAgainWhenBack)
{
    auto content = show(RiddleContentView::create(gameRiddles::missing()), CGRect::fromXYWH(20, 200, 350, 300));
    auto expression = show(RiddleExpressionView::create(gameRiddles::picture()), CGRect::fromXYWH(20, 40, 350, 150));
    struct Case {
        const char* what;
        std::shared_ptr<UIView> area;
        std::function<std::shared_ptr<UIView>()> picture;
    };
    const Case cases[] {
        { "the riddle's picture", content, [&] { return content->workspaceView(); } },
        { "the answer's picture", content, [&] { content->showAnswer(); return content->workspaceView(); } },
        { "the expression's picture", expression, [&] { return expression->contentView()->subviews().at(0); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto picture = std::dynamic_pointer_cast<UIImageView>(c.picture());
        ui.window().layoutIfNeeded();
        ASSERT_TRUE(picture);
        const auto shown = picture->image();
        const CGRect frame = picture->frame();
        ASSERT_TRUE(shown);

        // Covered by the next level: the area leaves the window.
        c.area->removeFromSuperview();
        EXPECT_FALSE(picture->image());
        EXPECT_EQ(describe(picture->intrinsicContentSize()), describe(shown->size()));
        ui.window().addSubview(c.area);
        ui.window().layoutIfNeeded();
        EXPECT_EQ(picture->image(), shown);
        EXPECT_EQ(describe(picture->frame()), describe(frame));
    }
}

// A one-character number is drawn thin, a longer one (a sign counts) light; 300 points
// on a phone, 0.65 of the area's width, centred.
TEST_F(RiddleViewsTest, ANumberAnswerIsThinWhenItHasOneCharacter)
{
    const std::vector<std::pair<std::int64_t, UIFontWeight>> cases { { 7, UIFontWeight::thin() },
        { 12, UIFontWeight::light() }, { -3, UIFontWeight::light() } };
    for (const auto& [value, weight] : cases) {
        SCOPED_TRACE(value);
        auto content = show(RiddleContentView::create(gameRiddles::sum(value)), CGRect::fromXYWH(20, 200, 340, 300));
        EXPECT_TRUE(content->subviews().empty());
        content->showAnswer();
        ui.window().layoutIfNeeded();
        auto label = std::dynamic_pointer_cast<UILabel>(content->workspaceView());
        ASSERT_TRUE(label);
        EXPECT_EQ(label->text(), std::to_string(value));
        EXPECT_EQ(label->font(), rounded(UIFont::systemFont(300, weight)));
        EXPECT_EQ(label->frame().width(), 0.65 * 340);
        EXPECT_EQ(label->frame().midX(), 170);
        EXPECT_EQ(label->frame().midY(), 150);
        content->removeFromSuperview();
    }
}
