/*
 * Checks the life of a view controller: when its view loads, in what order layout and appearance
 * callbacks arrive, how parents and children are linked, and what a window reads from its root.
 * Callbacks are written as strings to a shared journal. Its take() hands back the entries and
 * empties the journal, so a comparison covers just the steps since the previous take. Some tests
 * therefore call take() and drop the result, to clear entries left by their set-up.
 */
#include "platform/ui/controllers/UIViewController.hpp"

#include "platform/ui/core/UIWindow.hpp"
#include "tests/support/ControllerTestFixture.hpp"
#include "tests/support/ScopedUIKitLog.hpp"

#include <gtest/gtest.h>

using namespace platform;

namespace {

using Calls = std::vector<std::string>;

// A controller that makes its own view.
class CustomViewController : public UIViewController {
public:
    static std::shared_ptr<CustomViewController> create() { return make<CustomViewController>(); }
    // Keeps the view that loadView made, so a test can check that view() returns that same object.
    std::shared_ptr<UIView> madeView;
    // Counts viewDidLoad calls; a value above 1 would mean that the view was loaded again.
    int loads = 0;

protected:
    // Takes the place of the default loading, which would make a view as large as the window. An
    // override has to hand its view over through setView.
    void loadView() override
    {
        madeView = UIView::create(CGRect::fromXYWH(0, 0, 10, 10));
        setView(madeView);
    }
    void viewDidLoad() override { ++loads; }
};

// A view that writes its layout passes to a journal.
class JournalView : public UIView {
public:
    static std::shared_ptr<JournalView> create(std::shared_ptr<CallJournal> journal)
    {
        auto view = make<JournalView>(CGRect::zero());
        // The journal is set only after construction and layoutSubviews uses it without a null
        // check, so instances should come from create() with a real journal.
        view->journal = std::move(journal);
        return view;
    }
    std::shared_ptr<CallJournal> journal;
    void layoutSubviews() override { journal->add("layoutSubviews"); }
};

// Writes the controller's side of a layout pass to the same journal as its view, so one list shows
// the order of all three calls.
class LayoutJournalController : public UIViewController {
public:
    static std::shared_ptr<LayoutJournalController> create(std::shared_ptr<CallJournal> journal)
    {
        auto controller = make<LayoutJournalController>();
        // Must be set before the view is first asked for, because loadView passes this pointer on
        // to the view.
        controller->journal = std::move(journal);
        return controller;
    }
    std::shared_ptr<CallJournal> journal;

protected:
    void loadView() override { setView(JournalView::create(journal)); }
    void viewWillLayoutSubviews() override { journal->add("viewWillLayoutSubviews"); }
    void viewDidLayoutSubviews() override { journal->add("viewDidLayoutSubviews"); }
};

using ControllerTest = ControllerTestFixture;

} // namespace

TEST_F(ControllerTest, ViewLoadsOnFirstUseAndRespondsThroughTheController)
{
    auto controller = CustomViewController::create();
    // These two queries only look at the state. Neither may cause a load, or the first view() call
    // below would prove nothing.
    EXPECT_FALSE(controller->isViewLoaded());
    EXPECT_EQ(controller->viewIfLoaded(), nullptr);
    auto view = controller->view();
    EXPECT_TRUE(controller->isViewLoaded());
    EXPECT_EQ(view, controller->madeView);
    // Neither a second view() nor loadViewIfNeeded may load again, so the count stays at 1.
    controller->view();
    controller->loadViewIfNeeded();
    EXPECT_EQ(controller->loads, 1);
    EXPECT_EQ(view->nextResponder(), controller.get());

    // Inside a superview the controller passes events on to that superview.
    auto host = UIView::create();
    host->addSubview(view);
    EXPECT_EQ(controller->nextResponder(), host.get());

    // A plain controller's view is as large as the screen (the key window).
    EXPECT_EQ(UIViewController::create()->view()->frame(), window->bounds());
}

TEST_F(ControllerTest, LayoutCallbacksSurroundTheViewsLayout)
{
    auto controller = LayoutJournalController::create(journal);
    window->setRootViewController(controller);
    // Drops anything that installing the root wrote, so the next list starts with the layout done
    // by the loop.
    journal->take();
    loop.runUntilIdle();
    EXPECT_EQ(journal->take(), (Calls { "viewWillLayoutSubviews", "layoutSubviews", "viewDidLayoutSubviews" }));
    // A layout forced without the loop has to pass through the same controller callbacks in the
    // same order.
    controller->view()->setNeedsLayout();
    controller->view()->layoutIfNeeded();
    EXPECT_EQ(journal->take(), (Calls { "viewWillLayoutSubviews", "layoutSubviews", "viewDidLayoutSubviews" }));
}

TEST_F(ControllerTest, WindowInstallsItsRootFillingItAndSwapsIt)
{
    EXPECT_TRUE(window->isKeyWindow());
    EXPECT_EQ(UIWindow::keyWindow(), window.get());
    auto root = make("R");
    window->setRootViewController(root);
    // The window is already visible, so loading and both appearance calls happen inside
    // setRootViewController, with no turn of the loop needed.
    EXPECT_EQ(journal->take(), (Calls { "R viewDidLoad", "R viewWillAppear(false)", "R viewDidAppear(false)" }));
    EXPECT_EQ(root->view()->superview(), window.get());
    EXPECT_EQ(root->view()->frame(), window->bounds());
    EXPECT_EQ(root->view()->nextResponder(), root.get());
    // The chain runs from the root's view to the controller and then to the window, which is that
    // view's superview.
    EXPECT_EQ(root->nextResponder(), window.get());

    // The root's view follows the window's new size at once; the loop is not run in between.
    window->setFrame(CGRect::fromXYWH(0, 0, 400, 600));
    EXPECT_EQ(root->view()->frame(), CGRect::fromXYWH(0, 0, 400, 600));

    auto next = make("S");
    window->setRootViewController(next);
    // The two changes interleave: the old root hears that it will disappear before the new view is
    // even loaded, and both \"will\" calls come before either \"did\" call.
    EXPECT_EQ(journal->take(),
        (Calls { "R viewWillDisappear(false)", "S viewDidLoad", "S viewWillAppear(false)", "R viewDidDisappear(false)",
            "S viewDidAppear(false)" }));
    EXPECT_EQ(root->view()->superview(), nullptr);
    EXPECT_EQ(window->subviews().front(), next->view());
}

TEST_F(ControllerTest, HiddenWindowInstallsItsRootWhenShown)
{
    auto hidden = UIWindow::create(CGRect::fromXYWH(0, 0, 100, 100));
    hidden->setHidden(true);
    auto root = make("R");
    hidden->setRootViewController(root);
    // Setting a root on a hidden window only stores it. The view loads and appears when
    // makeKeyAndVisible shows the window.
    EXPECT_FALSE(root->isViewLoaded());
    hidden->makeKeyAndVisible();
    EXPECT_EQ(journal->take(), (Calls { "R viewDidLoad", "R viewWillAppear(false)", "R viewDidAppear(false)" }));
}

TEST_F(ControllerTest, ContainmentSendsOneMessageEachWay)
{
    ScopedUIKitLog log;
    auto parent = make("P");
    auto child = make("C");
    parent->addChild(child);
    // addChild sends willMove alone. No didMove(P) follows, so code that needs that call has to
    // make it itself.
    EXPECT_EQ(journal->take(), (Calls { "C willMove(P)" }));
    EXPECT_EQ(child->parent(), parent);
    EXPECT_EQ(parent->children(), (std::vector<std::shared_ptr<UIViewController>> { child }));
    EXPECT_FALSE(child->isViewLoaded()); // containment leaves views alone

    // Adding an ancestor as a child is refused.
    child->addChild(parent);
    EXPECT_EQ(log.messages.size(), 1u);
    EXPECT_EQ(parent->parent(), nullptr);

    // Moving to another parent leaves the first one on the way.
    auto other = make("O");
    other->addChild(child);
    // The child leaves P before it is told about O, and addChild does both, so the caller need not
    // remove it first.
    EXPECT_EQ(journal->take(), (Calls { "C didMove(nil)", "C willMove(O)" }));
    EXPECT_TRUE(parent->children().empty());

    child->removeFromParent();
    EXPECT_EQ(journal->take(), (Calls { "C didMove(nil)" }));
    EXPECT_EQ(child->parent(), nullptr);
    child->removeFromParent(); // no parent: nothing
    EXPECT_TRUE(journal->take().empty());

    // The parent link is weak.
    auto orphan = make("X");
    // Y is a temporary that dies at the end of this statement, since its child does not keep it
    // alive; the child's parent then reads as null.
    make("Y")->addChild(orphan);
    EXPECT_EQ(orphan->parent(), nullptr);
}

TEST_F(ControllerTest, ChildrenAppearWithTheirParentAndWhenTheirViewsComeAndGo)
{
    auto root = make("R");
    auto early = make("E");
    // Embedded before the parent is on screen: it appears with the parent.
    root->addChild(early);
    root->view()->addSubview(early->view());
    // Drops the loading and containment entries, so the next list holds appearance calls only.
    journal->take();
    window->setRootViewController(root);
    // The parent comes before its child in each phase, and both \"will\" calls come before the
    // first \"did\".
    EXPECT_EQ(journal->take(),
        (Calls { "R viewWillAppear(false)", "E viewWillAppear(false)", "R viewDidAppear(false)", "E viewDidAppear(false)" }));

    // A child whose view enters the on-screen parent appears at once; leaving, it disappears.
    auto late = make("L");
    // Loading now and clearing the journal keeps viewDidLoad out of the list checked below.
    late->loadViewIfNeeded();
    journal->take();
    root->addChild(late);
    // The child's view goes in one level down, which shows that it need not be a direct subview of
    // the parent's view to count as on screen.
    auto holder = UIView::create();
    root->view()->addSubview(holder);
    holder->addSubview(late->view());
    EXPECT_EQ(journal->take(), (Calls { "L willMove(R)", "L viewWillAppear(false)", "L viewDidAppear(false)" }));
    EXPECT_EQ(late->appearanceState(), UIViewController::AppearanceState::appeared);
    // Only the view leaves; the controller stays a child of root. That sets up the last check,
    // where root disappears and this child hears nothing more.
    late->view()->removeFromSuperview();
    EXPECT_EQ(journal->take(), (Calls { "L viewWillDisappear(false)", "L viewDidDisappear(false)" }));

    // A child that is not in the parent's view gets nothing from the parent.
    window->setRootViewController(nullptr);
    EXPECT_EQ(journal->take(),
        (Calls { "R viewWillDisappear(false)", "E viewWillDisappear(false)", "R viewDidDisappear(false)",
            "E viewDidDisappear(false)" }));
}

TEST_F(ControllerTest, ForwardingCanBeTurnedOff)
{
    class Manual : public RecordingViewController {
    public:
        Manual(std::string name, std::shared_ptr<CallJournal> journal)
            : RecordingViewController(std::move(name), std::move(journal))
        {
        }
        // With false the child gets no appearance calls from its parent, even though its view sits
        // inside the parent's: the journal below has entries for R only.
        bool shouldAutomaticallyForwardAppearanceMethods() const override { return false; }
    };
    std::shared_ptr<Manual> root(new Manual("R", journal));
    auto child = make("C");
    root->addChild(child);
    root->view()->addSubview(child->view());
    journal->take();
    window->setRootViewController(root);
    EXPECT_EQ(journal->take(), (Calls { "R viewWillAppear(false)", "R viewDidAppear(false)" }));
}

TEST_F(ControllerTest, WindowRecordsThePreferencesOfTheControllerInCharge)
{
    auto root = make("R");
    root->statusBarHidden = true;
    root->homeIndicatorHidden = true;
    root->orientations = UIInterfaceOrientationMask::portrait | UIInterfaceOrientationMask::portraitUpsideDown;
    window->setRootViewController(root);
    const auto preferences = window->screenPreferences();
    EXPECT_TRUE(preferences.statusBarHidden);
    EXPECT_TRUE(preferences.homeIndicatorAutoHidden);
    EXPECT_EQ(preferences.supportedOrientations,
        UIInterfaceOrientationMask::portrait | UIInterfaceOrientationMask::portraitUpsideDown);
    EXPECT_TRUE(contains(preferences.supportedOrientations, UIInterfaceOrientationMask::portraitUpsideDown));
    EXPECT_FALSE(contains(preferences.supportedOrientations, UIInterfaceOrientationMask::landscapeLeft));

    // A change is read when the controller asks for it.
    root->statusBarHidden = false;
    // The window still answers with the value it read when the root was installed. Changing the
    // controller's field has no effect until the matching setNeeds call makes the window read it
    // again.
    EXPECT_TRUE(window->screenPreferences().statusBarHidden);
    root->setNeedsStatusBarAppearanceUpdate();
    EXPECT_FALSE(window->screenPreferences().statusBarHidden);
    root->homeIndicatorHidden = false;
    root->setNeedsUpdateOfHomeIndicatorAutoHidden();
    EXPECT_FALSE(window->screenPreferences().homeIndicatorAutoHidden);

    // The default answers: status bar shown, all orientations but upside down.
    EXPECT_EQ(UIViewController::create()->supportedInterfaceOrientations(), UIInterfaceOrientationMask::allButUpsideDown);
}
