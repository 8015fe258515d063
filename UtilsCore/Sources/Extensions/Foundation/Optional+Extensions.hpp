#pragma once

#include "platform/foundation/Contract.hpp"

#include <exception>
#include <optional>
#include <string>
#include <utility>

// The error thrown by unwrap() for an absent value. All its values are equal.
class OptionalTypeError : public std::exception {
public:
    enum class Case { unexpectedNil };

    static OptionalTypeError unexpectedNil() { return OptionalTypeError(); }
    Case value() const { return Case::unexpectedNil; }
    const char* what() const noexcept override { return "unexpected nil"; }

    friend bool operator==(const OptionalTypeError&, const OptionalTypeError&) { return true; }
};

// Runs the closure with the wrapped value when there is one; its errors pass through.
template <class T, class Body>
void ifSome(const std::optional<T>& value, Body&& body)
{
    if (value)
        std::forward<Body>(body)(*value);
}

// The wrapped value, or throws OptionalTypeError::unexpectedNil().
template <class T>
T unwrap(std::optional<T> value)
{
    if (!value)
        throw OptionalTypeError::unexpectedNil();
    return std::move(*value);
}

// The wrapped value, or throws the given error.
template <class T, class E>
T unwrap(std::optional<T> value, E&& orThrow)
{
    if (!value)
        throw std::forward<E>(orThrow);
    return std::move(*value);
}

// Ends the program with "Fatal error" and the message (the platform's broken-contract
// stop). Only for states that are programmer errors.
[[noreturn]] inline void fatalError(const std::string& message,
    const std::source_location& location = std::source_location::current())
{
    platform::contractViolation(message, location);
}

template <class T>
T forceUnwrap(std::optional<T> value, const std::string& message)
{
    if (!value)
        fatalError(message);
    return std::move(*value);
}
