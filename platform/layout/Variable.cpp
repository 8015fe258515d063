#include "platform/layout/Variable.hpp"

#include <atomic>

namespace platform::layout {

Variable::Variable(std::string name)
    : data_(std::make_shared<Data>())
{
    static std::atomic<std::uint64_t> nextId { 1 };
    data_->name = std::move(name);
    data_->id = nextId.fetch_add(1, std::memory_order_relaxed);
}

} // namespace platform::layout
