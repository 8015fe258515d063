#pragma once

// The platform's own words: what its screens, questions and reasons say, as a phone's
// system says them, in each language the game ships (the 14 folders under strings/).
// One table for all of them; the language is the main bundle's choice from the user's
// preferred languages (Bundle::preferredLocalization), the one the game's strings take,
// so the platform never speaks another language than the game. A language the table
// lacks reads English. Texts are plain UTF-8; "%@" in a pattern stands for a name that
// format() puts in. Read-only: any thread.

#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct PlatformTexts {
    // ---- the notification question
    const char* notificationTitle;
    const char* notificationMessage;
    const char* dontAllow;
    const char* allow;

    // ---- the in-app browser
    const char* done;
    const char* pageOpensInBrowser;
    const char* openInBrowser;

    // ---- the mail composer
    const char* mailProgramOpensNewMail;

    // ---- why a link did not open (one line each)
    const char* noWebBrowser;
    const char* noMailProgram;
    const char* webBrowserFailed;
    const char* mailProgramFailed;
    // "%@": the opener's program.
    const char* openerNotInstalled;
    const char* notHandedToDesktop;
    const char* unopenableLink;

    // ---- lookup
    // For a language tag such as "pt-BR" (its primary subtag decides); English when the
    // table has no such language.
    static const PlatformTexts& forLanguage(std::string_view languageTag);
    // In the language the main bundle chooses now.
    static const PlatformTexts& preferred();
    // The languages the table speaks, sorted.
    static std::vector<std::string> languages();

    // The pattern with its "%@" replaced by `name` (the name as it is: the caller has made
    // it printable).
    static std::string format(std::string_view pattern, std::string_view name);
};

} // namespace platform
