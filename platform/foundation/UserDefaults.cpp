#include "platform/foundation/UserDefaults.hpp"

#include "platform/foundation/FileIO.hpp"
#include "platform/foundation/JSONReader.hpp"
#include "platform/foundation/Printable.hpp"
#include "platform/foundation/ProblemReport.hpp"
#include "platform/foundation/StandardDirectories.hpp"
#include "platform/foundation/TypedValue.hpp"
#include "platform/foundation/UserDefaultsFile.hpp"

#include <cctype>
#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

namespace platform {

namespace {

// ---- Locations ---------------------------------------------------------------------------

std::filesystem::path standardFile() { return StandardDirectories::configuration() / "defaults.json"; }

std::optional<std::filesystem::path> suiteFile(const std::string& name)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    if (name.empty())
        return std::nullopt;
    std::string escaped;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        const bool plain = std::isalnum(c) || c == '-' || c == '_' || (c == '.' && i > 0);
        if (plain) {
            escaped += static_cast<char>(c);
        } else {
            escaped += '%';
            escaped += digits[c >> 4];
            escaped += digits[c & 15];
        }
    }
    if (escaped.size() > 200)
        return std::nullopt;
    return StandardDirectories::configuration() / ("defaults-suite." + escaped + ".json");
}

struct Registry {
    std::mutex mutex;
    std::shared_ptr<UserDefaults> standard;
    std::map<std::filesystem::path, std::weak_ptr<UserDefaults>> open;
};

Registry& registry()
{
    static Registry instance;
    return instance;
}

std::string timestamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm fields {};
    localtime_r(&now, &fields);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &fields);
    return text;
}

} // namespace

// ---- Creation --------------------------------------------------------------------------------

std::shared_ptr<UserDefaults> UserDefaults::standard()
{
    auto& shared = registry();
    {
        std::lock_guard lock(shared.mutex);
        if (shared.standard)
            return shared.standard;
    }
    auto store = atPath(standardFile());
    std::lock_guard lock(shared.mutex);
    if (!shared.standard)
        shared.standard = store;
    return shared.standard;
}

std::shared_ptr<UserDefaults> UserDefaults::suite(const std::string& name)
{
    auto file = suiteFile(name);
    if (!file)
        return nullptr;
    return atPath(*file);
}

std::shared_ptr<UserDefaults> UserDefaults::atPath(const std::filesystem::path& file)
{
    const auto key = std::filesystem::absolute(file).lexically_normal();
    auto& shared = registry();
    std::lock_guard lock(shared.mutex);
    if (auto existing = shared.open[key].lock())
        return existing;
    auto store = std::make_shared<UserDefaults>(Passkey {}, key);
    shared.open[key] = store;
    return store;
}

void UserDefaults::resetForTesting()
{
    std::shared_ptr<UserDefaults> dropped;
    auto& shared = registry();
    std::lock_guard lock(shared.mutex);
    dropped = std::move(shared.standard);
    shared.open.clear();
}

UserDefaults::UserDefaults(Passkey, std::filesystem::path file)
    : file_(std::move(file))
{
    load();
}

namespace {

std::string joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const auto& line : lines)
        text += (text.empty() ? "" : "; ") + line;
    return text;
}

// Holds an advisory lock on "defaults.lock" beside the store files while a save merges
// with its file, so that two processes never interleave their read and their write. Best
// effort: where the lock file cannot be made, the save goes on unlocked.
class SaveLock {
public:
    explicit SaveLock(const std::filesystem::path& store)
        : fd_(::open((store.parent_path() / "defaults.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600))
    {
        if (fd_ >= 0) {
            while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) { }
        }
    }
    ~SaveLock()
    {
        if (fd_ >= 0)
            ::close(fd_);  // also releases the lock
    }
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

private:
    int fd_;
};

} // namespace

void UserDefaults::load()
{
    std::error_code error;
    const auto status = std::filesystem::symlink_status(file_, error);
    if (error || status.type() == std::filesystem::file_type::not_found)
        return;  // a new store
    const auto target = std::filesystem::status(file_, error);
    if (!error && target.type() != std::filesystem::file_type::regular && target.type() != std::filesystem::file_type::not_found) {
        // A FIFO, a device, a folder: nothing this store wrote. Reading it could block or
        // never end, and moving or replacing it is not ours to do.
        persistenceDisabled_ = true;
        reportProblem("corrupt user defaults",
            file_.string() + " is not a regular file; this session starts empty and saves nothing");
        return;
    }
    UserDefaultsFile::Contents contents;
    try {
        contents = UserDefaultsFile::decode(readFile(file_, maximumFileSize));
    } catch (const Error& failure) {
        contents.readable = false;
        contents.reason = failure.localizedDescription();
    }
    if (!contents.readable) {
        moveAside(contents.reason);
        return;
    }
    values_ = std::move(contents.values);
    if (!contents.problems.empty())
        reportProblem("unreadable user defaults values",
            file_.string() + ": left out " + joined(contents.problems) + "; every other value is kept");
}

std::filesystem::path UserDefaults::asidePath() const
{
    for (int attempt = 1;; ++attempt) {
        std::filesystem::path aside = file_.string() + ".corrupt-" + timestamp() + (attempt > 1 ? "-" + std::to_string(attempt) : "");
        std::error_code error;
        if (!std::filesystem::exists(std::filesystem::symlink_status(aside, error)))
            return aside;
    }
}

void UserDefaults::moveAside(const std::string& reason)
{
    values_.clear();
    const std::filesystem::path aside = asidePath();
    std::error_code error;
    std::filesystem::rename(file_, aside, error);
    if (error) {
        // Keep the unreadable file where it is and never overwrite it.
        persistenceDisabled_ = true;
        reportProblem("corrupt user defaults",
            file_.string() + " cannot be read (" + reason + ") nor moved aside (" + error.message()
                + "); this session starts empty and saves nothing");
        return;
    }
    reportProblem("corrupt user defaults",
        file_.string() + " cannot be read (" + reason + "); kept as " + aside.string() + ", starting empty");
}

void UserDefaults::keepCopy(const Data& bytes)
{
    const std::filesystem::path aside = asidePath();
    // Never over an existing file, never through a link planted at the name.
    writeFileAtomically(aside, bytes, AtomicWriteOptions { 0600, nullptr });
    keptUnreadableCopy_ = true;
    reportProblem("unreadable user defaults values",
        file_.string() + " is saved without the values that could not be read; the file as it was is kept as "
            + aside.string());
}

void UserDefaults::save()
{
    if (persistenceDisabled_)
        return;
    try {
        std::error_code ignored;
        std::filesystem::create_directories(file_.parent_path(), ignored);
        SaveLock lock(file_);
        // Another copy of the program may have saved since: start from what is on disk and
        // write over it only the keys this store changed. Where there is no file, or none
        // that can be read (removed or spoiled since it was loaded), this store's values
        // stand alone, all of them, not only those written since; so does this store's
        // value of a key whose value on disk cannot be read.
        std::map<std::string, Value> merged = values_;
        std::optional<Data> onDisk;
        try {
            onDisk = readFile(file_, maximumFileSize);
        } catch (const Error&) {
            // Nothing to merge with (see above).
        }
        if (onDisk) {
            auto contents = UserDefaultsFile::decode(*onDisk);
            // What cannot be read is not written back: the file as it is goes beside it
            // first, once, so that nothing the player had is lost without a copy.
            if ((!contents.readable || !contents.problems.empty()) && !keptUnreadableCopy_)
                keepCopy(*onDisk);
            if (contents.readable) {
                merged = std::move(contents.values);
                for (const auto& key : contents.unreadableKeys) {
                    if (auto it = values_.find(key); it != values_.end())
                        merged[key] = it->second;
                }
            }
        }
        for (const auto& key : changedKeys_) {
            if (auto it = values_.find(key); it != values_.end())
                merged[key] = it->second;
            else
                merged.erase(key);
        }
        const std::string text = UserDefaultsFile::encode(merged);
        writeFileAtomically(file_, Data(text.begin(), text.end()), AtomicWriteOptions { 0600, nullptr });
        changedKeys_.clear();
        saveFailureReported_ = false;
    } catch (const Error& failure) {
        if (!std::exchange(saveFailureReported_, true))
            reportProblem("cannot save user defaults", failure.localizedDescription());
    }
}

// ---- Reading -----------------------------------------------------------------------------------

std::optional<UserDefaults::Value> UserDefaults::object(const std::string& key) const
{
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end())
        return std::nullopt;
    return it->second;
}

std::optional<bool> UserDefaults::boolValue(const std::string& key) const { return typed::boolean(object(key)); }

std::optional<std::int64_t> UserDefaults::integer(const std::string& key) const { return typed::integer(object(key)); }

std::optional<double> UserDefaults::doubleValue(const std::string& key) const { return typed::number(object(key)); }

std::optional<std::string> UserDefaults::string(const std::string& key) const { return typed::text(object(key)); }

std::optional<Data> UserDefaults::data(const std::string& key) const { return typed::data(object(key)); }

std::optional<std::vector<UserDefaults::Value>> UserDefaults::array(const std::string& key) const
{
    auto value = object(key);
    if (!value || !value->is_array())
        return std::nullopt;
    return std::vector<Value>(value->begin(), value->end());
}

std::optional<std::map<std::string, UserDefaults::Value>> UserDefaults::dictionary(const std::string& key) const
{
    auto value = object(key);
    if (!value || !value->is_object())
        return std::nullopt;
    std::map<std::string, Value> result;
    for (const auto& [name, element] : value->items())
        result[name] = element;
    return result;
}

std::map<std::string, UserDefaults::Value> UserDefaults::dictionaryRepresentation() const
{
    std::lock_guard lock(mutex_);
    return values_;
}

// ---- Writing and observing -----------------------------------------------------------------------

void UserDefaults::set(Value value, const std::string& key)
{
    std::optional<Value> published;
    if (const auto depth = JSONReader::depth(value); depth > JSONReader::maximumDepth) {
        // It could be written but never read back; the key keeps its value.
        reportProblem("unstorable user defaults value",
            "\"" + shortened(key, 40) + "\" is nested " + std::to_string(depth) + " levels deep, more than "
                + std::to_string(JSONReader::maximumDepth) + "; it is not stored");
        return;
    }
    {
        std::lock_guard lock(mutex_);
        changedKeys_.insert(key);
        if (value.is_null() || value.is_discarded()) {
            values_.erase(key);
        } else {
            values_[key] = value;
            published = std::move(value);
        }
        save();
    }
    std::optional<ObserverList<const std::optional<Value>&>> observers;
    {
        std::lock_guard lock(observersMutex_);
        if (auto it = observers_.find(key); it != observers_.end())
            observers = it->second;
    }
    if (observers)
        observers->notify(published);
}

Cancellable UserDefaults::observe(const std::string& key, Observer observer)
{
    std::lock_guard lock(observersMutex_);
    return observers_[key].add(std::move(observer));
}

} // namespace platform
