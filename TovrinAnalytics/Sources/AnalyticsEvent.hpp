#pragma once

// One thing that happened, as the game reports it to analytics: a named event with text
// parameters that may be one-shot (delivered at most once per installation), or an error
// to be reported as a non-fatal error. A value; equal and hashed over its case and every
// field (parameters as a map, whatever their order).

#include "platform/foundation/Error.hpp"

#include <concepts>
#include <cstddef>
#include <map>
#include <string>
#include <variant>

// Things that can be one-shot: whether this one is, and the key of the flag that records
// that it was delivered.
template <class T>
concept OneShotable = requires(const T& value) {
    { value.isOneShot() } -> std::same_as<bool>;
    { value.oneShotKey() } -> std::same_as<std::string>;
};

class AnalyticsEvent {
public:
    using Parameters = std::map<std::string, std::string>;

    struct Plain {
        std::string name;
        Parameters params;
        bool unique = false;
        friend bool operator==(const Plain&, const Plain&) = default;
    };
    struct Failure {
        platform::Error error;
        friend bool operator==(const Failure&, const Failure&) = default;
    };

    // ---- creation ----
    static AnalyticsEvent plain(std::string name, Parameters params = {}, bool unique = false)
    {
        return AnalyticsEvent(Plain { std::move(name), std::move(params), unique });
    }
    static AnalyticsEvent error(platform::Error error) { return AnalyticsEvent(Failure { std::move(error) }); }

    // ---- cases ----
    const Plain* asPlain() const { return std::get_if<Plain>(&value_); }
    const Failure* asError() const { return std::get_if<Failure>(&value_); }

    // ---- one-shot ----
    // Only a plain event marked unique; an error never is.
    bool isOneShot() const;
    // "disposable_event_" + the name, spaces and case kept (an error's name is empty).
    std::string oneShotKey() const;

    friend bool operator==(const AnalyticsEvent&, const AnalyticsEvent&) = default;

private:
    explicit AnalyticsEvent(std::variant<Plain, Failure> value)
        : value_(std::move(value))
    {
    }

    std::variant<Plain, Failure> value_;
};

static_assert(OneShotable<AnalyticsEvent>);

template <>
struct std::hash<AnalyticsEvent> {
    std::size_t operator()(const AnalyticsEvent& event) const noexcept;
};
