#include "UtilsCore/Sources/Utils/Synchronized.hpp"

#include <mutex>
#include <unordered_map>

namespace synchronized_detail {

namespace {

struct Entry {
    std::recursive_mutex mutex;
    int users = 0;  // threads holding or waiting
};

std::mutex tableMutex;
std::unordered_map<const void*, Entry>& table()
{
    static std::unordered_map<const void*, Entry> entries;
    return entries;
}

} // namespace

void enter(const void* object)
{
    Entry* entry;
    {
        std::lock_guard lock(tableMutex);
        entry = &table()[object];  // node-based: the address stays valid
        ++entry->users;
    }
    entry->mutex.lock();
}

void leave(const void* object)
{
    std::lock_guard lock(tableMutex);
    auto it = table().find(object);
    it->second.mutex.unlock();
    if (--it->second.users == 0)
        table().erase(it);
}

} // namespace synchronized_detail
