#pragma once

// The process-wide catalogue behind the generated Strings accessors (Strings.hpp):
// resolving a key is a lookup in the localisation in force followed by formatting with
// the given arguments. The localisation is made on first use, from the main bundle's
// resources and the user's preferred languages, and kept for the process. Safe from any thread.
// No other code should name a table or a key: use the accessors.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Localization;

class StringCatalogue {
public:
    // The key's text in its table, formatted with the arguments (see StringFormat.hpp).
    // A key the localisation lacks reads as the key itself. Also keys without
    // arguments are formatted, so "%%" always reads as "%".
    static std::string resolve(std::string_view table, std::string_view key,
        const std::vector<std::string>& arguments = {});

    // The localisation in force, made on first use.
    static std::shared_ptr<const Localization> localization();

    // For tests: every later resolution reads this localisation (with nothing, one made
    // anew from the environment on next use). Texts already kept by the accessors of
    // keys without arguments stay as they are.
    static void setLocalization(std::shared_ptr<const Localization> localization);
};
