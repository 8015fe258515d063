/*
 * Stands in for a mail composer by handing a mailto link to the URL opener. canSendMail() asks the
 * opener first and then the desktop, through a replaceable query. Once the controller has
 * appeared, viewDidAppear() builds the link from the recipients, opens it and queues the result
 * for the delegate, so recipients and delegate are best set before presentation.
 */
#include "platform/system/MFMailComposeViewController.hpp"

#include "platform/foundation/PlatformTexts.hpp"
#include "platform/foundation/URLOpener.hpp"
#include "platform/runloop/DispatchQueue.hpp"
#include "platform/system/Process.hpp"
#include "platform/ui/controls/UILabel.hpp"

#include <algorithm>
#include <cctype>

namespace platform {

namespace {

// A function-local static holds the query, so it is built on first use; empty means that xdg-mime
// is asked.
std::function<bool()>& mailHandlerQuery()
{
    static std::function<bool()> query;
    return query;
}

bool desktopNamesMailHandler()
{
    const auto handler = Process::output({ "xdg-mime", "query", "default", "x-scheme-handler/mailto" });
    // Output of white space alone, such as "\n", counts as no handler. The unsigned char matters
    // because isspace is undefined for negative values.
    return handler && std::any_of(handler->begin(), handler->end(), [](unsigned char c) { return !std::isspace(c); });
}

} // namespace

bool MFMailComposeViewController::canSendMail()
{
    const auto probe = URL::string("mailto:someone@example.org");
    if (!probe || !URLOpener::shared()->canOpen(*probe))
        return false;
    const auto& query = mailHandlerQuery();
    return query ? query() : desktopNamesMailHandler();
}

void MFMailComposeViewController::setMailHandlerQuery(std::function<bool()> query) { mailHandlerQuery() = std::move(query); }

std::shared_ptr<MFMailComposeViewController> MFMailComposeViewController::create()
{
    return make<MFMailComposeViewController>();
}

std::optional<URL> MFMailComposeViewController::mailtoLink() const
{
    std::string text = "mailto:";
    // Recipients "a" and "b" give "mailto:a,b"; an empty list leaves plain "mailto:".
    for (std::size_t index = 0; index < toRecipients_.size(); ++index)
        text += (index ? "," : "") + URL::encodePathSegment(toRecipients_[index]);
    return URL::string(text);
}

void MFMailComposeViewController::viewDidLoad()
{
    view()->setBackgroundColor(UIColor::white());
    messageLabel_ = UILabel::create();
    messageLabel_->setText(PlatformTexts::preferred().mailProgramOpensNewMail);
    messageLabel_->setTextAlignment(NSTextAlignment::center);
    messageLabel_->setNumberOfLines(0);
    view()->addSubview(messageLabel_);
}

void MFMailComposeViewController::viewDidAppear(bool animated)
{
    UIViewController::viewDidAppear(animated);
    // The view can appear more than once; the flag keeps the link from being opened and the
    // delegate told a second time.
    if (composed_)
        return;
    composed_ = true;
    const auto link = mailtoLink();
    auto opener = URLOpener::shared();
    const bool handedOver = link && opener->canOpen(*link) && opener->open(*link);
    // The outcome is fixed now and reported later. The weak pointer means that a controller
    // released in between reports nothing.
    DispatchQueue::main().async([weak = std::weak_ptr(std::static_pointer_cast<MFMailComposeViewController>(sharedFromThis())), handedOver] {
        auto self = weak.lock();
        if (!self)
            return;
        if (auto delegate = self->mailComposeDelegate())
            delegate->mailComposeControllerDidFinish(*self, handedOver ? MFMailComposeResult::sent : MFMailComposeResult::failed);
    });
}

void MFMailComposeViewController::viewDidLayoutSubviews()
{
    const auto bounds = view()->bounds();
    messageLabel_->setFrame(bounds.insetBy(16, 16));
}

} // namespace platform
