/*
 * Keeps pending and delivered notification requests in a JSON state file and the player's
 * permission answer in a second file. The main thread changes the in-memory state through
 * changeState(), which counts the change and queues one handOver() for the end of the turn; a
 * worker job then writes the latest state and sends the completions back to the main queue. The
 * two threads share nothing but the Writer, guarded by its mutex. Comparing the writer's `written`
 * count with `changes_` decides whether memory or the file on disk is the truth.
 */
#include "platform/system/DesktopNotificationCenter.hpp"

#include "platform/foundation/FileIO.hpp"
#include "platform/foundation/ProblemReport.hpp"
#include "platform/foundation/StandardDirectories.hpp"
#include "platform/runloop/DispatchQueue.hpp"
#include "platform/system/SharedInstance.hpp"

#include <mutex>
#include <sys/stat.h>

namespace platform {

namespace {

using json = nlohmann::json;

// Leaves the key out when there is no value, so that optionalField() reads it back as absent.
template <class T>
void putIfSet(json& object, const char* key, const std::optional<T>& value)
{
    if (value)
        object[key] = *value;
}

// A missing key and a null both give no value. A value of the wrong type makes get() throw a
// json::exception, which requestFromJSON() catches and turns into a rejected request.
template <class T>
std::optional<T> optionalField(const json& object, const char* key)
{
    const auto found = object.find(key);
    if (found == object.end() || found->is_null())
        return std::nullopt;
    return found->get<T>();
}

json jsonFromNotification(const UNNotification& notification)
{
    return { { "date", notification.date.timeIntervalSince1970 }, { "request", jsonFromRequest(notification.request) } };
}

std::optional<UNNotification> notificationFromJSON(const json& object)
{
    // The checks come before the reads: operator[] on a const object has no defined result for a
    // missing key, and get<double>() throws when the value is not a number.
    if (!object.is_object() || !object.contains("date") || !object["date"].is_number())
        return std::nullopt;
    // A missing request becomes a null value here, which requestFromJSON() refuses because it is
    // not an object.
    auto request = requestFromJSON(object.value("request", json()));
    if (!request)
        return std::nullopt;
    return UNNotification { Date { object["date"].get<double>() }, *request };
}

// One list of the state; what is not a list counts as an empty one.
json listIn(const json& state, const char* list)
{
    const auto found = state.find(list);
    return found != state.end() && found->is_array() ? *found : json::array();
}

// The well-formed entries of one list of the state; the others are passed over.
template <class T>
std::vector<T> readList(const json& state, const char* list, std::optional<T> (*parse)(const json&))
{
    std::vector<T> result;
    for (const auto& entry : listIn(state, list))
        if (auto value = parse(entry))
            result.push_back(std::move(*value));
    return result;
}

// Which version of a file is on disk: every crash-safe write makes a new file, so a write
// by another process changes it.
struct FileStamp {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    // Kept to the nanosecond, so two writes within one second still differ.
    timespec modified {};

    static FileStamp of(const std::filesystem::path& file)
    {
        struct stat status {};
        // A file that cannot be examined gets the default stamp. Two such stamps are equal, so a
        // file that stays missing does not cause a new read at each call.
        if (::stat(file.c_str(), &status) != 0)
            return {};
        return { true, status.st_dev, status.st_ino, status.st_size, status.st_mtim };
    }
    bool operator==(const FileStamp& other) const
    {
        return exists == other.exists && device == other.device && inode == other.inode && size == other.size
            && modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
    }
};

// The state kept in the file. A corrupt file is set aside for a person to look at, and
// reported; the centre starts empty.
json readStateFile(const std::filesystem::path& file)
{
    Data data;
    try {
        data = readFile(file);
    } catch (const Error&) {
        // Any Error from reading counts as a missing file, so it is not reported.
        return json::object();  // nothing kept yet
    }
    std::string problem;
    try {
        auto state = json::parse(data.begin(), data.end());
        if (state.is_object())
            return state;
        // Valid JSON such as a bare list ends up here: it goes aside like unparsable text, because
        // the callers look up keys in the result.
        problem = "not an object";
    } catch (const json::exception& error) {
        problem = error.what();
    }
    auto aside = file;
    aside += ".corrupt";
    // A rename that fails is passed over: the centre starts empty in either case and the problem
    // is reported below.
    std::error_code ignored;
    std::filesystem::rename(file, aside, ignored);
    reportProblem("corrupt notification state", file.string() + ": " + problem);
    return json::object();
}

// Returns the failure as a value, because it runs in a worker job and the error has to travel on
// to the completions waiting on the main queue.
std::optional<Error> writeStateFile(const std::filesystem::path& file, const json& state)
{
    try {
        std::filesystem::create_directories(file.parent_path());
        // With `replace`, bytes that are not valid UTF-8 are written as the replacement character;
        // the default handler would throw, and one bad title would keep the whole state from being
        // written.
        const std::string text = state.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
        AtomicWriteOptions options;
        // Readable and writable by the owner alone, since the file holds the notification texts.
        options.permissions = 0600;
        writeFileAtomically(file, Data(text.begin(), text.end()), options);
        return std::nullopt;
    } catch (const Error& error) {
        return error;
    } catch (const std::exception& error) {
        return Error(posixErrorDomain, 5, { { Error::localizedDescriptionKey, error.what() } });
    }
}

// How long dropping the centre waits for its last write.
constexpr std::chrono::seconds lastWriteLimit(5);

} // namespace

// Handed over by the main thread, taken by the write jobs; every field under `mutex`.
struct DesktopNotificationCenter::Writer {
    std::filesystem::path file;
    std::mutex mutex;
    // The latest state handed over and not yet taken by a job, with the count of changes
    // it holds and the completions that wait for it. A job takes whatever is latest, so
    // hand-overs that queue up behind a slow write become one write.
    std::optional<json> state;
    std::uint64_t version = 0;
    std::vector<Completion> completions;
    std::uint64_t written = 0;  // the count of changes the file on disk holds
    bool failed = false;        // the last write failed
    FileStamp stamp;            // the file as this process last read or wrote it

    // Worker thread.
    void writeLatest(DispatchQueue& mainQueue)
    {
        std::unique_lock lock(mutex);
        // Happens when hand-overs overtake the worker: with versions 3 and 5 handed over before
        // the first job runs, that job writes version 5 and the second finds nothing here.
        if (!state)
            return;  // an earlier job wrote it
        const json latest = std::move(*state);
        state.reset();
        // Copied together with the state under one lock. A hand-over during the write may raise
        // `version`, and `written` must not claim changes that this text does not hold.
        const auto holds = version;
        auto answers = std::exchange(completions, {});
        // The disk work runs unlocked, so the main thread can hand over or compare counts
        // meanwhile. `file` is set in the centre's constructor, before a job can exist.
        lock.unlock();

        const auto failure = writeStateFile(file, latest);
        // The stamp of our own new file, so that state() does not take this write for one by
        // another process and read it back.
        const auto onDisk = failure ? FileStamp {} : FileStamp::of(file);
        lock.lock();
        failed = failure.has_value();
        // After a failure `written` and `stamp` keep their old values. With 4 changes and 3
        // written, hasUnwrittenChanges() stays true and state() goes on answering from memory
        // instead of the older file.
        if (!failure) {
            written = holds;
            stamp = onDisk;
        }
        lock.unlock();
        if (failure)
            reportProblem("cannot keep the notification state", failure->localizedDescription());
        // Completions are sent to the main queue after the counts are settled, so one that calls
        // back into the centre sees the outcome of this write.
        for (auto& answer : answers)
            mainQueue.async([answer = std::move(answer), failure] { answer(failure); });
    }
};

// The counterpart of requestFromJSON(): the identifier, the four content fields and `repeats` are
// written in every case because reading demands them, while the badge and the date components may
// be left out.
json jsonFromRequest(const UNNotificationRequest& request)
{
    json content = { { "title", request.content.title }, { "body", request.content.body },
        { "sound", request.content.sound }, { "categoryIdentifier", request.content.categoryIdentifier } };
    putIfSet(content, "badge", request.content.badge);
    json object = { { "identifier", request.identifier }, { "content", content } };
    if (request.trigger) {
        const auto& components = request.trigger->dateComponents;
        json trigger = { { "repeats", request.trigger->repeats } };
        putIfSet(trigger, "year", components.year);
        putIfSet(trigger, "month", components.month);
        putIfSet(trigger, "day", components.day);
        putIfSet(trigger, "hour", components.hour);
        putIfSet(trigger, "minute", components.minute);
        putIfSet(trigger, "second", components.second);
        putIfSet(trigger, "weekday", components.weekday);
        object["trigger"] = trigger;
    }
    return object;
}

// Demands the required fields through at(), whose exception for a missing key or a value that is
// no object ends in the one catch below. A damaged entry therefore costs that entry, not the whole
// list.
std::optional<UNNotificationRequest> requestFromJSON(const json& object)
{
    try {
        if (!object.is_object())
            return std::nullopt;
        UNNotificationRequest request;
        request.identifier = object.at("identifier").get<std::string>();
        const auto& content = object.at("content");
        request.content.title = content.at("title").get<std::string>();
        request.content.body = content.at("body").get<std::string>();
        request.content.sound = content.at("sound").get<bool>();
        request.content.categoryIdentifier = content.at("categoryIdentifier").get<std::string>();
        request.content.badge = optionalField<int>(content, "badge");
        // No trigger is fine, but one that is present must hold `repeats`; a null trigger makes
        // at() throw, and the request as a whole is refused.
        if (const auto found = object.find("trigger"); found != object.end()) {
            UNCalendarNotificationTrigger trigger;
            trigger.repeats = found->at("repeats").get<bool>();
            auto& components = trigger.dateComponents;
            components.year = optionalField<int>(*found, "year");
            components.month = optionalField<int>(*found, "month");
            components.day = optionalField<int>(*found, "day");
            components.hour = optionalField<int>(*found, "hour");
            components.minute = optionalField<int>(*found, "minute");
            components.second = optionalField<int>(*found, "second");
            components.weekday = optionalField<int>(*found, "weekday");
            request.trigger = trigger;
        }
        return request;
    } catch (const json::exception&) {
        return std::nullopt;
    }
}

DesktopNotificationCenter::Files DesktopNotificationCenter::Files::standard()
{
    return Files { StandardDirectories::state() / "notifications.json",
        StandardDirectories::configuration() / "notifications-permission.json" };
}

std::shared_ptr<DesktopNotificationCenter> DesktopNotificationCenter::create(
    Files files, std::shared_ptr<NotificationDisplay> display, std::shared_ptr<ReminderTimers> timers)
{
    // The constructor is private, which rules out make_shared. The centre has to be owned by a
    // shared_ptr because the queued blocks and callbacks reach it through weak_from_this().
    std::shared_ptr<DesktopNotificationCenter> center(new DesktopNotificationCenter(std::move(files)));
    center->display_ = std::move(display);
    center->timers_ = std::move(timers);
    return center;
}

DesktopNotificationCenter::DesktopNotificationCenter(Files files)
    : files_(std::move(files))
    , writer_(std::make_shared<Writer>())
{
    writer_->file = files_.state;
}

// A hand-over still queued for the end of the turn finds its weak pointer expired by now, so the
// last changes are handed over and awaited here. Without `state_` nothing was read or changed, and
// there is nothing to write.
DesktopNotificationCenter::~DesktopNotificationCenter()
{
    if (state_ && !waitUntilWritten(lastWriteLimit))
        reportProblem("the notification state was not on disk when its centre went", files_.state.string());
}

// ---- permission ----

std::optional<bool> DesktopNotificationCenter::storedPermission() const
{
    try {
        const auto data = readFile(files_.permission);
        const auto object = json::parse(data.begin(), data.end());
        const auto answer = object.at("answer").get<std::string>();
        // Any other word is reported and counts as no answer, so the player can be asked again.
        if (answer == "allowed" || answer == "denied")
            return answer == "allowed";
        reportProblem("unreadable notification permission", files_.permission.string());
    } catch (const Error&) {
        // No answer stored yet.
    } catch (const json::exception& error) {
        reportProblem("unreadable notification permission", files_.permission.string() + ": " + error.what());
    }
    return std::nullopt;
}

// A failed write is reported and not passed on: the callers waiting for the prompt still get the
// player's answer, though it may not be found in the file next time.
void DesktopNotificationCenter::storePermission(bool allowed)
{
    try {
        std::filesystem::create_directories(files_.permission.parent_path());
        const std::string text = json { { "answer", allowed ? "allowed" : "denied" } }.dump() + "\n";
        writeFileAtomically(files_.permission, Data(text.begin(), text.end()));
    } catch (const std::exception& error) {
        reportProblem("cannot keep the notification permission", std::string(error.what()));
    }
}

// Takes one of three ways: a stored answer is given back, a missing prompt counts as a refusal
// that is not stored, and otherwise the question is put on screen. Only the last can change the
// permission file.
void DesktopNotificationCenter::requestAuthorization(
    UNAuthorizationOptions, std::function<void(bool granted, std::optional<Error> error)> completion)
{
    auto answer = [completion](bool granted) {
        if (completion)
            completion(granted, std::nullopt);
    };
    if (auto stored = storedPermission()) {
        DispatchQueue::main().async([answer, granted = *stored] { answer(granted); });
        return;
    }
    if (!prompt_) {
        DispatchQueue::main().async([answer] { answer(false); });
        return;
    }
    // One question on screen at a time; a second request hears the same answer.
    waitingForPrompt_.push_back(answer);
    if (promptShowing_)
        return;
    // Set before the call, because the prompt's callback clears it again; setting it afterwards
    // would leave it stuck if the prompt answered at once.
    promptShowing_ = true;
    // The prompt may outlive the centre, so its callback holds a weak pointer and does nothing
    // once the centre is gone.
    const bool asked = prompt_([weak = weak_from_this()](bool allowed) {
        auto center = weak.lock();
        if (!center)
            return;
        center->promptShowing_ = false;
        // Stored before the waiting callers hear of it: one that calls add() straight away has its
        // permission checked against the file.
        center->storePermission(allowed);
        if (!allowed)
            center->removeEverything();
        // The list is emptied before the calls, so a callback that asks again does not change the
        // vector being walked.
        for (auto& waiting : std::exchange(center->waitingForPrompt_, {}))
            waiting(allowed);
    });
    // The question never reached the player, so nothing is stored and a later request can ask
    // anew.
    if (!asked) {
        promptShowing_ = false;
        for (auto& waiting : std::exchange(waitingForPrompt_, {}))
            DispatchQueue::main().async([waiting] { waiting(false); });
    }
}

void DesktopNotificationCenter::getAuthorizationStatus(std::function<void(UNAuthorizationStatus)> completion)
{
    const auto stored = storedPermission();
    const auto status = !stored ? UNAuthorizationStatus::notDetermined
        : *stored              ? UNAuthorizationStatus::authorized
                               : UNAuthorizationStatus::denied;
    DispatchQueue::main().async([completion, status] {
        if (completion)
            completion(status);
    });
}

// ---- requests ----

json& DesktopNotificationCenter::state() const
{
    // While changes are unwritten, memory is newer than the file. Reading the file now would drop
    // them.
    if (state_ && hasUnwrittenChanges())
        return *state_;
    const auto onDisk = FileStamp::of(files_.state);
    {
        std::lock_guard lock(writer_->mutex);
        // Nothing is unwritten and the file is the one this process last read or wrote, so memory
        // still matches it. Otherwise the file is read again, as on first use.
        if (state_ && onDisk == writer_->stamp)
            return *state_;
    }
    state_ = readStateFile(files_.state);
    const auto read = FileStamp::of(files_.state);  // a corrupt file has gone aside
    std::lock_guard lock(writer_->mutex);
    writer_->stamp = read;
    return *state_;
}

json& DesktopNotificationCenter::changeState()
{
    // Must come before the count goes up: afterwards the state would look unwritten, state() would
    // skip the file, and the next write would overwrite what another process had put there.
    auto& current = state();
    ++changes_;
    if (!handOverQueued_) {
        handOverQueued_ = true;
        // At the end of this turn of the main loop: the turn's changes become one write.
        DispatchQueue::main().async([weak = weak_from_this()] {
            if (auto center = weak.lock())
                center->handOver(FailedWrite::waitsForTheNextChange);
        });
    }
    // Callers alter the state through this reference after the change was counted. That works
    // because the hand-over runs as a later block of the main queue.
    return current;
}

// `written` is set by the worker and `changes_` by the main thread; they are equal at 0 before the
// first change and again after a successful write of the latest state.
bool DesktopNotificationCenter::hasUnwrittenChanges() const
{
    std::lock_guard lock(writer_->mutex);
    return writer_->written != changes_;
}

void DesktopNotificationCenter::handOver(FailedWrite failedWrite)
{
    handOverQueued_ = false;
    {
        std::lock_guard lock(writer_->mutex);
        // After a failed write all changes count as handed over, for example changes_ 4,
        // handedOver_ 4 and written 3. The end of a turn then does nothing, while
        // waitUntilWritten() gets the same state handed over once more.
        const bool again = failedWrite == FailedWrite::isWrittenAgain && writer_->failed && writer_->written != changes_;
        // No completion is left behind here: add() counts its change before it adds one. The
        // return also covers a centre that never read its state, whose counts are all 0.
        if (handedOver_ == changes_ && !again)
            return;
        // A copy, so the main thread can go on changing `state_` during the write. It replaces a
        // state that no job has taken yet, and the completions below join those already waiting.
        writer_->state = *state_;
        writer_->version = changes_;
        // Cleared for the new attempt, so a second waitUntilWritten() does not queue the same
        // state again while this one is on its way.
        writer_->failed = false;
        for (auto& completion : waitingForWrite_)
            writer_->completions.push_back(std::move(completion));
    }
    waitingForWrite_.clear();
    handedOver_ = changes_;
    // The job shares ownership of the writer and does not touch the centre itself.
    worker_.post([writer = writer_, mainQueue = &DispatchQueue::main()] { writer->writeLatest(*mainQueue); });
}

bool DesktopNotificationCenter::waitUntilWritten(std::chrono::milliseconds limit)
{
    handOver(FailedWrite::isWrittenAgain);
    // An idle worker is not enough, since its write may have failed; the counts tell whether the
    // latest change is in the file.
    return worker_.waitUntilDone(limit) && !hasUnwrittenChanges();
}

std::vector<UNNotificationRequest> DesktopNotificationCenter::pendingRequests() const
{
    return readList(state(), "pending", &requestFromJSON);
}

std::vector<UNNotification> DesktopNotificationCenter::deliveredNotifications() const
{
    return readList(state(), "delivered", &notificationFromJSON);
}

// Replaces a pending request of the same identifier, queues the write and, for a repeating
// trigger, installs a timer. Other requests get no timer here and stay pending until deliver() is
// called for them.
void DesktopNotificationCenter::add(const UNNotificationRequest& request, std::function<void(std::optional<Error>)> completion)
{
    // No answer yet and a refusal are treated alike.
    if (!storedPermission().value_or(false)) {
        DispatchQueue::main().async([completion] {
            if (completion)
                completion(std::nullopt);
        });
        return;
    }
    auto& state = changeState();
    json pending = json::array();
    // The object check comes first because value() throws on anything else. Entries that do not
    // match are copied as they are, even ones requestFromJSON() would refuse.
    for (const auto& entry : listIn(state, "pending"))
        if (!entry.is_object() || entry.value("identifier", json()) != request.identifier)
            pending.push_back(entry);
    pending.push_back(jsonFromRequest(request));
    state["pending"] = pending;

    // One answer once the write and the timer have both answered, the write's error first.
    struct Answer {
        std::function<void(std::optional<Error>)> completion;
        // Starts at 1 for the write; a timer makes it 2, so the first arrival leaves 1 and the
        // second calls the completion. A plain int will do, as both answers arrive on the main
        // thread.
        int waitingFor = 1;
        std::optional<Error> writeError, timerError;
        void arrived()
        {
            if (--waitingFor == 0 && completion)
                completion(writeError ? writeError : timerError);
        }
    };
    auto answer = std::make_shared<Answer>();
    answer->completion = std::move(completion);
    // The hand-over queued by changeState() has not run yet, so this callback goes to the writer
    // together with the state that holds the request.
    waitingForWrite_.push_back([answer](std::optional<Error> error) {
        answer->writeError = std::move(error);
        answer->arrived();
    });
    if (timers_ && request.trigger && request.trigger->repeats) {
        // Raised before install(), so that the count already includes the timer when its answer
        // comes.
        ++answer->waitingFor;
        timers_->install(request, [answer](std::optional<Error> error) {
            answer->timerError = std::move(error);
            answer->arrived();
        });
    }
}

void DesktopNotificationCenter::removeAllDeliveredNotifications()
{
    changeState()["delivered"] = json::array();
    if (display_)
        display_->closeAll();
}

void DesktopNotificationCenter::removeAllPendingNotificationRequests()
{
    // The timers go together with the requests; one left behind would start the game for a request
    // that deliver() no longer finds.
    changeState()["pending"] = json::array();
    if (timers_)
        timers_->removeAll();
}

void DesktopNotificationCenter::removeEverything()
{
    removeAllDeliveredNotifications();
    removeAllPendingNotificationRequests();
}

// ---- delivery ----

bool DesktopNotificationCenter::deliver(const std::string& identifier)
{
    // Walks the whole list once, collecting what is to stay pending while looking for the request.
    // The state is not touched until a match is certain, so an unknown identifier causes no write.
    std::optional<UNNotificationRequest> due;
    json pending = json::array();
    for (const auto& entry : listIn(state(), "pending")) {
        auto request = requestFromJSON(entry);
        if (request && request->identifier == identifier) {
            due = request;
            // A repeating request stays pending for its next time.
            if (!request->trigger || !request->trigger->repeats)
                continue;
        }
        // Entries that could not be parsed stay in the list too.
        pending.push_back(entry);
    }
    if (!due)
        return false;
    const UNNotification notification { Date::now(), *due };
    // Both lists change under one count and reach the disk in one write. A one-time request moves
    // from pending to delivered; a repeating one ends up in both.
    auto& state = changeState();
    state["pending"] = pending;
    auto delivered = listIn(state, "delivered");
    delivered.push_back(jsonFromNotification(notification));
    state["delivered"] = delivered;

    // Without an activity check, or with the delegate gone, the notification goes to the display
    // even if the application is in front.
    if (isActive_ && isActive_()) {
        if (auto delegate = delegate_.lock()) {
            delegate->willPresent(notification, [](UNNotificationPresentationOptions) {});
            return true;
        }
    }
    if (display_)
        display_->show(notification, [weak = weak_from_this(), identifier] {
            // The click may come long after this call, when the centre no longer exists.
            auto center = weak.lock();
            if (!center)
                return;
            if (center->onClick_)
                center->onClick_();
            center->respond(identifier);
        });
    // True also when there is no display: the request has been recorded as delivered.
    return true;
}

void DesktopNotificationCenter::respond(const std::string& identifier)
{
    std::optional<UNNotification> clicked;
    // The last match wins. deliver() appends, so for a repeating request delivered twice this is
    // the newer delivery.
    for (const auto& notification : deliveredNotifications())
        if (notification.request.identifier == identifier)
            clicked = notification;
    if (!clicked) {
        // The delivered list may have been cleared while a click was on its way; a repeating
        // request is still pending then and can be answered, with the present time as its date.
        for (const auto& request : pendingRequests())
            if (request.identifier == identifier)
                clicked = UNNotification { Date::now(), request };
    }
    if (!clicked)
        return;
    if (auto delegate = delegate_.lock())
        delegate->didReceive(UNNotificationResponse { *clicked }, [] {});
}

// ---- the shared centre ----

namespace {

SharedInstance<UNUserNotificationCenter>& currentCenter()
{
    // Built at the first call, so it does not depend on the order in which other statics are set
    // up. The centre made by this function has no display and no timers.
    static SharedInstance<UNUserNotificationCenter> shared([] { return DesktopNotificationCenter::create(); });
    return shared;
}

} // namespace

std::shared_ptr<UNUserNotificationCenter> UNUserNotificationCenter::current() { return currentCenter().get(); }
void UNUserNotificationCenter::setCurrent(std::shared_ptr<UNUserNotificationCenter> center) { currentCenter().set(std::move(center)); }

} // namespace platform
