#pragma once

// The game's one analytics value: an on/off switch and the fan-out of events to the
// drains of the outside services. Off when made; the outside-service start-up keeps it on
// exactly while the player's consent is agreed, so nothing is delivered before the first
// agreement. A one-shot event is delivered at most once per installation (its flag lives
// in the storage given when made).
//
// Also the utility package's error tracker: every failed soft assertion becomes an error
// event (dropped while off).
//
// Owned by the service container for the whole process (shared_ptr, since it is also
// installed as the error tracker). send() runs synchronously on the caller's thread, the
// drains too; isEnabled may be read and written from any thread.

#include "TovrinAnalytics/Sources/AnalyticsDispatcher.hpp"
#include "TovrinAnalytics/Sources/AnalyticsDrain.hpp"
#include "TovrinAnalytics/Sources/AnalyticsEvent.hpp"
#include "TovrinAnalytics/Sources/CompositeAnalytics.hpp"
#include "UtilsCore/Sources/ErrorTracker.hpp"

#include <atomic>
#include <memory>
#include <vector>

class Analytics : public AnalyticsDrain, public ErrorTracker {
public:
    // ---- creation ----
    // Disabled, over the drains in their order.
    Analytics(std::shared_ptr<platform::UserDefaults> storage, std::vector<std::shared_ptr<AnalyticsDrain>> drains);
    // The application's value: the standard store and the five drains in live order
    // (second attribution, app platform, social network, first attribution, trace).
    static std::shared_ptr<Analytics> live();
    static std::vector<std::shared_ptr<AnalyticsDrain>> liveDrains();

    // ---- switch ----
    virtual bool isEnabled() const { return isEnabled_.load(); }
    virtual void setEnabled(bool enabled) { isEnabled_.store(enabled); }

    // ---- sending ----
    // Dropped while disabled (no flag read or written); a one-shot event is checked,
    // flagged and delivered under the dispatcher's lock; any other goes to the drains.
    void send(const AnalyticsEvent& event) override;
    // Wraps the error as an event and sends it through send(const AnalyticsEvent&).
    virtual void send(const platform::Error& error);
    // The error tracker's operation: send(error).
    void track(const platform::Error& error) override { send(error); }

    AnalyticsDispatcher& dispatcher() { return dispatcher_; }
    const CompositeAnalytics& drain() const { return drain_; }

private:
    std::atomic<bool> isEnabled_ { false };
    AnalyticsDispatcher dispatcher_;
    CompositeAnalytics drain_;
};
