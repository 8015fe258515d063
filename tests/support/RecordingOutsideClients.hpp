#pragma once

#include "platform/system/AppPlatformClient.hpp"
#include "platform/system/FirstAttributionClient.hpp"
#include "platform/system/SecondAttributionClient.hpp"
#include "platform/system/SocialNetworkClient.hpp"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// Installs recorders in place of the four outside clients for the length of a test and
// keeps every call, in order, as one line such as
//   "app-platform.logEvent Riddle_Solved {Riddle=3}"
// The live stand-ins come back when the scope ends. The first attribution client's
// delegate is kept, so a test can script its conversion callbacks.
class RecordingOutsideClients {
public:
    RecordingOutsideClients()
        : log_(std::make_shared<Log>())
    {
        platform::AppPlatformClient::setShared(std::make_shared<AppPlatform>(log_));
        platform::SocialNetworkClient::setShared(std::make_shared<SocialNetwork>(log_));
        first_ = std::make_shared<FirstAttribution>(log_);
        platform::FirstAttributionClient::setShared(first_);
        platform::SecondAttributionClient::setShared(std::make_shared<SecondAttribution>(log_));
    }
    ~RecordingOutsideClients()
    {
        platform::AppPlatformClient::setShared(nullptr);
        platform::SocialNetworkClient::setShared(nullptr);
        platform::FirstAttributionClient::setShared(nullptr);
        platform::SecondAttributionClient::setShared(nullptr);
    }
    RecordingOutsideClients(const RecordingOutsideClients&) = delete;
    RecordingOutsideClients& operator=(const RecordingOutsideClients&) = delete;

    std::vector<std::string> calls() const { return log_->lines(); }
    void clear() const { log_->clear(); }
    std::shared_ptr<platform::FirstAttributionClientDelegate> firstAttributionDelegate() const
    {
        return first_->delegate.lock();
    }

private:
    struct Log {
        void add(std::string line)
        {
            std::lock_guard lock(mutex);
            entries.push_back(std::move(line));
        }
        std::vector<std::string> lines() const
        {
            std::lock_guard lock(mutex);
            return entries;
        }
        void clear()
        {
            std::lock_guard lock(mutex);
            entries.clear();
        }
        mutable std::mutex mutex;
        std::vector<std::string> entries;
    };
    using LogPtr = std::shared_ptr<Log>;

    static std::string text(const std::map<std::string, std::string>& map)
    {
        std::string result = "{";
        for (const auto& [key, value] : map)
            result += (result.size() > 1 ? ", " : "") + key + "=" + value;
        return result + "}";
    }

    struct AppPlatform final : platform::AppPlatformClient {
        explicit AppPlatform(LogPtr log) : log(std::move(log)) { }
        void configure() override { log->add("app-platform.configure"); }
        void logEvent(const std::string& name, const Parameters& parameters) override
        {
            log->add("app-platform.logEvent " + name + " " + text(parameters));
        }
        void recordError(const platform::Error& error) override { log->add("app-platform.recordError " + error.domain()); }
        LogPtr log;
    };
    struct SocialNetwork final : platform::SocialNetworkClient {
        explicit SocialNetwork(LogPtr log) : log(std::move(log)) { }
        bool applicationDidFinishLaunching(const std::map<std::string, std::string>& options) override
        {
            log->add("social-network.applicationDidFinishLaunching " + text(options));
            return true;
        }
        void logEvent(const std::string& name, const Parameters& parameters) override
        {
            log->add("social-network.logEvent " + name + " " + text(parameters));
        }
        LogPtr log;
    };
    struct FirstAttribution final : platform::FirstAttributionClient {
        explicit FirstAttribution(LogPtr log) : log(std::move(log)) { }
        void configure(const Configuration& configuration) override
        {
            log->add(std::string("first-attribution.configure") + (configuration.isDebug ? " debug" : ""));
        }
        void setDelegate(std::weak_ptr<platform::FirstAttributionClientDelegate> value) override
        {
            log->add("first-attribution.setDelegate");
            delegate = std::move(value);
        }
        void start() override { log->add("first-attribution.start"); }
        LogPtr log;
        std::weak_ptr<platform::FirstAttributionClientDelegate> delegate;
    };
    struct SecondAttribution final : platform::SecondAttributionClient {
        explicit SecondAttribution(LogPtr log) : log(std::move(log)) { }
        void setup(const std::optional<std::string>& key) override
        {
            log->add(std::string("second-attribution.setup") + (key ? " key" : " no-key"));
        }
        void optIn() override { log->add("second-attribution.optIn"); }
        void optOut() override { log->add("second-attribution.optOut"); }
        void connect() override { log->add("second-attribution.connect"); }
        void sendEvent(const std::string& name) override { log->add("second-attribution.sendEvent " + name); }
        LogPtr log;
    };

    LogPtr log_;
    std::shared_ptr<FirstAttribution> first_;
};
