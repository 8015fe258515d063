#pragma once

#include "platform/ui/controllers/UIViewController.hpp"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// One list of calls shared by several controllers, so a test can check their order
// across controllers: "B viewWillAppear(true)", "B willMove(P)", "B didMove(nil)"...
class CallJournal : public std::enable_shared_from_this<CallJournal> {
public:
    void add(std::string entry) { entries_.push_back(std::move(entry)); }
    // A completion that adds the entry when it runs (and keeps the journal alive).
    std::function<void()> noter(std::string entry)
    {
        return [journal = shared_from_this(), entry = std::move(entry)] { journal->add(entry); };
    }
    // The calls so far, and a fresh start.
    std::vector<std::string> take() { return std::exchange(entries_, { }); }
    const std::vector<std::string>& entries() const { return entries_; }

private:
    std::vector<std::string> entries_;
};

// A controller that writes its life-cycle, appearance and containment callbacks to a
// journal under its name, counts its layout passes, and answers the screen preferences
// it is told to.
class RecordingViewController : public platform::UIViewController {
public:
    static std::shared_ptr<RecordingViewController> create(std::string name, std::shared_ptr<CallJournal> journal)
    {
        return std::shared_ptr<RecordingViewController>(new RecordingViewController(std::move(name), std::move(journal)));
    }

    const std::string& name() const { return name_; }
    int willLayouts = 0;
    int didLayouts = 0;
    bool statusBarHidden = false;
    bool homeIndicatorHidden = false;
    platform::UIInterfaceOrientationMask orientations = platform::UIInterfaceOrientationMask::allButUpsideDown;

    void willMoveToParent(platform::UIViewController* parent) override { add("willMove(" + nameOf(parent) + ")"); }
    void didMoveToParent(platform::UIViewController* parent) override { add("didMove(" + nameOf(parent) + ")"); }
    bool prefersStatusBarHidden() const override { return statusBarHidden; }
    bool prefersHomeIndicatorAutoHidden() const override { return homeIndicatorHidden; }
    platform::UIInterfaceOrientationMask supportedInterfaceOrientations() const override { return orientations; }

    static std::string nameOf(const platform::UIViewController* controller)
    {
        if (!controller)
            return "nil";
        if (auto* recording = dynamic_cast<const RecordingViewController*>(controller))
            return recording->name_;
        return "?";
    }

protected:
    RecordingViewController(std::string name, std::shared_ptr<CallJournal> journal)
        : name_(std::move(name))
        , journal_(std::move(journal))
    {
    }

    void viewDidLoad() override { add("viewDidLoad"); }
    void viewWillAppear(bool animated) override { add(flagged("viewWillAppear", animated)); }
    void viewDidAppear(bool animated) override { add(flagged("viewDidAppear", animated)); }
    void viewWillDisappear(bool animated) override { add(flagged("viewWillDisappear", animated)); }
    void viewDidDisappear(bool animated) override { add(flagged("viewDidDisappear", animated)); }
    void viewWillLayoutSubviews() override { ++willLayouts; }
    void viewDidLayoutSubviews() override { ++didLayouts; }

    void add(const std::string& call) { journal_->add(name_ + " " + call); }

private:
    static std::string flagged(const std::string& call, bool animated)
    {
        return call + (animated ? "(true)" : "(false)");
    }

    std::string name_;
    std::shared_ptr<CallJournal> journal_;
};
