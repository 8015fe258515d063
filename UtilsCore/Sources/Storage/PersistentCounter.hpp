#pragma once

#include "UtilsCore/Sources/Storage/Storage.hpp"

#include <cstdint>
#include <memory>
#include <string>

class PersistentCounterProtocol {
public:
    virtual ~PersistentCounterProtocol() = default;
    // The current count.
    virtual std::uint64_t value() const = 0;
    // Adds to the count and stores it.
    virtual void increment(std::uint64_t by) = 0;
};

// A count kept in a storage under one key (its domain), as a signed 64-bit integer. It is
// read anew at every use; nothing is cached. A missing key, a value that is not an
// integer, or a negative one reads as 0; an increment stops at the largest signed 64-bit
// number instead of wrapping around.
class PersistentCounter final : public PersistentCounterProtocol {
public:
    PersistentCounter(std::shared_ptr<Storage> storage, std::string domain)
        : domain(std::move(domain))
        , storage(std::move(storage))
    {
    }

    std::uint64_t value() const override;
    void increment(std::uint64_t by) override;

    const std::string domain;
    const std::shared_ptr<Storage> storage;
};
