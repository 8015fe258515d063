/*
 * Runs a banner that keeps reloading itself for as long as its client lives. loadAd() waits out
 * the script's delay, finishLoad() settles the outcome, tells the receiver and starts the refresh
 * wait, and the end of that wait calls loadAd() again. Both waits are kept in loadTimer_, and
 * loadAd() does nothing while it is set. Consent, network, script and tap records all belong to
 * the client, which the view holds weakly.
 */
#include "platform/system/ads/LocalAdBannerView.hpp"

#include "platform/graphics/UIImage.hpp"
#include "platform/runloop/RunLoop.hpp"
#include "platform/runloop/Timer.hpp"
#include "platform/system/ads/LocalAdClient.hpp"
#include "platform/system/ads/LocalAdViewController.hpp"
#include "platform/ui/controls/UIImageView.hpp"
#include "platform/ui/gestures/UITapGestureRecognizer.hpp"

namespace platform {

namespace {

const std::vector<std::string>& bannerPictures()
{
    static const std::vector<std::string> names { "banner_doodles", "banner_crayons" };
    return names;
}

} // namespace

std::shared_ptr<LocalAdBannerView> LocalAdBannerView::create(CGSize size, std::weak_ptr<LocalAdClient> client)
{
    auto view = make<LocalAdBannerView>(CGRect::fromXYWH(0, 0, size.width, size.height), std::move(client));
    view->setClipsToBounds(true);
    view->pictureView_ = UIImageView::create(view->bounds());
    view->pictureView_->setContentMode(UIViewContentMode::scaleAspectFit);
    view->pictureView_->setUserInteractionEnabled(true);
    auto tap = UITapGestureRecognizer::create();
    // The view owns the picture view that carries this recognizer, so a strong capture would keep
    // the view alive through itself. Taps before the first successful load are dropped.
    tap->addAction([weakView = std::weak_ptr<LocalAdBannerView>(view)](UIGestureRecognizer&) {
        auto view = weakView.lock();
        if (!view || !view->ready_)
            return;
        if (auto client = view->client_.lock())
            client->recordTap(AdMediationType::banner, view->placement().value_or(""));
    });
    view->pictureView_->addGestureRecognizer(tap);
    view->addSubview(view->pictureView_);
    return view;
}

LocalAdBannerView::LocalAdBannerView(std::weak_ptr<LocalAdClient> client)
    : client_(std::move(client))
{
}

// The run loop was handed the timer as well, so it is invalidated here and not merely released.
LocalAdBannerView::~LocalAdBannerView()
{
    if (loadTimer_)
        loadTimer_->invalidate();
}

void LocalAdBannerView::layoutSubviews() { pictureView_->setFrame(bounds()); }

// A call during a load or a refresh wait is ignored, so asking again does not bring the next
// picture sooner.
void LocalAdBannerView::loadAd()
{
    auto client = client_.lock();
    if (!client || loadTimer_)
        return;
    client->log("loading banner");
    loadTimer_ = Timer::create(client->script(AdMediationType::banner).loadDelay, Timer::Repeat::once,
        [weakView = std::weak_ptr<LocalAdBannerView>(std::static_pointer_cast<LocalAdBannerView>(sharedFromThis()))](Timer&) {
            if (auto view = weakView.lock())
                view->finishLoad();
        });
    RunLoop::main().add(loadTimer_, RunLoop::Mode::common);
}

void LocalAdBannerView::finishLoad()
{
    loadTimer_ = nullptr;
    // Without a client this returns before a refresh timer is made, which ends the cycle.
    auto client = client_.lock();
    if (!client)
        return;
    std::optional<std::string> failure = client->isInitialized(AdMediationType::banner)
        ? client->loadBlocker()
        : std::optional<std::string>("not initialised");
    if (!failure) {
        if (client->script(AdMediationType::banner).load == LocalAdScript::Load::noFill)
            failure = "no fill";
        else if (client->script(AdMediationType::banner).load == LocalAdScript::Load::failure)
            failure = "load failure";
    }
    // A failure leaves ready_ and the picture alone, so after a failed refresh the earlier ad
    // stays up and tappable.
    if (failure) {
        client->log("banner failed to load: " + *failure);
        if (auto receiver = this->receiver())
            receiver->bannerDidFailToLoad(Error("LocalAdClient", 1, { { Error::localizedDescriptionKey, *failure } }));
    } else {
        const auto& names = bannerPictures();
        // loads_ advances on success only: 0 gives banner_doodles, 1 banner_crayons, and 2 wraps
        // round to banner_doodles.
        pictureView_->setImage(localAdImage(names[static_cast<std::size_t>(loads_++) % names.size()]));
        ready_ = true;
        client->log("banner loaded");
        if (auto receiver = this->receiver())
            receiver->bannerDidLoad(false);
    }
    // Refreshed (or tried again) while it is loaded at all.
    loadTimer_ = Timer::create(refreshInterval, Timer::Repeat::once,
        [weakView = std::weak_ptr<LocalAdBannerView>(std::static_pointer_cast<LocalAdBannerView>(sharedFromThis()))](Timer&) {
            if (auto view = weakView.lock()) {
                view->loadTimer_ = nullptr;
                view->loadAd();
            }
        });
    RunLoop::main().add(loadTimer_, RunLoop::Mode::common);
}

} // namespace platform
