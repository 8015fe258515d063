/*
 * Finds the folder of the program's resources, reads its information file once, and looks up
 * files, languages and information values. The process's bundle is built on first use from the
 * folder that locateMainResources finds. An empty path stands for no folder: construction then
 * reads nothing, and lookups of files and languages find nothing. Trouble in reading the
 * information file is reported rather than thrown, so the bundle can still serve files.
 */
#include "platform/foundation/Bundle.hpp"

#include "platform/foundation/Data.hpp"
#include "platform/foundation/Error.hpp"
#include "platform/foundation/FileIO.hpp"
#include "platform/foundation/JSONReader.hpp"
#include "platform/foundation/Locale.hpp"
#include "platform/foundation/ProblemReport.hpp"
#include "platform/foundation/ProcessEnvironment.hpp"

#include <algorithm>

namespace platform {

namespace {

// A relative path made only of plain names.
bool staysInside(const std::filesystem::path& relative)
{
    // Joining an absolute path with "/" would replace the resource folder instead of extending it.
    if (relative.is_absolute() || relative.has_root_name())
        return false;
    // Whole parts are compared, so "a..b" passes, while "a/../b" is refused although it would end
    // up inside.
    for (const auto& part : relative) {
        if (part == "..")
            return false;
    }
    return true;
}

} // namespace

const Bundle& Bundle::main()
{
    static const Bundle bundle(locateMainResources().value_or(std::filesystem::path()));
    return bundle;
}

std::optional<std::filesystem::path> Bundle::locateMainResources()
{
    // The variable wins over the search and is not checked for existence; a relative value is
    // resolved against the current directory.
    if (auto variable = ProcessEnvironment::value("RIDDLES_RESOURCES"); variable && !variable->empty())
        return std::filesystem::absolute(*variable).lexically_normal();
    std::error_code error;
    auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return std::nullopt;
    // Climbs from the executable's folder: /opt/game/bin/app tries /opt/game/bin/Resources, then
    // /opt/game/Resources, and so on up to the root.
    for (auto folder = executable.parent_path(); !folder.empty(); folder = folder.parent_path()) {
        const auto candidate = folder / "Resources";
        if (std::filesystem::is_directory(candidate, error))
            return candidate;
        // The root's parent is the root itself, so without this the loop would not end.
        if (folder == folder.root_path())
            break;
    }
    return std::nullopt;
}

namespace {

// Far above any information file; a larger one is not read into memory.
constexpr std::size_t maximumInfoSize = 1 << 20;

} // namespace

Bundle::Bundle(std::filesystem::path resourcePath)
    : resourcePath_(std::move(resourcePath))
{
    if (resourcePath_.empty())
        return;
    const auto file = resourcePath_ / "Info.json";
    std::error_code error;
    if (!std::filesystem::exists(file, error))
        return;
    try {
        const Data bytes = readFile(file, maximumInfoSize);
        std::string problem;
        auto parsed = JSONReader::parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), &problem);
        // Thrown only to reach the handlers below, where problems are reported; info_ is assigned
        // after both checks, so a rejected file leaves it untouched.
        if (!parsed)
            throw std::runtime_error(problem);
        if (!parsed->is_object())
            throw std::runtime_error("not a JSON object");
        info_ = std::move(*parsed);
    } catch (const Error& failure) {
        reportProblem("unreadable bundle information", failure.localizedDescription());
    } catch (const std::exception& failure) {
        reportProblem("unreadable bundle information", file.string() + ": " + failure.what());
    }
}

std::optional<std::filesystem::path> Bundle::path(const std::string& name, const std::string& type,
    const std::string& subdirectory) const
{
    if (resourcePath_.empty() || name.empty())
        return std::nullopt;
    // Name "tap" and type "wav" give "tap.wav"; an empty subdirectory adds nothing to the path.
    const std::filesystem::path relative = std::filesystem::path(subdirectory) / (type.empty() ? name : name + "." + type);
    if (!staysInside(relative))
        return std::nullopt;
    const auto candidate = resourcePath_ / relative;
    std::error_code error;
    // A folder of that name does not count, and a failed check reads as not found.
    if (!std::filesystem::is_regular_file(candidate, error))
        return std::nullopt;
    return candidate;
}

namespace {

// Makes tags comparable: "pt_BR" becomes "pt-br". Only ASCII letters are lowered, so the C locale
// plays no part.
std::string normalizedTag(std::string_view tag)
{
    std::string result;
    result.reserve(tag.size());
    for (char c : tag)
        result += c == '_' ? '-' : static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return result;
}

} // namespace

std::vector<std::string> Bundle::localizations(const std::filesystem::path& resourcePath)
{
    std::vector<std::string> codes;
    if (resourcePath.empty())
        return codes;
    std::error_code error;
    // With no "strings" folder the constructor sets `error`, the loop is skipped and the list
    // stays empty.
    for (std::filesystem::directory_iterator it(resourcePath / "strings", error), end; !error && it != end;
         it.increment(error)) {
        if (it->is_directory(error))
            codes.push_back(it->path().filename().string());
    }
    // Directory order is unspecified; sorting makes the result repeatable.
    std::sort(codes.begin(), codes.end());
    return codes;
}

std::string Bundle::preferredLocalization(
    const std::vector<std::string>& available, const std::vector<std::string>& preferredLanguages)
{
    for (const auto& language : preferredLanguages) {
        std::string candidate = normalizedTag(language);
        // Drops one subtag at a time: "zh-Hant-TW" is tried as "zh-hant-tw", "zh-hant" and "zh"
        // before the next language gets its turn. A match returns the code as spelled in
        // `available`, not the normalized form.
        while (!candidate.empty()) {
            auto match = std::find_if(available.begin(), available.end(),
                [&](const std::string& code) { return normalizedTag(code) == candidate; });
            if (match != available.end())
                return *match;
            auto cut = candidate.rfind('-');
            candidate.resize(cut == std::string::npos ? 0 : cut);
        }
    }
    return std::string(developmentLocalization);
}

std::string Bundle::preferredLocalization() const
{
    return preferredLocalization(localizations(), Locale::preferredLanguages());
}

std::optional<nlohmann::json> Bundle::object(const std::string& infoDictionaryKey) const
{
    // On a JSON value that is not an object, find() gives end(), so a bundle without information
    // answers none.
    auto it = info_.find(infoDictionaryKey);
    if (it == info_.end())
        return std::nullopt;
    return *it;
}

} // namespace platform
