#include "UtilsCore/Sources/Interface/LayerWrapperView.hpp"

#include "platform/ui/core/UIWindow.hpp"
#include "tests/support/Geometry.hpp"
#include "tests/support/UITestSupport.hpp"
#include "tests/support/VirtualMainLoop.hpp"

#include <gtest/gtest.h>

using namespace platform;

namespace {

std::shared_ptr<CALayer> layerAt(const CGRect& frame)
{
    auto layer = CALayer::create();
    layer->setFrame(frame);
    return layer;
}

} // namespace

TEST(LayerWrapperView, HostsTheLayerAndTakesItsFrame)
{
    VirtualMainLoop loop;
    auto layer = layerAt(rect(10, 20, 30, 40));
    auto view = LayerWrapperView<CALayer>::create(layer, false, false);
    EXPECT_EQ(view->frame(), rect(10, 20, 30, 40));
    EXPECT_EQ(view->wrapped(), layer);
    EXPECT_EQ(layer->superlayer(), &view->layer());
    EXPECT_FALSE(view->isUserInteractionEnabled());

    // The layer lives as long as the view.
    std::weak_ptr<CALayer> weak = layer;
    layer.reset();
    view.reset();
    EXPECT_TRUE(weak.expired());
}

TEST(LayerWrapperView, LayoutTable)
{
    VirtualMainLoop loop;
    struct Case {
        const char* name;
        bool fills;
        bool centers;
        CGRect expected; // the layer's frame after the view becomes 100 × 60
    };
    const Case cases[] = {
        { "neither: the layer stays where it was", false, false, rect(10, 20, 30, 40) },
        { "centred at its own size", false, true, rect(35, 10, 30, 40) },
        { "filling", true, false, rect(0, 0, 100, 60) },
        { "both: filling wins", true, true, rect(0, 0, 100, 60) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto view = LayerWrapperView<CALayer>::create(layerAt(rect(10, 20, 30, 40)), c.fills, c.centers);
        int layouts = 0;
        view->setOnLayout([&](LayerWrapperView<CALayer>& laidOut) {
            EXPECT_EQ(&laidOut, view.get());
            ++layouts;
        });
        view->setFrame(rect(0, 0, 100, 60));
        view->layoutIfNeeded();
        EXPECT_EQ(view->wrapped()->frame(), c.expected);
        EXPECT_EQ(layouts, 1);
        view->setNeedsLayout();
        view->layoutIfNeeded();
        EXPECT_EQ(layouts, 2); // called at the end of every pass
    }
}

TEST(LayerWrapperView, TheLayerIsDrawnWhereTheViewIsLaidOut)
{
    VirtualMainLoop loop;
    auto window = UIWindow::create(rect(0, 0, 100, 100));
    window->setBackgroundColor(UIColor::white());
    auto layer = CALayer::create();
    layer->setBackgroundColor(CGColor::rgb(1, 0, 0));
    auto view = LayerWrapperView<CALayer>::create(layer, true, false);
    view->setFrame(rect(20, 30, 40, 10));
    window->addSubview(view);
    const CGRect red = pixels::bounds(*window->snapshot(1), [](std::uint32_t p) { return pixels::green(p) < 128; });
    EXPECT_EQ(red, rect(20, 30, 40, 10));
}
