#include "Alert/Alert.hpp"

#include "platform/foundation/URLOpener.hpp"
#include "tests/support/VirtualMainLoop.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

using Style = UIAlertAction::Style;

// An opener that can open anything, the settings page included, and remembers what it
// opened; installed as the shared opener for one test.
class AcceptingOpener final : public URLOpener {
public:
    explicit AcceptingOpener(std::vector<std::string>& journal)
        : journal_(journal)
    {
    }
    bool canOpen(const URL&) const override { return accepts; }
    bool open(const URL& url) override
    {
        journal_.push_back("open " + url.absoluteString());
        return true;
    }
    bool accepts = true;

private:
    std::vector<std::string>& journal_;
};

class AlertTest : public ::testing::Test {
protected:
    ~AlertTest() override { URLOpener::setShared(previousOpener); }

    // Taps the action the way the alert's button does and lets the dismissal finish.
    void tap(UIAlertController& alert, std::size_t index)
    {
        alert.tapAction(alert.actions().at(index));
        loop.runUntilIdle();
    }

    std::vector<std::string> titles(const UIAlertController& alert)
    {
        std::vector<std::string> result;
        for (const auto& action : alert.actions())
            result.push_back(*action->title());
        return result;
    }

    VirtualMainLoop loop;
    std::vector<std::string> journal;
    std::shared_ptr<URLOpener> previousOpener = URLOpener::shared();
};

} // namespace

TEST_F(AlertTest, OneButtonAlertPassesTheTappedActionOrNothing)
{
    std::vector<UIAlertAction*> tapped;
    auto alert = Alert::alert("Title", std::nullopt, "OK", [&](UIAlertAction& action) { tapped.push_back(&action); });
    EXPECT_EQ(alert->preferredStyle(), UIAlertController::Style::alert);
    EXPECT_EQ(alert->title(), "Title");
    EXPECT_EQ(alert->message(), std::nullopt);
    ASSERT_EQ(alert->actions().size(), 1u);
    EXPECT_EQ(alert->actions()[0]->style(), Style::normal);
    EXPECT_EQ(alert->preferredAction(), nullptr);
    tap(*alert, 0);
    EXPECT_EQ(tapped, (std::vector { alert->actions()[0].get() }));

    auto silent = Alert::alert(std::nullopt, "Message", "OK");
    EXPECT_EQ(silent->title(), std::nullopt);
    tap(*silent, 0); // dismisses, calls nothing
}

TEST_F(AlertTest, QuestionsAndSheetsListTheirActionsAndAnswerOnce)
{
    struct Case {
        std::shared_ptr<UIAlertController> alert;
        UIAlertController::Style style;
        std::vector<std::string> titles;
        std::vector<Style> styles;
        std::size_t preferred;
        std::vector<bool> answers; // for tapping the first, then the second action
    };
    std::vector<bool> answers;
    auto record = [&](bool answer) { answers.push_back(answer); };
    const std::vector<Case> cases {
        { Alert::alert("T", "M", "Yes", "No", record), UIAlertController::Style::alert,
            { "No", "Yes" }, { Style::normal, Style::normal }, 1, { false, true } },
        { Alert::actionSheet("T", "M", "Delete", "Keep", record), UIAlertController::Style::actionSheet,
            { "Delete", "Keep" }, { Style::destructive, Style::cancel }, 1, { true, false } },
        { Alert::openSettingsAlert("T", "M", "Settings", "Later", record), UIAlertController::Style::alert,
            { "Later", "Settings" }, { Style::normal, Style::normal }, 1, { false, true } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.titles[1]);
        EXPECT_EQ(c.alert->preferredStyle(), c.style);
        EXPECT_EQ(c.alert->title(), "T");
        EXPECT_EQ(c.alert->message(), "M");
        EXPECT_EQ(titles(*c.alert), c.titles);
        EXPECT_EQ(c.alert->actions()[0]->style(), c.styles[0]);
        EXPECT_EQ(c.alert->actions()[1]->style(), c.styles[1]);
        EXPECT_EQ(c.alert->preferredAction(), c.alert->actions()[c.preferred]);

        answers.clear();
        tap(*c.alert, 0);
        tap(*c.alert, 1);
        EXPECT_EQ(answers, c.answers);
    }
}

TEST_F(AlertTest, SettingsAlertAnswersFirstAndOpensSettingsOnlyWhenConfirmed)
{
    auto opener = std::make_shared<AcceptingOpener>(journal);
    URLOpener::setShared(opener);
    auto alert = Alert::openSettingsAlert(std::nullopt, std::nullopt, "Open", "Cancel",
        [&](bool confirmed) { journal.push_back(confirmed ? "confirmed" : "cancelled"); });

    tap(*alert, 0);
    EXPECT_EQ(journal, (std::vector<std::string> { "cancelled" }));

    journal.clear();
    tap(*alert, 1);
    EXPECT_EQ(journal, (std::vector<std::string> { "confirmed", std::string("open ") + URLOpener::openSettingsURLString }));

    // When the page cannot be opened, the confirmation only answers.
    journal.clear();
    opener->accepts = false;
    tap(*alert, 1);
    EXPECT_EQ(journal, (std::vector<std::string> { "confirmed" }));

    // Without a completion it still opens the page.
    journal.clear();
    opener->accepts = true;
    auto quiet = Alert::openSettingsAlert("T", std::nullopt, "Open", "Cancel");
    tap(*quiet, 1);
    EXPECT_EQ(journal, (std::vector<std::string> { std::string("open ") + URLOpener::openSettingsURLString }));
}
