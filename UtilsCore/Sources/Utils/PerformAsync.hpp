#pragma once

#include "platform/runloop/DispatchQueue.hpp"

#include <memory>
#include <type_traits>
#include <utility>

// Runs `work` asynchronously on one queue, then hands its result to `completion`
// asynchronously on another. Both closures are kept until they have run.
template <class Work, class Completion>
void performAsync(Work work, platform::DispatchQueue& queue, platform::DispatchQueue& completionQueue,
    Completion completion)
{
    auto target = &completionQueue;
    queue.async([work = std::move(work), target, completion = std::move(completion)]() mutable {
        auto result = std::make_shared<std::decay_t<std::invoke_result_t<Work&>>>(work());
        target->async([completion = std::move(completion), result]() mutable { completion(std::move(*result)); });
    });
}
