#pragma once

#include "UtilsCore/Sources/Storage/PersistentCounter.hpp"

#include <cstdint>
#include <memory>
#include <string>

class SessionCounterType {
public:
    virtual ~SessionCounterType() = default;
    // Sessions counted over all application versions.
    virtual std::uint64_t totalSessions() const = 0;
    // Sessions counted in the current version.
    virtual std::uint64_t versionSessions() const = 0;
    // Counts one more session, once started.
    virtual void increment() = 0;
    // Starts the counter and counts the current session; later calls do nothing.
    virtual void start() = 0;
};

// Counts application sessions in two counters of one storage: under the domain (all
// versions) and under the domain, "_" and the version (this version).
class SessionCounter final : public SessionCounterType {
public:
    SessionCounter(const std::string& version, std::shared_ptr<Storage> storage, const std::string& domain);

    // The process-wide counter, made on first use (once, also under concurrent first use):
    // version "<version>-<build>" of the main bundle, the standard user-defaults store,
    // domain "com.plaff.user_sessions".
    static SessionCounter& shared();

    std::uint64_t totalSessions() const override { return versionAgnosticCounter->value(); }
    std::uint64_t versionSessions() const override { return versionSpecificCounter->value(); }
    void increment() override;
    void start() override;

    bool isStarted() const { return isStarted_; }

    const std::shared_ptr<PersistentCounterProtocol> versionSpecificCounter;
    const std::shared_ptr<PersistentCounterProtocol> versionAgnosticCounter;

private:
    bool isStarted_ = false;
};
