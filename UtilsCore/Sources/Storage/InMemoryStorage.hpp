#pragma once

#include "UtilsCore/Sources/Storage/Storage.hpp"

#include <map>

// Storage that lives and dies with the object: an empty map when made.
class InMemoryStorage final : public Storage {
public:
    std::optional<Value> value(const std::string& key) const override
    {
        auto it = hash.find(key);
        if (it == hash.end())
            return std::nullopt;
        return it->second;
    }

    void set(std::optional<Value> value, const std::string& key) override
    {
        if (value)
            hash[key] = std::move(*value);
        else
            hash.erase(key);
    }
    using Storage::set;

    std::map<std::string, Value> hash;
};
