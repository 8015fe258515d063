/*
 * Simulates loading and showing full-screen ads with one slot per type, driven by one-shot timers
 * on the main run loop. A load starts from cache() or autocacheIfNeeded(), passes through
 * startLoad() and finishLoad(), and either marks the slot ready or goes to loadFailed(), which may
 * schedule a retry. show() uses up the ready ad, and dismissed() clears the screen and lets
 * autocaching refill the slot. Autocaching needs the type initialised and consent given, whichever
 * of the calls that set these comes last. Banners have no slot here: their views run their own
 * loads and ask the client for script, consent and network.
 */
#include "platform/system/ads/LocalAdClient.hpp"

#include "platform/foundation/FileIO.hpp"
#include "platform/foundation/Printable.hpp"
#include "platform/foundation/StandardDirectories.hpp"
#include "platform/graphics/UIImage.hpp"
#include "platform/runloop/RunLoop.hpp"
#include "platform/runloop/Timer.hpp"
#include "platform/system/ads/LocalAdBannerView.hpp"
#include "platform/system/ads/LocalAdViewController.hpp"

#include <utility>
#include <nlohmann/json.hpp>

#include <fstream>
#include <iostream>

namespace platform {

namespace {

constexpr const char* errorDomain = "LocalAdClient";

// The house ads of each kind, shown in turn.
const std::vector<std::string>& pictures(int type)
{
    static const std::vector<std::string> interstitials { "interstitial_pencil", "interstitial_tick" };
    static const std::vector<std::string> rewarded { "rewarded_hint" };
    return type == AdMediationType::interstitial ? interstitials : rewarded;
}

// The caller keeps the returned timer so that it can be cancelled, and blocks capture the client
// weakly so that a waiting timer does not keep it alive.
std::shared_ptr<Timer> scheduled(double seconds, std::function<void()> block)
{
    auto timer = Timer::create(seconds, Timer::Repeat::once, [block = std::move(block)](Timer&) { block(); });
    RunLoop::main().add(timer, RunLoop::Mode::common);
    return timer;
}

// Empties the pointer as well as stopping the timer, because a non-null pointer is what marks a
// load or retry as pending. A null pointer is fine.
void cancel(std::shared_ptr<Timer>& timer)
{
    if (auto old = std::exchange(timer, nullptr))
        old->invalidate();
}

} // namespace

std::shared_ptr<LocalAdClient> LocalAdClient::create()
{
    return std::shared_ptr<LocalAdClient>(new LocalAdClient());
}

std::shared_ptr<LocalAdClient> LocalAdClient::live()
{
    auto client = create();
#ifdef RIDDLES_DEBUG_BUILD
    const auto path = simulationFilePath();
    // With an error code, exists() reports a failed lookup as false instead of throwing, so the
    // client is still returned with default scripts.
    std::error_code error;
    if (std::filesystem::exists(path, error))
        client->applySimulationFile(path);
#endif
    return client;
}

std::filesystem::path LocalAdClient::simulationFilePath() { return StandardDirectories::configuration() / "ads-simulation.json"; }

LocalAdClient::~LocalAdClient()
{
    for (auto& [type, slot] : slots_) {
        cancel(slot.loadTimer);
        cancel(slot.retryTimer);
    }
}

// ---- scripting ----

const LocalAdScript& LocalAdClient::script(int type) const
{
    // Types without a script share this one default. The result is a reference, so do not keep one
    // across applySimulationFile(), which replaces the map.
    static const LocalAdScript defaultScript;
    const auto found = scripts_.find(type);
    return found == scripts_.end() ? defaultScript : found->second;
}

void LocalAdClient::setScript(int type, LocalAdScript script) { scripts_[type] = script; }

bool LocalAdClient::applySimulationFile(const std::filesystem::path& path)
{
    try {
        std::ifstream file(path);
        if (!file)
            throw std::invalid_argument("the file cannot be read");
        // The assignment is reached only after parsing and conversion have both succeeded; an
        // exception from either leaves the old scripts in force.
        scripts_ = localAdScripts(nlohmann::json::parse(file), scripts_);
        return true;
    } catch (const std::exception& error) {
        std::cerr << "The ad simulation " << printable(path.string()) << " is not used: " << printable(error.what()) << std::endl;
        return false;
    }
}

void LocalAdClient::setNetworkStatus(std::function<bool()> isReachable) { isReachable_ = std::move(isReachable); }

bool LocalAdClient::isAutocaching(int type) const
{
    const auto* found = slot(type);
    return found && found->autocache;
}

// ---- set-up ----

bool LocalAdClient::isInitialized(int types) const { return initializedTypes_ != 0 && (initializedTypes_ & types) == types; }

// The flag changes nothing but the wording of the line logged by initialize().
void LocalAdClient::setTesting(bool testing) { testing_ = testing; }

void LocalAdClient::setLogLevel(int level) { logLevel_ = level; }

// Types are matched bit by bit, so 21 (1 | 4 | 16) switches both slots and its banner bit has no
// effect. Switching off leaves a load under way or a waiting retry alone; the retry then finds
// autocache off and does nothing.
void LocalAdClient::setAutocache(bool enabled, int types)
{
    for (auto& [type, slot] : slots_)
        if (types & type) {
            slot.autocache = enabled;
            log(std::string("autocache ") + (enabled ? "on" : "off") + " for " + name(type));
            if (enabled)
                autocacheIfNeeded(type);
        }
}

// Types add up over repeated calls, while consent is overwritten by the latest one. Both are
// stored before the loop because autocacheIfNeeded() checks them.
void LocalAdClient::initialize(const std::string& /*appKey*/, int types, bool consentGranted)
{
    initializedTypes_ |= types;
    consent_ = consentGranted;
    log("initialised for types " + std::to_string(types) + (testing_ ? " in test mode" : "") + ", consent "
        + (consent_ ? "granted" : "withdrawn"));
    for (const auto& [type, slot] : slots_)
        autocacheIfNeeded(type);
}

void LocalAdClient::updateConsent(bool granted)
{
    if (consent_ == granted)
        return;
    // Set before the loop: loadFailed() must already see consent withdrawn, or it would schedule a
    // retry, and autocacheIfNeeded() must see it granted.
    consent_ = granted;
    log(std::string("consent ") + (granted ? "granted" : "withdrawn"));
    for (auto& [type, slot] : slots_) {
        if (!granted) {
            // Nothing is kept or fetched without consent.
            slot.ready = false;
            cancel(slot.retryTimer);
            if (slot.loadTimer) {
                cancel(slot.loadTimer);
                // The receiver was promised an outcome for the load it saw started, so a cancelled
                // load is reported as failed at once.
                loadFailed(type, "consent withdrawn");
            }
        } else {
            autocacheIfNeeded(type);
        }
    }
}

void LocalAdClient::setInterstitialReceiver(std::weak_ptr<AdMediationInterstitialReceiver> receiver)
{
    interstitialReceiver_ = std::move(receiver);
}

void LocalAdClient::setRewardedVideoReceiver(std::weak_ptr<AdMediationRewardedVideoReceiver> receiver)
{
    rewardedVideoReceiver_ = std::move(receiver);
}

// ---- loading ----

LocalAdClient::Slot* LocalAdClient::slot(int type)
{
    const auto found = slots_.find(type);
    return found == slots_.end() ? nullptr : &found->second;
}

const LocalAdClient::Slot* LocalAdClient::slot(int type) const
{
    const auto found = slots_.find(type);
    return found == slots_.end() ? nullptr : &found->second;
}

const char* LocalAdClient::name(int type)
{
    switch (type) {
    case AdMediationType::interstitial:
        return "interstitial";
    case AdMediationType::rewardedVideo:
        return "rewarded video";
    case AdMediationType::banner:
        return "banner";
    }
    return "unknown ad type";
}

std::optional<std::string> LocalAdClient::loadBlocker() const
{
    if (!consent_)
        return "no consent";
    if (isReachable_ && !isReachable_())
        return "no network";
    return std::nullopt;
}

// May be called whenever something relevant has changed, since it starts a load only if nothing is
// ready, loading or waiting to retry. A pending retry is not cut short here, unlike in cache().
void LocalAdClient::autocacheIfNeeded(int type)
{
    auto* slot = this->slot(type);
    if (slot && slot->autocache && isInitialized(type) && consent_ && !slot->ready && !slot->loadTimer && !slot->retryTimer)
        startLoad(type);
}

void LocalAdClient::cache(int type)
{
    auto* slot = this->slot(type);
    if (!slot)
        return;
    if (!isInitialized(type)) {
        log(std::string("cache ") + name(type) + " before initialisation: ignored");
        return;
    }
    if (slot->ready || slot->loadTimer)
        return;
    if (!consent_) {
        // Answered on a later turn, as a real load would be.
        slot->loadTimer = scheduled(0, [weakSelf = weak_from_this(), type] {
            if (auto self = weakSelf.lock()) {
                self->slot(type)->loadTimer = nullptr;
                self->loadFailed(type, "no consent");
            }
        });
        return;
    }
    // An explicit request replaces the waiting retry; if this load fails too, loadFailed() can
    // schedule a fresh one.
    cancel(slot->retryTimer);
    startLoad(type);
}

// The delay is read from the script now but the outcome only in finishLoad(), so a script changed
// during the load still decides how it ends. Callers make sure that no load is pending.
void LocalAdClient::startLoad(int type)
{
    log(std::string("loading ") + name(type));
    slot(type)->loadTimer = scheduled(script(type).loadDelay, [weakSelf = weak_from_this(), type] {
        if (auto self = weakSelf.lock())
            self->finishLoad(type);
    });
}

void LocalAdClient::finishLoad(int type)
{
    auto* slot = this->slot(type);
    // Cleared before any receiver is told, so that a receiver can ask for another load from inside
    // its event.
    slot->loadTimer = nullptr;
    if (auto blocker = loadBlocker())
        return loadFailed(type, *blocker);
    switch (script(type).load) {
    case LocalAdScript::Load::noFill:
        return loadFailed(type, "no fill");
    case LocalAdScript::Load::failure:
        return loadFailed(type, "load failure");
    case LocalAdScript::Load::fill:
        break;
    }
    // Set before the event, so a receiver may call show() straight from it.
    slot->ready = true;
    log(std::string(name(type)) + " loaded");
    if (type == AdMediationType::interstitial) {
        if (auto receiver = interstitialReceiver_.lock())
            receiver->interstitialDidLoad(false);
    } else if (auto receiver = rewardedVideoReceiver_.lock()) {
        receiver->rewardedVideoDidLoad(false);
    }
}

void LocalAdClient::loadFailed(int type, const std::string& reason)
{
    log(std::string(name(type)) + " failed to load: " + reason);
    if (type == AdMediationType::interstitial) {
        if (auto receiver = interstitialReceiver_.lock())
            receiver->interstitialDidFailToLoad();
    } else if (auto receiver = rewardedVideoReceiver_.lock()) {
        receiver->rewardedVideoDidFailToLoad();
    }
    auto* slot = this->slot(type);
    // The receiver may already have started a new load from its event. The retry is scheduled all
    // the same and does no harm, because autocacheIfNeeded() starts nothing while an ad is loading
    // or ready.
    if (slot->autocache && consent_ && !slot->retryTimer)
        slot->retryTimer = scheduled(retryDelay, [weakSelf = weak_from_this(), type] {
            if (auto self = weakSelf.lock()) {
                self->slot(type)->retryTimer = nullptr;
                self->autocacheIfNeeded(type);
            }
        });
}

// ---- showing ----

bool LocalAdClient::isReadyForShow(int style) const
{
    const auto* slot = this->slot(style);
    return slot && slot->ready && consent_;
}

// Changes no state and sends no event; the first refusal that applies is the one logged.
bool LocalAdClient::canShow(int type, const std::string& placement) const
{
    const auto* slot = this->slot(type);
    std::string refusal;
    if (!slot || !isInitialized(type))
        refusal = "not initialised";
    else if (!consent_)
        refusal = "no consent";
    else if (!slot->ready)
        refusal = "nothing loaded";
    else if (presented_)
        refusal = "an ad is on screen";
    else if (script(type).refusesShow)
        refusal = "refused by the simulation";
    if (!refusal.empty())
        log(std::string("cannot show ") + name(type) + " at " + placement + ": " + refusal);
    return refusal.empty();
}

// A refusal by canShow() only returns false, while a failure after it goes through
// presentFailed(). In both cases the slot is left as it was, so a loaded ad can still be shown
// later.
bool LocalAdClient::show(int type, const std::string& placement, const std::shared_ptr<UIViewController>& root)
{
    if (!canShow(type, placement))
        return false;
    if (!root || !root->isViewLoaded() || !root->view()->window() || root->presentedViewController()) {
        presentFailed(type, "no screen to present from");
        return false;
    }
    if (script(type).presentFails) {
        presentFailed(type, "present failure");
        return false;
    }
    auto* slot = this->slot(type);
    // The ad is used up from here on, even if the player closes it early.
    slot->ready = false;
    const auto& names = pictures(type);
    // The count is per type: interstitials go pencil, tick, pencil, while the rewarded list has
    // one entry and repeats it.
    auto picture = localAdImage(names[static_cast<std::size_t>(slot->shown++) % names.size()]);
    const bool interstitial = type == AdMediationType::interstitial;
    // The client owns the ad controller, which is given these callbacks, so capturing the client
    // strongly would form a cycle.
    std::weak_ptr<LocalAdClient> weakSelf = weak_from_this();

    LocalAdViewController::Callbacks callbacks;
    callbacks.onTap = [weakSelf, type, placement] {
        if (auto self = weakSelf.lock())
            self->recordTap(type, placement);
    };
    if (!interstitial)
        callbacks.onFinish = [weakSelf] {
            auto self = weakSelf.lock();
            if (!self)
                return;
            self->log("rewarded video finished");
            if (auto receiver = self->rewardedVideoReceiver_.lock())
                receiver->rewardedVideoDidFinish(1, "hint");
        };
    // For a video the receiver hears of the closing before the dismissal starts. presented_ stays
    // set until the completion runs, so canShow() refuses another ad in the meantime.
    callbacks.onClose = [weakSelf, type, interstitial](bool finished) {
        auto self = weakSelf.lock();
        if (!self || !self->presented_)
            return;
        if (!interstitial)
            if (auto receiver = self->rewardedVideoReceiver_.lock())
                receiver->rewardedVideoWillDismiss(finished);
        self->presented_->dismiss(false, [weakSelf, type] {
            if (auto self = weakSelf.lock())
                self->dismissed(type);
        });
    };
    // The third argument is a time in seconds that depends on the kind: the fixed 3 for an
    // interstitial, the script's video length for a rewarded video.
    presented_ = LocalAdViewController::create(interstitial ? LocalAdViewController::Kind::interstitial
                                                            : LocalAdViewController::Kind::rewardedVideo,
        std::move(picture), interstitial ? interstitialCloseDelay : script(type).videoLength, std::move(callbacks));
    log(std::string("showing ") + name(type) + " at " + placement);
    root->present(presented_, false);
    if (interstitial) {
        if (auto receiver = interstitialReceiver_.lock())
            receiver->interstitialWillPresent();
    } else if (auto receiver = rewardedVideoReceiver_.lock()) {
        receiver->rewardedVideoDidPresent();
    }
    return true;
}

// Interstitial receivers have no event for this, so for them the failure shows only in the log and
// in the false from show().
void LocalAdClient::presentFailed(int type, const std::string& reason)
{
    log(std::string(name(type)) + " failed to present: " + reason);
    if (type == AdMediationType::rewardedVideo)
        if (auto receiver = rewardedVideoReceiver_.lock())
            receiver->rewardedVideoDidFailToPresent(Error(errorDomain, 2, { { Error::localizedDescriptionKey, reason } }));
}

void LocalAdClient::dismissed(int type)
{
    // Cleared before the receiver is told, so canShow() no longer refuses because of this ad when
    // it is asked from inside the event.
    presented_ = nullptr;
    log(std::string(name(type)) + " dismissed");
    if (type == AdMediationType::interstitial)
        if (auto receiver = interstitialReceiver_.lock())
            receiver->interstitialDidDismiss();
    // Runs after the event; if the receiver has already called cache(), the pending load keeps
    // this from starting a second one.
    autocacheIfNeeded(type);
}

// Also called by banner views, whose taps are recorded and logged but sent to no receiver, as the
// banner interface has no click event.
void LocalAdClient::recordTap(int type, const std::string& placement)
{
    taps_.push_back({ type, placement });
    log(std::string(name(type)) + " tapped at " + placement);
    if (type == AdMediationType::interstitial) {
        if (auto receiver = interstitialReceiver_.lock())
            receiver->interstitialDidClick();
    } else if (type == AdMediationType::rewardedVideo) {
        if (auto receiver = rewardedVideoReceiver_.lock())
            receiver->rewardedVideoDidClick();
    }
}

// The client keeps no reference to the view, so it lives only as long as others hold it.
std::shared_ptr<AdMediationBannerView> LocalAdClient::makeBannerView(CGSize size)
{
    return LocalAdBannerView::create(size, weak_from_this());
}

// Only the exact verbose level prints; any other value, not just quiet, is silent.
void LocalAdClient::log(const std::string& line) const
{
    if (logLevel_ == AdMediationLogLevel::verbose)
        std::cout << "[local ad client] " << line << std::endl;
}

} // namespace platform
