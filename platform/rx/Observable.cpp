#include "platform/rx/Observable.hpp"

#include "platform/foundation/Error.hpp"
#include "platform/foundation/ProblemReport.hpp"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace platform {

namespace {

std::mutex sinkMutex;
std::function<void(const std::string&)>& installedSink()
{
    static std::function<void(const std::string&)> sink;
    return sink;
}

std::string timestamp()
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto milliseconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm fields {};
    localtime_r(&seconds, &fields);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d", fields.tm_year + 1900, fields.tm_mon + 1,
        fields.tm_mday, fields.tm_hour, fields.tm_min, fields.tm_sec, static_cast<int>(milliseconds));
    return text;
}

} // namespace

void setRxDebugSink(std::function<void(const std::string&)> sink)
{
    std::lock_guard lock(sinkMutex);
    installedSink() = std::move(sink);
}

namespace rx_detail {

void printDebugLine(const std::string& line)
{
    std::function<void(const std::string&)> sink;
    {
        std::lock_guard lock(sinkMutex);
        sink = installedSink();
    }
    const std::string stamped = timestamp() + ": " + line;
    if (sink)
        sink(stamped);
    else
        std::printf("%s\n", stamped.c_str());
}

std::string describeError(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const Error& failure) {
        return failure.localizedDescription();
    } catch (const std::exception& failure) {
        return failure.what();
    } catch (...) {
        return "unknown error";
    }
}

void reportBindingError(const std::exception_ptr& failure)
{
    reportProblem("binding error", describeError(failure));
}

} // namespace rx_detail

} // namespace platform
