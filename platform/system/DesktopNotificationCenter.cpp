#include "platform/system/DesktopNotificationCenter.hpp"

#include "platform/foundation/FileIO.hpp"
#include "platform/foundation/ProblemReport.hpp"
#include "platform/foundation/StandardDirectories.hpp"
#include "platform/runloop/DispatchQueue.hpp"
#include "platform/system/SharedInstance.hpp"

namespace platform {

namespace {

using json = nlohmann::json;

template <class T>
void putIfSet(json& object, const char* key, const std::optional<T>& value)
{
    if (value)
        object[key] = *value;
}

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
    if (!object.is_object() || !object.contains("date") || !object["date"].is_number())
        return std::nullopt;
    auto request = requestFromJSON(object.value("request", json()));
    if (!request)
        return std::nullopt;
    return UNNotification { Date { object["date"].get<double>() }, *request };
}

// The well-formed entries of one list of the state; the others are passed over.
template <class T>
std::vector<T> readList(const json& state, const char* list, std::optional<T> (*parse)(const json&))
{
    std::vector<T> result;
    for (const auto& entry : state.value(list, json::array()))
        if (auto value = parse(entry))
            result.push_back(std::move(*value));
    return result;
}

} // namespace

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
    std::shared_ptr<DesktopNotificationCenter> center(new DesktopNotificationCenter(std::move(files)));
    center->display_ = std::move(display);
    center->timers_ = std::move(timers);
    return center;
}

DesktopNotificationCenter::DesktopNotificationCenter(Files files)
    : files_(std::move(files))
{
}

// ---- permission ----

std::optional<bool> DesktopNotificationCenter::storedPermission() const
{
    try {
        const auto data = readFile(files_.permission);
        const auto object = json::parse(data.begin(), data.end());
        const auto answer = object.at("answer").get<std::string>();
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
    promptShowing_ = true;
    const bool asked = prompt_([weak = weak_from_this()](bool allowed) {
        auto center = weak.lock();
        if (!center)
            return;
        center->promptShowing_ = false;
        center->storePermission(allowed);
        if (!allowed)
            center->removeEverything();
        for (auto& waiting : std::exchange(center->waitingForPrompt_, {}))
            waiting(allowed);
    });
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

json DesktopNotificationCenter::readState() const
{
    json state;
    try {
        const auto data = readFile(files_.state);
        state = json::parse(data.begin(), data.end());
    } catch (const Error&) {
        return json::object();  // nothing kept yet
    } catch (const json::exception& error) {
        // Kept for a person to look at; the centre starts empty.
        auto aside = files_.state;
        aside += ".corrupt";
        std::error_code ignored;
        std::filesystem::rename(files_.state, aside, ignored);
        reportProblem("corrupt notification state", files_.state.string() + ": " + error.what());
        return json::object();
    }
    return state.is_object() ? state : json::object();
}

std::optional<Error> DesktopNotificationCenter::writeState(const json& state) const
{
    try {
        std::filesystem::create_directories(files_.state.parent_path());
        const std::string text = state.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
        AtomicWriteOptions options;
        options.permissions = 0600;
        writeFileAtomically(files_.state, Data(text.begin(), text.end()), options);
        return std::nullopt;
    } catch (const Error& error) {
        return error;
    } catch (const std::exception& error) {
        return Error(posixErrorDomain, 5, { { Error::localizedDescriptionKey, error.what() } });
    }
}

std::vector<UNNotificationRequest> DesktopNotificationCenter::pendingRequests() const
{
    return readList(readState(), "pending", &requestFromJSON);
}

std::vector<UNNotification> DesktopNotificationCenter::deliveredNotifications() const
{
    return readList(readState(), "delivered", &notificationFromJSON);
}

void DesktopNotificationCenter::add(const UNNotificationRequest& request, std::function<void(std::optional<Error>)> completion)
{
    std::optional<Error> failure;
    if (storedPermission().value_or(false)) {
        auto state = readState();
        json pending = json::array();
        for (const auto& entry : state.value("pending", json::array()))
            if (entry.value("identifier", std::string()) != request.identifier)
                pending.push_back(entry);
        pending.push_back(jsonFromRequest(request));
        state["pending"] = pending;
        failure = writeState(state);
        if (!failure && timers_ && request.trigger && request.trigger->repeats) {
            timers_->install(request, [completion](std::optional<Error> error) {
                if (completion)
                    completion(error);
            });
            return;
        }
    }
    DispatchQueue::main().async([completion, failure] {
        if (completion)
            completion(failure);
    });
}

void DesktopNotificationCenter::removeAllDeliveredNotifications()
{
    emptyList("delivered");
    if (display_)
        display_->closeAll();
}

void DesktopNotificationCenter::removeAllPendingNotificationRequests()
{
    emptyList("pending");
    if (timers_)
        timers_->removeAll();
}

void DesktopNotificationCenter::emptyList(const char* list) const
{
    auto state = readState();
    state[list] = json::array();
    keepState(state);
}

void DesktopNotificationCenter::keepState(const json& state) const
{
    if (auto failure = writeState(state))
        reportProblem("cannot keep the notification state", failure->localizedDescription());
}

void DesktopNotificationCenter::removeEverything()
{
    removeAllDeliveredNotifications();
    removeAllPendingNotificationRequests();
}

// ---- delivery ----

bool DesktopNotificationCenter::deliver(const std::string& identifier)
{
    auto state = readState();
    std::optional<UNNotificationRequest> due;
    json pending = json::array();
    for (const auto& entry : state.value("pending", json::array())) {
        auto request = requestFromJSON(entry);
        if (request && request->identifier == identifier) {
            due = request;
            // A repeating request stays pending for its next time.
            if (!request->trigger || !request->trigger->repeats)
                continue;
        }
        pending.push_back(entry);
    }
    if (!due)
        return false;
    const UNNotification notification { Date::now(), *due };
    state["pending"] = pending;
    auto delivered = state.value("delivered", json::array());
    delivered.push_back(jsonFromNotification(notification));
    state["delivered"] = delivered;
    keepState(state);

    if (isActive_ && isActive_()) {
        if (auto delegate = delegate_.lock()) {
            delegate->willPresent(notification, [](UNNotificationPresentationOptions) {});
            return true;
        }
    }
    if (display_)
        display_->show(notification, [weak = weak_from_this(), identifier] {
            auto center = weak.lock();
            if (!center)
                return;
            if (center->onClick_)
                center->onClick_();
            center->respond(identifier);
        });
    return true;
}

void DesktopNotificationCenter::respond(const std::string& identifier)
{
    std::optional<UNNotification> clicked;
    for (const auto& notification : deliveredNotifications())
        if (notification.request.identifier == identifier)
            clicked = notification;
    if (!clicked) {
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
    static SharedInstance<UNUserNotificationCenter> shared([] { return DesktopNotificationCenter::create(); });
    return shared;
}

} // namespace

std::shared_ptr<UNUserNotificationCenter> UNUserNotificationCenter::current() { return currentCenter().get(); }
void UNUserNotificationCenter::setCurrent(std::shared_ptr<UNUserNotificationCenter> center) { currentCenter().set(std::move(center)); }

} // namespace platform
