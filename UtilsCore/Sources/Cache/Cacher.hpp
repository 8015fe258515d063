#pragma once

// A cache of values made on demand: the generator produces the value of a key that is not
// cached (or must be reloaded), and the value is handed out again for that key until it
// is evicted, replaced or removed. Entries live in a platform::Cache, which may drop them
// at any time (a count limit, memory pressure); the generator then runs again.
//
// Every public operation holds the cacher's own lock (synchronized on the object, which
// is re-entrant), the generator included: concurrent requests wait for it.

#include "UtilsCore/Sources/Utils/Synchronized.hpp"
#include "platform/foundation/Cache.hpp"

#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

// A key type: cacheKey(key) gives the text the cache files the entry under (found next to
// the key's type, or declared before this header for library types). Equal texts share
// one entry. Texts are their own key.
inline std::string cacheKey(const std::string& key) { return key; }

template <class Key>
concept Cacheable = requires(const Key& key) {
    { cacheKey(key) } -> std::convertible_to<std::string>;
};

// Holds a value in the cache, which keeps shared objects only.
template <class Value>
class ValueWrapper {
public:
    explicit ValueWrapper(Value value)
        : value(std::move(value))
    {
    }
    const Value value;
};

template <Cacheable Key, class Value>
class Cacher {
public:
    using Generator = std::function<std::optional<Value>(const Key&)>;
    enum class Reload { no, yes };

    explicit Cacher(Generator generator)
        : generator(std::move(generator))
    {
    }
    virtual ~Cacher() = default;
    Cacher(const Cacher&) = delete;
    Cacher& operator=(const Cacher&) = delete;

    // The cached value, unless a reload is asked for or nothing is cached: then the
    // generator's value, which is cached. When the generator gives nothing, the cache is
    // left as it was (on a reload, an earlier entry stays) and nothing is returned.
    virtual std::optional<Value> value(const Key& key, Reload reload = Reload::no)
    {
        return synchronized(*this, [&] { return valueUnlocked(key, reload); });
    }

    virtual std::optional<Value> cachedValue(const Key& key)
    {
        return synchronized(*this, [&]() -> std::optional<Value> {
            if (auto wrapper = cache.object(cacheKey(key)))
                return wrapper->value;
            return std::nullopt;
        });
    }

    virtual void set(Value value, const Key& key)
    {
        synchronized(*this, [&] { cache.setObject(std::make_shared<ValueWrapper<Value>>(std::move(value)), cacheKey(key)); });
    }

    virtual void removeValue(const Key& key)
    {
        synchronized(*this, [&] { cache.removeObject(cacheKey(key)); });
    }

    platform::Cache<std::string, ValueWrapper<Value>> cache;
    const Generator generator;

protected:
    virtual std::optional<Value> valueUnlocked(const Key& key, Reload reload)
    {
        if (reload == Reload::no) {
            if (auto cached = cachedValue(key))
                return cached;
        }
        auto generated = generator(key);
        if (generated)
            set(*generated, key);
        return generated;
    }
};
