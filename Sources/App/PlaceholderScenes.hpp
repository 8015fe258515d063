#pragma once

// The stand-in for the gallery until that screen is built: the root scene shows it exactly
// where it will show the real one. It names the first level. Main thread.

#include "Sources/Common/Controller/BaseViewController.hpp"
#include "Sources/Common/Model/Riddle/Riddle.hpp"

#include <memory>
#include <vector>

class PlaceholderGalleryScene final : public BaseViewController {
public:
    static std::shared_ptr<PlaceholderGalleryScene> create(std::shared_ptr<const std::vector<Riddle>> riddles);
    const std::shared_ptr<const std::vector<Riddle>>& riddles() const { return riddles_; }

protected:
    friend class platform::UIViewController;
    explicit PlaceholderGalleryScene(std::shared_ptr<const std::vector<Riddle>> riddles);
    void viewDidLoad() override;

private:
    std::shared_ptr<const std::vector<Riddle>> riddles_;
};
