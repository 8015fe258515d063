#pragma once

#include "platform/rx/Observable.hpp"

#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

// Subscribes to a stream and keeps what it delivers, for assertions.
template <class T>
struct Recorder {
    std::vector<T> values;
    int completions = 0;
    std::vector<std::string> errors;
    platform::Disposable subscription;

    explicit Recorder(const platform::Observable<T>& source)
    {
        subscription = source.subscribe(
            [this](const T& value) { values.push_back(value); },
            [this](std::exception_ptr failure) {
                try {
                    std::rethrow_exception(failure);
                } catch (const std::exception& e) {
                    errors.push_back(e.what());
                }
            },
            [this] { ++completions; });
    }
};

inline std::exception_ptr failure(const char* message) { return std::make_exception_ptr(std::runtime_error(message)); }
