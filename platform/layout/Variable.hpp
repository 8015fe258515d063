#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace platform::layout {

// An unknown of the layout system (a view's left edge, its width...). Copies share one
// identity and one value; the solver writes the value after every change.
class Variable {
public:
    explicit Variable(std::string name = {});

    const std::string& name() const { return data_->name; }
    double value() const { return data_->value; }
    void setValue(double value) { data_->value = value; }

    // Identity, for ordering and hashing; stable for the variable's life.
    std::uint64_t id() const { return data_->id; }

    bool isSameAs(const Variable& other) const { return data_ == other.data_; }

private:
    struct Data {
        std::string name;
        double value = 0;
        std::uint64_t id = 0;
    };
    std::shared_ptr<Data> data_;
};

} // namespace platform::layout
