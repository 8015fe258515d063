// Arguments that the UI kit repairs (a negative duration, an offset that is not a number,
// a negative length) keep the result they always had, and each is reported once, in its
// own words, as a recoverable problem.

#include "platform/ui/collections/UICollectionView.hpp"
#include "platform/ui/collections/UICollectionViewDelegateFlowLayout.hpp"
#include "platform/ui/collections/UICollectionViewFlowLayout.hpp"
#include "platform/ui/core/UIWindow.hpp"
#include "tests/support/Geometry.hpp"
#include "tests/support/ScopedProblemLog.hpp"
#include "tests/support/VirtualMainLoop.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

using namespace platform;

namespace {

// NaN fails every ordered comparison, so a plain `< 0` test lets it through, while positive
// infinity passes `>= 0`. The rows use both values to reach arguments that a sign check alone
// would accept.
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

// How a fade of `duration` after `delay` plays: animated or at once, and when its
// completion comes.
std::string fade(VirtualMainLoop& loop, double duration, double delay)
{
    auto view = UIView::create(rect(0, 0, 10, 10));
    // The rows share one loop and each fade moves it on by 2 s, so the third fade starts 4 s later
    // than the first. Subtracting the start keeps each result relative to its own call.
    const double start = loop.elapsed();
    // Stays empty until the completion arrives with `finished` true; a completion that never
    // comes, or comes with false, reads as "never".
    std::optional<double> finishedAfter;
    // The completion captures locals by reference, so it has to run before this function returns.
    // The 2 s advance below covers the longest row, 0.5 s; a new row needs duration plus delay
    // below that.
    UIView::animate(duration, delay, {}, [&] { view->setAlpha(0.5); }, [&](bool finished) {
        if (finished)
            finishedAfter = loop.elapsed() - start;
    });
    // Sampled before the loop advances, while a 0.5 s fade is still running. After the advance it
    // could no longer be told from a change made at once.
    const bool animated = view->layer().hasAnimations();
    loop.advance(2);
    // Default stream formatting keeps six significant digits, so 0.5 prints as "0.5" and a tiny
    // rounding error in the clock does not upset the text comparison.
    std::ostringstream out;
    out << (animated ? "animated" : "at once") << ", finished after ";
    if (finishedAfter)
        out << *finishedAfter << " s";
    else
        out << "never";
    return out.str();
}

// Where a scroll view scrolled at (0, 20) is after being asked to go to `offset`.
std::string scrolledTo(CGPoint offset, UIScrollView::Animated animated)
{
    auto window = UIWindow::create(rect(0, 0, 100, 100));
    auto scroll = UIScrollView::create(rect(0, 0, 100, 100));
    window->addSubview(scroll);
    scroll->setContentSize({ 100, 400 });
    // A start that is neither zero nor any requested offset separates "ignored", which leaves (0,
    // 20), from "reset to zero". The content allows offsets up to 400 - 100 = 300, so the row
    // asking for 1000 really goes past the end.
    scroll->setContentOffset({ 0, 20 });
    scroll->setContentOffset(offset, animated);
    return ::testing::PrintToString(scroll->contentOffset());
}

// Two items in a 100 × 100 vertical flow.
class TwoItems : public UICollectionViewDataSource, public UICollectionViewDelegateFlowLayout {
public:
    // While empty, the layout falls back to its own item size, 40 × 30 here; only the row about
    // the delegate's sizes fills it in.
    std::optional<CGSize> size;

    int numberOfItemsInSection(UICollectionView&, int) override { return 2; }
    std::shared_ptr<UICollectionViewCell> cellForItemAt(UICollectionView& view, const IndexPath& indexPath) override
    {
        // The identifier must match the one `flowFrames` registers before it lays out.
        return view.dequeueReusableCell("cell", indexPath);
    }
    std::optional<CGSize> sizeForItemAt(UICollectionView&, UICollectionViewLayout&, const IndexPath&) override { return size; }
};

// The frames the flow lays out after `configure`, items of 40 × 30 unless it says otherwise.
std::string flowFrames(const std::function<void(UICollectionViewFlowLayout&, TwoItems&)>& configure)
{
    auto layout = UICollectionViewFlowLayout::create();
    // Set before `configure` runs, so that a row can replace it, as the one with a width of -40
    // does.
    layout->setItemSize({ 40, 30 });
    auto source = std::make_shared<TwoItems>();
    auto view = UICollectionView::create(rect(0, 0, 100, 100), layout);
    view->registerCellClass<UICollectionViewCell>("cell");
    view->setDataSource(source);
    view->setDelegate(source);
    // Has to come before the layout pass, so that the row's setting shapes the frames read below.
    configure(*layout, *source);
    view->layoutIfNeeded();
    std::vector<CGRect> frames;
    // Reaches from -1000 to 3000 on both axes, far beyond the 100 × 100 view, so an item placed
    // outside the visible area is still listed.
    for (const auto& attributes : layout->layoutAttributesForElements(rect(-1000, -1000, 4000, 4000)))
        frames.push_back(attributes.frame);
    return ::testing::PrintToString(frames);
}

} // namespace

// Each row's closure returns its outcome as text, which lets fades, scroll offsets and frames
// share one table and one comparison.
TEST(RepairedArgument, KeepsItsResultAndIsReportedOnceInItsWords)
{
    VirtualMainLoop loop;
    using Report = ScopedProblemLog::Report;
    // Shared by the flow layout rows only. The animation rows expect "it counts as 0", and since
    // the wording is compared exactly, the two are not interchangeable.
    const std::string countsAsZero = "it counts as zero";
    const struct {
        const char* what;
        // Held as a closure so that nothing runs while the table is built; the work, and any
        // report it causes, happens once the row's own log exists.
        std::function<std::string()> act;
        // For flows, the free width goes between the two items: 100 - 2 × 40 = 20 puts the second
        // at x = 40 + 20 = 60. With widths counted as zero, all 100 points are free and it lands
        // at x = 100.
        std::string result;
        // Empty means the argument is valid and must cause no report at all.
        std::optional<Report> report;
    } rows[] = {
        // Animation blocks: a bad duration or delay is 0; 0 itself is a valid "at once".
        { "a negative duration", [&] { return fade(loop, -1, 0); }, "at once, finished after 0 s",
            Report { "UIView.animate: a negative or non-finite duration", "it counts as 0" } },
        { "a duration that is not a number", [&] { return fade(loop, notANumber, 0); }, "at once, finished after 0 s",
            Report { "UIView.animate: a negative or non-finite duration", "it counts as 0" } },
        { "a negative delay", [&] { return fade(loop, 0.5, -1); }, "animated, finished after 0.5 s",
            Report { "UIView.animate: a negative or non-finite delay", "it counts as 0" } },
        { "a zero duration is no mistake", [&] { return fade(loop, 0, 0); }, "at once, finished after 0 s", std::nullopt },

        // Scroll views ignore an offset that is not finite, animated or not.
        { "an offset that is not a number", [] { return scrolledTo({ notANumber, 0 }, UIScrollView::Animated::no); },
            "(0, 20)", Report { "UIScrollView: a content offset that is not finite", "it is ignored" } },
        { "an infinite offset, animated", [] { return scrolledTo({ 0, infinity }, UIScrollView::Animated::yes); },
            "(0, 20)", Report { "UIScrollView: a content offset that is not finite", "it is ignored" } },
        { "an offset past the content is no mistake", [] { return scrolledTo({ 0, 1000 }, UIScrollView::Animated::no); },
            "(0, 1000)", std::nullopt },

        // Flow layouts count a negative or non-finite length as zero.
        { "a negative item width", [] { return flowFrames([](auto& layout, auto&) { layout.setItemSize({ -40, 30 }); }); },
            "{ (0, 0, 0, 30), (100, 0, 0, 30) }",
            Report { "UICollectionViewFlowLayout: a negative or non-finite item size", countsAsZero } },
        { "a line spacing that is not a number",
            [] { return flowFrames([](auto& layout, auto&) { layout.setMinimumLineSpacing(notANumber); }); },
            "{ (0, 0, 40, 30), (60, 0, 40, 30) }",
            Report { "UICollectionViewFlowLayout: a non-finite line spacing", countsAsZero } },
        { "an infinite inter-item spacing",
            [] { return flowFrames([](auto& layout, auto&) { layout.setMinimumInteritemSpacing(infinity); }); },
            "{ (0, 0, 40, 30), (60, 0, 40, 30) }",
            Report { "UICollectionViewFlowLayout: a non-finite inter-item spacing", countsAsZero } },
        { "a negative header depth",
            [] { return flowFrames([](auto& layout, auto&) { layout.setHeaderReferenceSize({ 0, -30 }); }); },
            "{ (0, 0, 40, 30), (60, 0, 40, 30) }",
            Report { "UICollectionViewFlowLayout: a negative or non-finite header reference size", countsAsZero } },
        { "a footer depth that is not a number",
            [] { return flowFrames([](auto& layout, auto&) { layout.setFooterReferenceSize({ 0, notANumber }); }); },
            "{ (0, 0, 40, 30), (60, 0, 40, 30) }",
            Report { "UICollectionViewFlowLayout: a negative or non-finite footer reference size", countsAsZero } },
        { "the delegate's sizes that are not numbers, once for both items",
            [] { return flowFrames([](auto&, auto& source) { source.size = CGSize { notANumber, 30 }; }); },
            "{ (0, 0, 0, 30), (100, 0, 0, 30) }",
            Report { "UICollectionViewFlowLayout: a negative or non-finite item size from the delegate", countsAsZero } },
        { "a negative line spacing is no mistake",
            [] { return flowFrames([](auto& layout, auto&) { layout.setMinimumLineSpacing(-5); }); },
            "{ (0, 0, 40, 30), (60, 0, 40, 30) }", std::nullopt },
    };
    for (const auto& row : rows) {
        // Created anew for each row, and before `act` runs, so that one row's reports are not
        // counted in the next.
        ScopedProblemLog problems;
        EXPECT_EQ(row.act(), row.result) << row.what;
        // Comparing whole lists checks the number of reports as well as their words: two bad sizes
        // from the delegate must still give one entry, and a row without a report expects an empty
        // list.
        EXPECT_EQ(problems.reports, row.report ? std::vector<Report> { *row.report } : std::vector<Report> {}) << row.what;
    }
}
