#pragma once

// The maker's defaults library: settings objects whose properties live in the
// user-defaults store (platform/foundation/UserDefaults.hpp).
//
//   BaseUserDefaultsStorage   the base class of a settings object, given its store
//   UserDefaultsBacked<T>     a value the store holds directly (a number, a Boolean, a
//                             text, an optional of one, an array or map of them)
//   UserDefaultsBackedData<T> a coded value, kept as JSON data
//
// Each wrapper reads as the stored value or its default, stores an assigned value at once,
// and offers as its projected value an observable that delivers the current value on
// subscription and every value written to its key afterwards (from any wrapper or code
// that writes that key), synchronously on the writing thread. A stored value that cannot
// be decoded reads as the default, is reported once through the soft assertion
// ("undecodable stored value"), and never ends the stream. Safe from any thread, as the
// store is; settings are normally used on the main thread.

#include "platform/foundation/UserDefaults.hpp"

#include <memory>
#include <utility>

class BaseUserDefaultsStorage {
public:
    explicit BaseUserDefaultsStorage(std::shared_ptr<platform::UserDefaults> storage)
        : storage_(std::move(storage))
    {
    }
    virtual ~BaseUserDefaultsStorage() = default;

    const std::shared_ptr<platform::UserDefaults>& storage() const { return storage_; }

private:
    std::shared_ptr<platform::UserDefaults> storage_;
};
