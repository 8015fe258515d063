// The live stand-ins of the closed outside clients: each call becomes one line of the
// outside-service journal, so a maintainer can see what the game would have sent.
#include "platform/system/AppPlatformClient.hpp"
#include "platform/system/FirstAttributionClient.hpp"
#include "platform/system/OutsideServiceJournal.hpp"
#include "platform/system/SecondAttributionClient.hpp"
#include "platform/system/SharedInstance.hpp"
#include "platform/system/SocialNetworkClient.hpp"

#include "platform/runloop/DispatchQueue.hpp"

namespace platform {

namespace {

// Turns an error into a JSON object for the journal: domain "Store" with code 2 becomes {"domain":
// "Store", "code": 2, "userInfo": ...}, the user info being written in full.
nlohmann::json describe(const Error& error)
{
    return { { "domain", error.domain() }, { "code", error.code() }, { "userInfo", error.userInfo() } };
}

// A key is written only as whether one was given.
const char* given(const std::optional<std::string>& key) { return key ? "given" : "none"; }

// Keeps no state and does not check the order of calls: an event logged before configure() is
// recorded like any other.
class JournalAppPlatformClient final : public AppPlatformClient {
public:
    void configure() override { OutsideServiceJournal::shared().record("app-platform", "configure"); }
    void logEvent(const std::string& name, const Parameters& parameters) override
    {
        OutsideServiceJournal::shared().record("app-platform", "logEvent", { { "name", name }, { "parameters", parameters } });
    }
    void recordError(const Error& error) override
    {
        OutsideServiceJournal::shared().record("app-platform", "recordError", { { "error", describe(error) } });
    }
};

class JournalSocialNetworkClient final : public SocialNetworkClient {
public:
    bool applicationDidFinishLaunching(const std::map<std::string, std::string>& launchOptions) override
    {
        OutsideServiceJournal::shared().record("social-network", "applicationDidFinishLaunching",
            { { "launchOptions", launchOptions } });
        // The answer is true whatever the launch options hold; they are only recorded.
        return true;
    }
    void logEvent(const std::string& name, const Parameters& parameters) override
    {
        OutsideServiceJournal::shared().record("social-network", "logEvent", { { "name", name }, { "parameters", parameters } });
    }
};

// Besides recording, this client calls back: each start() queues one success for the delegate set
// at that moment. onConversionDataFail is never called from here.
class JournalFirstAttributionClient final : public FirstAttributionClient,
                                            public std::enable_shared_from_this<JournalFirstAttributionClient> {
public:
    void configure(const Configuration& configuration) override
    {
        // Only the presence of a key is tested: a developer key without a store identifier gives
        // "given" and "none", and a key that is present but empty still counts as "given".
        OutsideServiceJournal::shared().record("first-attribution", "configure",
            { { "developerKey", given(configuration.developerKey) }, { "appID", given(configuration.storeAppID) },
                { "isDebug", configuration.isDebug } });
    }
    // Applies to later starts only, since an answer already queued carries its own copy of the
    // weak pointer.
    void setDelegate(std::weak_ptr<FirstAttributionClientDelegate> delegate) override { delegate_ = std::move(delegate); }
    void start() override
    {
        OutsideServiceJournal::shared().record("first-attribution", "start");
        // A desktop install has no campaign behind it: the answer is always organic.
        DispatchQueue::main().async([delegate = delegate_, first = !answered_] {
            // The delegate may have been destroyed between start() and this turn of the loop; the
            // answer is then dropped. The lock also keeps it alive during the call.
            if (auto receiver = delegate.lock())
                receiver->onConversionDataSuccess({ { "status", "Organic" }, { "is_first_launch", first ? "true" : "false" } });
        });
        // Set after the block above has captured the old value, so the first start answers
        // is_first_launch "true" and each later one "false".
        answered_ = true;
    }

private:
    std::weak_ptr<FirstAttributionClientDelegate> delegate_;
    // Lives in this object and is not stored, so "first launch" means the first start() of this
    // client: a new process answers "true" again.
    bool answered_ = false;
};

// Consent is recorded but not remembered here: connect() and sendEvent() write their lines even
// after optOut(), so holding events back is up to the caller.
class JournalSecondAttributionClient final : public SecondAttributionClient {
public:
    void setup(const std::optional<std::string>& apiKey) override
    {
        OutsideServiceJournal::shared().record("second-attribution", "setup", { { "apiKey", given(apiKey) } });
    }
    void optIn() override { OutsideServiceJournal::shared().record("second-attribution", "optIn"); }
    void optOut() override { OutsideServiceJournal::shared().record("second-attribution", "optOut"); }
    void connect() override { OutsideServiceJournal::shared().record("second-attribution", "connect"); }
    void sendEvent(const std::string& name) override
    {
        OutsideServiceJournal::shared().record("second-attribution", "sendEvent", { { "name", name } });
    }
};

// Holds one SharedInstance for each pair of interface and journal client, built on first use.
// shared() and setShared() of an interface must name the same pair: a different `Live` would give
// them separate holders, and a client that was set would not be the one returned.
template <class Seam, class Live>
SharedInstance<Seam>& instance()
{
    static SharedInstance<Seam> shared([] { return std::make_shared<Live>(); });
    return shared;
}

} // namespace

std::shared_ptr<AppPlatformClient> AppPlatformClient::shared() { return instance<AppPlatformClient, JournalAppPlatformClient>().get(); }
// Replaces the client in the holder that shared() reads; callers that kept an earlier pointer go
// on using the old client.
void AppPlatformClient::setShared(std::shared_ptr<AppPlatformClient> client)
{
    instance<AppPlatformClient, JournalAppPlatformClient>().set(std::move(client));
}

std::shared_ptr<SocialNetworkClient> SocialNetworkClient::shared()
{
    return instance<SocialNetworkClient, JournalSocialNetworkClient>().get();
}
void SocialNetworkClient::setShared(std::shared_ptr<SocialNetworkClient> client)
{
    instance<SocialNetworkClient, JournalSocialNetworkClient>().set(std::move(client));
}

std::shared_ptr<FirstAttributionClient> FirstAttributionClient::shared()
{
    return instance<FirstAttributionClient, JournalFirstAttributionClient>().get();
}
// A client set here brings its own delegate and start state; nothing is carried over from the one
// before, so setDelegate() has to be called on it again.
void FirstAttributionClient::setShared(std::shared_ptr<FirstAttributionClient> client)
{
    instance<FirstAttributionClient, JournalFirstAttributionClient>().set(std::move(client));
}

std::shared_ptr<SecondAttributionClient> SecondAttributionClient::shared()
{
    return instance<SecondAttributionClient, JournalSecondAttributionClient>().get();
}
void SecondAttributionClient::setShared(std::shared_ptr<SecondAttributionClient> client)
{
    instance<SecondAttributionClient, JournalSecondAttributionClient>().set(std::move(client));
}

} // namespace platform
