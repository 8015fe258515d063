#pragma once

#include "platform/system/UNUserNotificationCenter.hpp"

#include <functional>
#include <map>
#include <string>
#include <vector>

// A notification centre driven by the test: it answers authorisation with `grant`, reports
// `platformStatus`, keeps added requests by identifier (a failure in `addError` refuses
// them), records every call in order, and lets the test play the centre's delegate
// callbacks. Answers come synchronously, on the calling thread.
class ScriptedNotificationCenter final : public platform::UNUserNotificationCenter {
public:
    bool grant = true;
    platform::UNAuthorizationStatus platformStatus = platform::UNAuthorizationStatus::notDetermined;
    std::optional<platform::Error> addError;

    std::vector<std::string> calls;
    std::vector<platform::UNNotificationRequest> pending;  // in order of first addition
    int deliveredCount = 0;                                  // delivered notifications shown
    // Runs when authorisation is asked, before the answer (to see the state at that moment).
    std::function<void()> onRequestAuthorization;

    void requestAuthorization(platform::UNAuthorizationOptions,
        std::function<void(bool, std::optional<platform::Error>)> completion) override
    {
        calls.push_back("requestAuthorization");
        if (onRequestAuthorization)
            onRequestAuthorization();
        completion(grant, std::nullopt);
    }
    void getAuthorizationStatus(std::function<void(platform::UNAuthorizationStatus)> completion) override
    {
        calls.push_back("getAuthorizationStatus");
        completion(platformStatus);
    }
    void add(const platform::UNNotificationRequest& request, std::function<void(std::optional<platform::Error>)> completion) override
    {
        calls.push_back("add " + request.identifier);
        if (!addError) {
            std::erase_if(pending, [&](const auto& kept) { return kept.identifier == request.identifier; });
            pending.push_back(request);
        }
        completion(addError);
    }
    void removeAllDeliveredNotifications() override
    {
        calls.push_back("removeAllDelivered");
        deliveredCount = 0;
    }
    void removeAllPendingNotificationRequests() override
    {
        calls.push_back("removeAllPending");
        pending.clear();
    }
    void setDelegate(std::weak_ptr<platform::UNUserNotificationCenterDelegate> value) override
    {
        calls.push_back("setDelegate");
        delegate = std::move(value);
    }

    // The centre's delegate callbacks.
    void click(const std::string& identifier)
    {
        if (auto receiver = delegate.lock())
            receiver->didReceive(platform::UNNotificationResponse { notification(identifier) }, [this] { ++handlerCalls; });
    }
    void present(const std::string& identifier)
    {
        if (auto receiver = delegate.lock())
            receiver->willPresent(notification(identifier), [this](platform::UNNotificationPresentationOptions) { ++handlerCalls; });
    }

    std::weak_ptr<platform::UNUserNotificationCenterDelegate> delegate;
    int handlerCalls = 0;

private:
    static platform::UNNotification notification(const std::string& identifier)
    {
        return platform::UNNotification { platform::Date { 0 }, platform::UNNotificationRequest { identifier, {}, std::nullopt } };
    }
};
