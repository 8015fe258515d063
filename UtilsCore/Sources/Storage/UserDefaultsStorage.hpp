#pragma once

#include "UtilsCore/Sources/Storage/Storage.hpp"
#include "platform/foundation/UserDefaults.hpp"

#include <memory>

// The user-defaults store as a Storage: reads and writes go straight to the store, so
// values persist across launches; nothing removes the key.
class UserDefaultsStorage final : public Storage {
public:
    explicit UserDefaultsStorage(std::shared_ptr<platform::UserDefaults> defaults)
        : defaults_(std::move(defaults))
    {
    }

    std::optional<Value> value(const std::string& key) const override { return defaults_->object(key); }
    void set(std::optional<Value> value, const std::string& key) override
    {
        defaults_->set(value ? std::move(*value) : Value(), key);
    }
    using Storage::set;

    const std::shared_ptr<platform::UserDefaults>& defaults() const { return defaults_; }

private:
    std::shared_ptr<platform::UserDefaults> defaults_;
};
