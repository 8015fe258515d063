#include "Sources/Scenes/Game/View/GameErrorView.hpp"
#include "Sources/Scenes/Game/View/GameNavigationBar.hpp"
#include "Sources/Scenes/Game/View/GameToolbar.hpp"
#include "Sources/Scenes/Game/View/RiddleContentView.hpp"
#include "Sources/Scenes/Game/View/RiddleExpressionView.hpp"

#include "Sources/Catalogue/Assets/ImageAsset.hpp"
#include "Sources/Common/Extensions/UIButton+Factory.hpp"
#include "Sources/Common/View/AnimationAsset.hpp"
#include "tests/Scenes/GameRiddles.hpp"
#include "platform/ui/constraints/ConstraintMaker.hpp"
#include "tests/support/HeadlessUI.hpp"
#include "tests/support/ScopedSoundService.hpp"
#include "tests/support/Snapshots.hpp"
#include "tests/support/UITestSupport.hpp"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Pixels that differ from the white paper under a picture.
bool isDrawn(std::uint32_t argb) { return argb != 0xFF'FF'FF'FF; }

// The share of a picture's pixels that are not transparent.
double coverage(const CGImage& image)
{
    int covered = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            covered += pixels::alpha(image.pixel(x, y)) > 0;
    }
    return static_cast<double>(covered) / (image.width() * image.height());
}

class GameViewsSheetTest : public ::testing::Test {
protected:
    // The game views put together roughly as the game screen lays them out, on the paper.
    CGImage screen(const Riddle& riddle, bool solved, std::optional<std::string> badge, const std::string& message)
    {
        auto root = UIView::create(ui.window().bounds());
        auto paper = UIImageView::create(ImageAsset { "paper_texture" }.image());
        paper->setFrame(root->bounds());
        root->addSubview(paper);
        auto bar = GameNavigationBar::create();
        bar->setState({ .level = std::stoi(riddle.id), .hints = 3, .question = riddle.question });
        root->addSubview(bar);
        makeConstraints(*bar, [](ConstraintMaker& make) { make.top().left().right().equalToSuperview(); });
        auto expression = RiddleExpressionView::create(riddle);
        expression->setFrame(CGRect::fromXYWH(20, 140, 350, 90));
        root->addSubview(expression);
        auto canvas = UIView::create(CGRect::fromXYWH(20, 250, 350, 430));
        root->addSubview(canvas);
        auto content = RiddleContentView::create(riddle);
        content->setFrame(canvas->bounds());
        canvas->addSubview(content);
        if (solved)
            content->showAnswer();
        if (badge) {
            auto error = GameErrorView::create(message, ImageAsset { *badge }.image());
            canvas->addSubview(error);
            makeConstraints(*error, [](ConstraintMaker& make) { make.width().bottom().centerX().equalToSuperview(); });
        } else {
            auto check = makeIconButton(ImageAsset { "check_icon" }.image());
            check->setFrame(CGRect::fromXYWH(300, 610, 64, 64));
            root->addSubview(check);
        }
        auto toolbar = GameToolbar::create(CGRect::fromXYWH(0, 700, 390, 60));
        root->addSubview(toolbar);
        ui.window().addSubview(root);
        ui.window().layoutIfNeeded();
        auto shot = *ui.screen().snapshot();
        root->removeFromSuperview();
        return shot;
    }

    // Each picture at its own size, top-aligned on white.
    CGImage pictures(const std::vector<std::string>& names)
    {
        std::vector<CGImage> shots;
        for (const auto& name : names) {
            auto view = UIImageView::create(ImageAsset { name }.image());
            view->setBackgroundColor(UIColor::white());
            view->sizeToFit();
            ui.window().addSubview(view);
            shots.push_back(*ui.screen().snapshot(view.get()));
            view->removeFromSuperview();
            EXPECT_FALSE(pixels::bounds(shots.back(), isDrawn).isNull()) << name << " draws nothing";
        }
        return sideBySide(shots, 12);
    }

    // Frames of an animation at even steps over one run, `size` points each on white.
    std::vector<CGImage> frames(AnimationAsset asset, CGSize size, int count)
    {
        auto stage = UIView::create(CGRect { { 0, 0 }, size });
        stage->setBackgroundColor(UIColor::white());
        auto animation = makeAnimationView(asset, AnimationView::LoopMode::playOnce);
        EXPECT_TRUE(animation->hasAnimation()) << fileName(asset);
        animation->setFrame(stage->bounds());
        stage->addSubview(animation);
        ui.window().addSubview(stage);
        animation->play();
        std::vector<CGImage> shots;
        const double step = animation->animationDuration() / (count - 1);
        for (int index = 0; index < count; ++index) {
            shots.push_back(*ui.screen().snapshot(stage.get()));
            ui.advance(index + 1 == count - 1 ? step - 0.01 : step);
        }
        stage->removeFromSuperview();
        return shots;
    }

    HeadlessUI ui;
    ScopedSoundService sounds;
};

} // namespace

// For review: snapshots/game_views.png holds four game screens (a text riddle with the red
// badge, a solved sum with the green badge, a solved picture riddle, a picture with a
// missing part and the check button); snapshots/game_artwork.png the new pictures beside
// the kit's, and frames of the fireworks, star and three animations.
TEST_F(GameViewsSheetTest, DrawsTheGameViewsAndTheirArtworkForReview)
{
    auto text = gameRiddles::text();
    auto sum = gameRiddles::sum();
    sum.id = "2";
    auto picture = gameRiddles::picture();
    picture.id = "4";
    auto missing = gameRiddles::missing();
    missing.id = "3";
    missing.question = "What is missing?";
    const std::vector<CGImage> screens { screen(text, false, "error_red_badge", "It's not a cat, dog, cow"),
        screen(sum, true, "error_green_badge", "Right drawing, wrong place"), screen(picture, true, std::nullopt, ""),
        screen(missing, false, std::nullopt, "") };
    ASSERT_TRUE(writeSnapshot(sideBySide(screens, 16), "game_views.png"));

    // The paper fills the screen; the red badge lies across the canvas under its text.
    const auto& first = screens.front();
    EXPECT_EQ(pixels::alpha(first.pixel(4, first.height() - 4)), 255u);
    const std::uint32_t band = first.pixel(2 * 60, 2 * (680 - 20));
    EXPECT_GT(pixels::red(band), pixels::green(band) + 10) << "the red band near the canvas bottom";
    // The solved sum has the green badge there instead.
    const std::uint32_t greenBand = screens[1].pixel(2 * 60, 2 * (680 - 20));
    EXPECT_GT(pixels::green(greenBand), pixels::red(greenBand) + 10) << "the green band near the canvas bottom";
    // A solved riddle shows its answer's picture on the canvas, above the badge's place: ink
    // where the riddle's own screen has none, whether the riddle's picture stands in the
    // expression (the picture riddle) or on the canvas (the picture with a missing part).
    const CGRect canvasTop = CGRect::fromXYWH(20, 250, 350, 300);
    const auto answerInk = [&](const CGImage& solved, const CGImage& unsolved) {
        int count = 0;
        for (int y = static_cast<int>(2 * canvasTop.minY()); y < 2 * canvasTop.maxY(); ++y) {
            for (int x = static_cast<int>(2 * canvasTop.minX()); x < 2 * canvasTop.maxX(); ++x)
                count += pixels::isInk(solved.pixel(x, y)) && !pixels::isInk(unsolved.pixel(x, y));
        }
        return count;
    };
    EXPECT_GT(answerInk(screens[2], screen(picture, false, std::nullopt, "")), 1000) << "the answer's picture";
    EXPECT_GT(answerInk(screen(missing, true, std::nullopt, ""), screens[3]), 1000) << "the whole picture of the missing part";
    // The picture with a missing part is shown there too, with the check button beside it.
    EXPECT_TRUE(pixels::anyIn(screens[3], canvasTop, 2, pixels::isInk)) << "the picture with a missing part";
    EXPECT_TRUE(pixels::anyIn(screens[3], CGRect::fromXYWH(300, 610, 64, 64), 2, pixels::isInk)) << "the check button";

    std::vector<CGImage> sheet { pictures({ "check_icon", "home_icon", "hints", "skip_icon", "hint_icon", "erase_icon",
                                     "close_icon", "play_icon", "yellow_pencil" }),
        pictures({ "error_red_badge", "error_green_badge" }) };
    const auto fireworks = frames(AnimationAsset::fireworks, { 195, 422 }, 6);
    const auto star = frames(AnimationAsset::star, { 100, 100 }, 7);
    const auto three = frames(AnimationAsset::three, { 100, 100 }, 7);
    sheet.push_back(sideBySide(fireworks, 8));
    sheet.push_back(sideBySide(star, 8));
    sheet.push_back(sideBySide(three, 8));
    // One column: each row under the last.
    int width = 0, height = 0;
    for (const auto& row : sheet) {
        width = std::max(width, row.width());
        height += row.height() + 12;
    }
    std::vector<std::uint32_t> canvas(static_cast<std::size_t>(width) * height, 0xFF'D8'D8'D8);
    int top = 0;
    for (const auto& row : sheet) {
        for (int y = 0; y < row.height(); ++y) {
            for (int x = 0; x < row.width(); ++x)
                canvas[static_cast<std::size_t>(top + y) * width + x] = row.pixel(x, y);
        }
        top += row.height() + 12;
    }
    ASSERT_TRUE(writeSnapshot(*CGImage::make(width, height, std::move(canvas)), "game_artwork.png"));

    // The fireworks play once and leave the screen clear; the tutorials draw their line.
    EXPECT_GT(coverage(fireworks[0]), 0.99);
    const auto white = [](const CGImage& image) {
        return pixels::bounds(image, [](std::uint32_t argb) { return argb != 0xFF'FF'FF'FF; }).isNull();
    };
    EXPECT_FALSE(white(fireworks[2]));
    EXPECT_TRUE(white(fireworks.back())) << "the last frame of the fireworks is empty";
    for (const auto* tutorial : { &star, &three }) {
        const CGRect early = pixels::bounds((*tutorial)[1], pixels::isInk);
        const CGRect drawn = pixels::bounds((*tutorial)[4], pixels::isInk);
        ASSERT_FALSE(drawn.isNull());
        EXPECT_GT(drawn.size.width * drawn.size.height, early.size.width * early.size.height) << "the line grows";
    }
}
