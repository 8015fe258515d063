/*
 * Shows a riddle's expression as a single view filling the content view. create() pins the content
 * view first and then has setupContent() pick a label or a picture by the kind of riddle content.
 * Whichever is made goes through addExpression(), which pins it to all edges; for other kinds the
 * content view stays empty.
 */
#include "Sources/Scenes/Game/View/RiddleExpressionView.hpp"

#include "Sources/Common/View/AssetImageView.hpp"

#include "Sources/Common/Appearance/UIFont+AppFont.hpp"
#include "Sources/Common/Extensions/ConstraintMaker+Steps.hpp"
#include "Sources/Common/Extensions/UILabel+Factory.hpp"
#include "UtilsCore/Sources/Environment.hpp"

using namespace platform;

namespace {

// Pinned to the view's edges: just below required, the label's own size gives way to them
// and a long expression shrinks.
std::shared_ptr<UILabel> makeExpressionLabel(const std::string& text, const UIFont& font)
{
    auto label = makeLabel({ .text = text,
        .font = font,
        .alignment = NSTextAlignment::center,
        .baselineAdjustment = UIBaselineAdjustment::alignCenters,
        .isRigid = true,
        .numberOfLines = 1 });
    setRigidity(*label, UILayoutPriority { 999 });
    return label;
}

// In points; the text and the arithmetic labels share it, so they differ in typeface but not in
// size.
CGFloat expressionFontSize() { return Environment::isPhone() ? 50 : 100; }

} // namespace

std::shared_ptr<RiddleExpressionView> RiddleExpressionView::create(Riddle riddle)
{
    auto view = make<RiddleExpressionView>(CGRect::zero(), std::move(riddle));
    view->addSubview(view->contentView_);
    makeConstraints(*view->contentView_, [&](ConstraintMaker& make) { pinEdges(make, *view); });
    // Runs once per view: addExpression() removes nothing, so a second call would lay another
    // expression over the first.
    view->setupContent();
    return view;
}

RiddleExpressionView::RiddleExpressionView(Riddle riddle)
    : riddle_(std::move(riddle))
    , contentView_(UIView::create())
{
}

void RiddleExpressionView::setupContent()
{
    const auto& content = riddle_.content;
    // as() gives a null pointer when the content is of another kind, so at most one branch runs.
    if (const auto* expression = content.as<Riddle::Content::Expression>()) {
        addExpression(makeExpressionLabel(expression->text, rounded(UIFont::systemFont(expressionFontSize()))));
    } else if (const auto* math = content.as<Riddle::Content::MathExpression>()) {
        addExpression(makeExpressionLabel(math->text, appFont(expressionFontSize())));
    } else if (const auto* doodle = content.as<Riddle::Content::DoodleExpression>()) {
        auto imageView = AssetImageView::create(doodle->expression);
        // The image view is stretched to the edges, so the fit mode is what keeps the picture's
        // proportions.
        imageView->setContentMode(UIViewContentMode::scaleAspectFit);
        addExpression(imageView);
    }
    // A picture with a missing part is the content view's, not the expression's.
}

void RiddleExpressionView::addExpression(const std::shared_ptr<UIView>& view)
{
    contentView_->addSubview(view);
    makeConstraints(*view, [this](ConstraintMaker& make) { pinEdges(make, *contentView_); });
}
