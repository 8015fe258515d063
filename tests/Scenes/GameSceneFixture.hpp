#pragma once

#include "Sources/Catalogue/Assets/ImageAsset.hpp"
#include "Sources/Common/Controller/BaseNavigationController.hpp"
#include "Sources/Common/Controller/Popup/ContentPopup.hpp"
#include "Sources/Common/View/CanvasView.hpp"
#include "Sources/Scenes/Banner/AdsBannerScene.hpp"
#include "Sources/Scenes/Game/GameScene.hpp"
#include "Sources/Scenes/Game/GameViewController.hpp"
#include "Sources/Scenes/Game/GameViewModel.hpp"
#include "Sources/Scenes/Game/Sketch/SketchViewController.hpp"
#include "UtilsCore/Sources/Extensions/UIKit/UIViewController+Extensions.hpp"
#include "platform/ui/controls/UIButton.hpp"
#include "tests/Scenes/StandInRecognition.hpp"
#include "tests/support/GameWorldScope.hpp"
#include "tests/support/HeadlessUI.hpp"
#include "tests/support/Snapshots.hpp"
#include "tests/support/TouchDriver.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Stands in for the gallery: records the two reports of a game scene, in order, as
// "finish <id>" and "exit <id>".
class RecordingGallery final : public GameSceneDelegate {
public:
    void gameSceneDidFinish(GameScene&, const Riddle& riddle) override { calls.push_back("finish " + riddle.id); }
    void gameSceneDidExit(GameScene&, const Riddle& riddle) override { calls.push_back("exit " + riddle.id); }
    std::vector<std::string> calls;
};

// A level opened as the gallery opens it: the model, the screen, the scene with a recording
// gallery as its delegate, wrapped in the banner scene over a paper texture and pushed on a
// navigation stack in a phone-size headless window (390 × 844 points at scale 2), with
// the game's services recorded (GameWorldScope, two hints to start with). The screen's
// recogniser is a stand-in unless a test asks for the shipped models.
class GameSceneFixture : public testing::Test {
protected:
    enum class Recogniser { standIn, shipped };

    explicit GameSceneFixture(int hints = 2)
        : world(hints)
    {
        ui.window().setRootViewController(navigation);
        ui.loop().runUntilIdle();
    }

    void open(const Riddle& riddle, Recogniser recogniser = Recogniser::standIn, bool animated = false)
    {
        model = recogniser == Recogniser::standIn ? GameViewModel::create(riddle, recognition.recognition())
                                                  : GameViewModel::create(riddle);
        screen = GameViewController::create(model);
        screen->setBackground(Background::clear());
        scene = GameScene::create(screen);
        scene->setDelegate(gallery);
        banner = AdsBannerScene::create(scene, Background::image(ImageAsset { "paper_texture" }.image()));
        navigation->pushViewController(banner, animated);
        ui.advance(1);
    }

    const Riddle& level(std::size_t position) const { return world.world.riddles.all()->at(position); }

    // ---- touches (window points) ----
    // The drawing paper's rectangle in the window.
    platform::CGRect paper() const
    {
        const auto& content = screen->canvasView()->contentView();
        return content->convertRectTo(content->bounds(), nullptr);
    }
    // One stroke through the points, a sixtieth of a second apart, lifted at the end.
    void draw(const std::vector<platform::CGPoint>& points)
    {
        touches.down(points.front(), 1.0 / 60);
        for (std::size_t i = 1; i < points.size(); ++i)
            touches.move(points[i], 1.0 / 60);
        touches.up(points.back(), 1.0 / 60);
    }
    // A short stroke in the middle of the paper.
    void scribble()
    {
        const platform::CGRect area = paper();
        draw({ { area.midX() - 30, area.midY() }, { area.midX(), area.midY() + 20 }, { area.midX() + 30, area.midY() } });
    }
    void tap(platform::UIView& view)
    {
        const auto frame = view.convertRectTo(view.bounds(), nullptr);
        touches.tap({ frame.midX(), frame.midY() });
        ui.advance(1);
    }
    void press(platform::UIControl& control)
    {
        control.sendActions(platform::UIControl::Event::touchUpInside);
        ui.advance(1);
    }

    // ---- what is shown ----
    // The controller presented over everything; null when none.
    std::shared_ptr<platform::UIViewController> presented() const
    {
        auto top = topPresentedViewController(*navigation);
        return top == navigation ? nullptr : top;
    }
    std::shared_ptr<ContentPopup> popup() const { return std::dynamic_pointer_cast<ContentPopup>(presented()); }
    std::string popupTitle() const
    {
        auto shown = popup();
        return shown ? shown->titleLabel()->text().value_or("") : "";
    }
    // Dismisses whatever is presented, without animation.
    void dismissAll()
    {
        navigation->dismiss(false);
        ui.advance(1);
    }
    // Leaves a picture of the window in the build folder's snapshots.
    void snapshot(const std::string& name)
    {
        ui.loop().runUntilIdle();
        auto image = ui.window().snapshot(2);
        ASSERT_TRUE(image);
        EXPECT_TRUE(platform::UIWindow::writePNG(*image, snapshotPath(name)));
    }

    HeadlessUI ui;
    GameWorldScope world;
    StandInRecognition recognition;
    TouchDriver touches { ui.window(), ui.loop() };
    std::shared_ptr<RecordingGallery> gallery = std::make_shared<RecordingGallery>();
    std::shared_ptr<BaseNavigationController> navigation
        = BaseNavigationController::create({ BaseViewController::create(Background::clear()) });
    std::shared_ptr<GameViewModel> model;
    std::shared_ptr<GameViewController> screen;
    std::shared_ptr<GameScene> scene;
    std::shared_ptr<AdsBannerScene> banner;
};
