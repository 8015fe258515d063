#include "UtilsCore/Sources/Extensions/UIKit/UIEdgeInsets+Extensions.hpp"
#include "UtilsCore/Sources/Extensions/UIKit/UIImageView+Extensions.hpp"
#include "UtilsCore/Sources/Extensions/UIKit/UIView+Extensions.hpp"

#include "platform/ui/core/UIWindow.hpp"
#include "tests/support/VirtualMainLoop.hpp"

#include <gtest/gtest.h>

using namespace platform;

class UIViewExtensions : public ::testing::Test {
protected:
    UIViewExtensions()
    {
        window->addSubview(host);
        window->makeKeyAndVisible();
    }

    CGRect frameAfterLayout(const UIView& view)
    {
        window->layoutIfNeeded();
        return view.frame();
    }

    VirtualMainLoop loop;
    std::shared_ptr<UIWindow> window = UIWindow::create(CGRect::fromXYWH(0, 0, 400, 400));
    std::shared_ptr<UIView> host = UIView::create(CGRect::fromXYWH(0, 0, 200, 100));
};

TEST_F(UIViewExtensions, AddSubviewsKeepsTheOrder)
{
    auto a = UIView::create();
    auto b = UIView::create();
    addSubviews(*host, { a, b });
    EXPECT_EQ(host->subviews(), (std::vector { a, b }));
}

TEST_F(UIViewExtensions, AttachMovesTheViewAndMovesEdgesInwardsByMarginsAndInsets)
{
    auto other = UIView::create();
    auto view = UIView::create(CGRect::fromXYWH(1, 1, 1, 1));
    other->addSubview(view);
    attach(*view, {
        .to = host.get(),
        .top = host->topAnchor(),
        .bottom = host->bottomAnchor(),
        .left = host->leftAnchor(),
        .right = host->rightAnchor(),
        .margins = { 1, 2, 3, 4 },
        .insets = { 10, 10, 10, 10 },
    });
    EXPECT_EQ(view->superview(), host.get());
    EXPECT_TRUE(other->subviews().empty());
    EXPECT_EQ(frameAfterLayout(*view), CGRect::fromXYWH(12, 11, 200 - 12 - 14, 100 - 11 - 13));

    fill(*view, *host, edgeInsets(5));
    EXPECT_EQ(view->superview(), host.get());
}

TEST_F(UIViewExtensions, AttachWithSizeAndCentre)
{
    auto view = UIView::create();
    attach(*view, {
        .to = host.get(),
        .widthConstant = 40,
        .heightConstant = 20,
        .centerX = host->centerXAnchor(),
        .centerY = host->centerYAnchor(),
    });
    EXPECT_EQ(frameAfterLayout(*view), CGRect::fromXYWH(80, 40, 40, 20));

    auto half = UIView::create();
    attach(*half, { .to = host.get(), .top = host->topAnchor(), .left = host->leftAnchor(), .width = view->widthAnchor(), .height = host->heightAnchor() });
    EXPECT_EQ(frameAfterLayout(*half), CGRect::fromXYWH(0, 0, 40, 100));
}

TEST_F(UIViewExtensions, FillUsesTheSuperviewsEdgesAndInsets)
{
    auto view = UIView::create();
    fill(*view, *host, { 5, 6, 7, 8 });
    EXPECT_EQ(frameAfterLayout(*view), CGRect::fromXYWH(6, 5, 200 - 14, 100 - 12));
}

TEST_F(UIViewExtensions, SetImageFadesOnlyInANewImage)
{
    auto imageView = UIImageView::create();
    host->addSubview(imageView);

    setImage(*imageView, UIImage(), false, 0.3);
    EXPECT_TRUE(imageView->image().has_value());
    EXPECT_FALSE(imageView->layer().hasAnimations());

    setImage(*imageView, std::nullopt, true, 0.3);
    EXPECT_FALSE(imageView->image().has_value());
    EXPECT_FALSE(imageView->layer().hasAnimations());

    setImage(*imageView, UIImage(), true, 0.3);
    EXPECT_TRUE(imageView->image().has_value());
    ASSERT_TRUE(imageView->layer().hasAnimations());
    EXPECT_TRUE(imageView->layer().animationKeys().empty()); // added under no key
    loop.advance(0.31);
    EXPECT_FALSE(imageView->layer().hasAnimations());
}
