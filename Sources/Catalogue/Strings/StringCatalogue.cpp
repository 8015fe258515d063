/*
 * Holds one shared localisation for the process and turns a table and key into finished text. The
 * slot's mutex guards the pointer, not the lookups: callers work on their own shared copy, so
 * replacing the localisation leaves one in use alive.
 */
#include "Sources/Catalogue/Strings/StringCatalogue.hpp"

#include "Sources/Catalogue/Strings/Localization.hpp"
#include "Sources/Catalogue/Strings/StringFormat.hpp"
#include "platform/foundation/Bundle.hpp"
#include "platform/foundation/Locale.hpp"

#include <mutex>

namespace {

struct Slot {
    std::mutex mutex;
    std::shared_ptr<const Localization> localization;
};

Slot& slot()
{
    static Slot instance;
    return instance;
}

} // namespace

std::shared_ptr<const Localization> StringCatalogue::localization()
{
    Slot& current = slot();
    std::lock_guard lock(current.mutex);
    // Made while the lock is held, so threads that arrive together on first use get the same
    // object.
    if (!current.localization)
        current.localization =
            std::make_shared<Localization>(platform::Bundle::main().resourcePath(), platform::Locale::preferredLanguages());
    return current.localization;
}

void StringCatalogue::setLocalization(std::shared_ptr<const Localization> localization)
{
    Slot& current = slot();
    std::lock_guard lock(current.mutex);
    current.localization = std::move(localization);
}

std::string StringCatalogue::resolve(std::string_view table, std::string_view key,
    const std::vector<std::string>& arguments)
{
    return formatString(localization()->string(table, key), arguments);
}
