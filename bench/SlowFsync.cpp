// Stands in for a slow laptop disk, loaded with LD_PRELOAD before a benchmark: every fsync
// and fdatasync of the process first sleeps RIDDLES_FSYNC_MS milliseconds (default 10),
// then flushes as asked.

#include <chrono>
#include <cstdlib>
#include <dlfcn.h>
#include <thread>

namespace {

void pauseLikeADisk()
{
    const char* text = std::getenv("RIDDLES_FSYNC_MS");
    std::this_thread::sleep_for(std::chrono::milliseconds(text ? std::atol(text) : 10));
}

template <class Function>
Function* next(const char* name)
{
    return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" int fsync(int fd)
{
    static auto* real = next<int(int)>("fsync");
    pauseLikeADisk();
    return real(fd);
}

extern "C" int fdatasync(int fd)
{
    static auto* real = next<int(int)>("fdatasync");
    pauseLikeADisk();
    return real(fd);
}
