#pragma once

// Key-value storage: a small seam that code keeps values behind, so that tests can give
// it memory (InMemoryStorage) and the game the user-defaults store (UserDefaultsStorage).
// Values are JSON values (numbers, Booleans, texts, data, arrays, maps). On top of it:
// PersistentCounter, a count kept under one key, and SessionCounter, which counts the
// application's launches in total and per version. Meant for one thread at a time.

#include "platform/foundation/Data.hpp"
#include "platform/foundation/TypedValue.hpp"
#include "platform/foundation/UUID.hpp"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

class Storage {
public:
    using Value = nlohmann::json;

    virtual ~Storage() = default;

    // The value stored under the key, or nothing.
    virtual std::optional<Value> value(const std::string& key) const = 0;
    // Stores the value under the key, replacing any; nothing removes the key.
    virtual void set(std::optional<Value> value, const std::string& key) = 0;

    // A UUID is stored as its upper-case text.
    void set(const platform::UUID& uuid, const std::string& key) { set(Value(uuid.uuidString()), key); }

    // ---- Typed reads: the value when it has that type, otherwise nothing -----------------
    std::optional<std::int64_t> intValue(const std::string& key) const { return platform::typed::integer(value(key)); }
    std::optional<std::uint64_t> uintValue(const std::string& key) const
    {
        return platform::typed::unsignedInteger(value(key));
    }
    std::optional<double> doubleValue(const std::string& key) const { return platform::typed::number(value(key)); }
    std::optional<bool> boolValue(const std::string& key) const { return platform::typed::boolean(value(key)); }
    std::optional<std::string> stringValue(const std::string& key) const { return platform::typed::text(value(key)); }
    std::optional<platform::Data> dataValue(const std::string& key) const { return platform::typed::data(value(key)); }
    // A UUID parsed from stored text; nothing when the text does not parse.
    std::optional<platform::UUID> uuidValue(const std::string& key) const
    {
        auto text = stringValue(key);
        return text ? platform::UUID::fromString(*text) : std::nullopt;
    }
};
