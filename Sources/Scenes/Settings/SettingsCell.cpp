/*
 * Ties each settings row to its place in the list, its kind, its title and its icon. The title and
 * icon switches have no default branch, so a compiler that warns about unhandled cases points at
 * them when a row is added. The display order and the switch-row test give no such hint and have
 * to be extended by hand.
 */
#include "Sources/Scenes/Settings/SettingsCell.hpp"

#include "Sources/Catalogue/Assets/ImageAsset.hpp"
#include "Sources/Generated/Strings.hpp"

const std::vector<SettingsCell>& settingsDisplayOrder()
{
    using enum SettingsCell;
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid for callers that hold it.
    static const std::vector<SettingsCell> order { music, fx, vibration, autocheck, rateApp, instagram, eula, privacy, consent, support };
    return order;
}

bool isSwitchRow(SettingsCell cell)
{
    using enum SettingsCell;
    return cell == music || cell == fx || cell == vibration || cell == autocheck;
}

std::string title(SettingsCell cell)
{
    namespace General = Strings::General;
    switch (cell) {
    case SettingsCell::music: return General::music();
    case SettingsCell::fx: return General::sounds();
    case SettingsCell::vibration: return General::vibration();
    case SettingsCell::autocheck: return Strings::Project::autocheckAnswers();
    case SettingsCell::rateApp: return General::rateApp();
    case SettingsCell::instagram: return General::instagram();
    case SettingsCell::privacy: return General::privacyPolicy();
    case SettingsCell::eula: return General::termsOfUse();
    case SettingsCell::consent: return General::dataSharingConsent();
    case SettingsCell::support: return General::support();
    }
    // Every declared row has returned by now, so only a value outside the enumeration gets an
    // empty title.
    return {};
}

std::string_view iconName(SettingsCell cell)
{
    switch (cell) {
    case SettingsCell::music:
    case SettingsCell::vibration: return "settings_music_icon";
    case SettingsCell::fx: return "settings_sound_icon";
    case SettingsCell::autocheck: return "settings_check_icon";
    case SettingsCell::rateApp: return "settings_rate_icon";
    case SettingsCell::instagram: return "settings_insta_icon";
    case SettingsCell::privacy: return "settings_privacy_icon";
    case SettingsCell::eula: return "settings_terms_icon";
    case SettingsCell::consent: return "settings_consent_icon";
    case SettingsCell::support: return "settings_support_icon";
    }
    return {};
}

platform::UIImage icon(SettingsCell cell) { return ImageAsset { std::string(iconName(cell)) }.image(); }
