#pragma once

// The soft assertion: library code never stops the program on bad input. A failed
// precondition becomes an error value handed to the installed ErrorTracker (see
// Environment), and the caller goes on with an absent or default result.
//
// Every argument may be a value or a callable returning one; callables are invoked
// only when the assertion fails, so an expensive title or message costs nothing on
// the good path. The error has the domain "[Assertion]: " + the capitalised title,
// code 1, and exactly the user-info keys "message", "file" (the source file named from the
// top of the source tree, "Sources/App/AppScene.cpp") and "line". Safe to call from any
// thread.

#include <concepts>
#include <exception>
#include <optional>
#include <source_location>
#include <string>
#include <type_traits>
#include <utility>

namespace platform { class Error; }

namespace softassert_detail {

template <class T>
decltype(auto) evaluate(T&& value)
{
    if constexpr (std::is_invocable_v<T>)
        return std::forward<T>(value)();
    else
        return std::forward<T>(value);
}

// A message that may be absent: std::nullopt, an optional text or a text.
template <class T>
std::optional<std::string> toMessage(T&& value)
{
    using V = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<V, std::nullopt_t>)
        return std::nullopt;
    else
        return std::optional<std::string>(std::forward<T>(value));
}

void report(std::string title, std::optional<std::string> message, const std::source_location& location);
std::string describe(const std::exception_ptr& error);

} // namespace softassert_detail

// "Each word capitalised" as the report's domain wants it: the first letter of every
// whitespace-separated word upper case, the rest lower case (Unicode-aware).
std::string capitalizedTitle(const std::string& title);

// The error that a failed assertion with this title and message produces.
platform::Error makeAssertionError(const std::string& title, const std::optional<std::string>& message,
    const std::source_location& location);

template <class Condition, class Title, class Message>
void softAssert(Condition&& condition, Title&& title, Message&& message,
    std::source_location location = std::source_location::current())
{
    if (static_cast<bool>(softassert_detail::evaluate(std::forward<Condition>(condition))))
        return;
    std::string computedTitle(softassert_detail::evaluate(std::forward<Title>(title)));
    softassert_detail::report(std::move(computedTitle),
        softassert_detail::toMessage(softassert_detail::evaluate(std::forward<Message>(message))), location);
}

template <class Condition, class Title>
void softAssert(Condition&& condition, Title&& title, std::source_location location = std::source_location::current())
{
    softAssert(std::forward<Condition>(condition), std::forward<Title>(title), std::nullopt, location);
}

template <class Title, class Message>
void softAssertionFailure(Title&& title, Message&& message,
    std::source_location location = std::source_location::current())
{
    softAssert(false, std::forward<Title>(title), std::forward<Message>(message), location);
}

template <class Title>
void softAssertionFailure(Title&& title, std::source_location location = std::source_location::current())
{
    softAssert(false, std::forward<Title>(title), std::nullopt, location);
}

// Runs the body once. When it throws, reports with the title (or "error caught") and the
// error's localised description as the message, then drops the error.
template <class Body>
    requires std::invocable<Body>
void softAssertNoThrow(Body&& body, std::source_location location = std::source_location::current())
{
    try {
        std::forward<Body>(body)();
    } catch (...) {
        softassert_detail::report("error caught", softassert_detail::describe(std::current_exception()), location);
    }
}

template <class Title, class Body>
    requires std::invocable<Body>
void softAssertNoThrow(Title&& title, Body&& body, std::source_location location = std::source_location::current())
{
    try {
        std::forward<Body>(body)();
    } catch (...) {
        std::optional<std::string> computed =
            softassert_detail::toMessage(softassert_detail::evaluate(std::forward<Title>(title)));
        softassert_detail::report(computed.value_or("error caught"),
            softassert_detail::describe(std::current_exception()), location);
    }
}
