#include "Sources/Catalogue/Assets/ResourceCheck.hpp"

#include "Sources/Catalogue/Strings/Localization.hpp"
#include "Sources/Generated/Strings.hpp"
#include "platform/foundation/Bundle.hpp"

#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace ResourceCheck {

std::vector<std::string> soundFiles()
{
    std::vector<std::string> files;
    for (const char* name :
        { "ambient", "applauses", "brush", "click", "completed", "earned", "error_pitch", "success_alarm" })
        files.push_back("data/" + std::string(name) + ".wav");
    return files;
}

std::vector<std::string> requiredResources()
{
    std::vector<std::string> required;
    for (auto table : Strings::tableNames)
        required.push_back(Localization::tablePath("", Localization::developmentLocalization, table).string());
    required.push_back("colors.json");
    for (auto& file : soundFiles())
        required.push_back(std::move(file));
    return required;
}

std::optional<std::string> problem(const std::filesystem::path& root, const std::vector<std::string>& required)
{
    const std::string hint = " Set RIDDLES_RESOURCES to the game's Resources folder, or keep that folder beside the "
                             "executable.";
    std::error_code error;
    if (!std::filesystem::is_directory(root, error))
        return "The resource folder " + root.string() + " is missing." + hint;

    std::string missing;
    for (const auto& file : required) {
        if (!std::filesystem::is_regular_file(root / file, error))
            missing += (missing.empty() ? "" : ", ") + file;
    }
    if (!missing.empty())
        return "The resource folder " + root.string() + " is incomplete: it lacks " + missing + "." + hint;
    return std::nullopt;
}

std::optional<std::string> mainBundleProblem()
{
    const auto& bundle = platform::Bundle::main();
    if (!bundle.hasResources()) {
        std::error_code error;
        const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
        return "No resource folder was found: RIDDLES_RESOURCES is not set, and there is no folder named Resources "
               "beside " + (error ? std::string("the executable") : executable.parent_path().string())
            + " or any folder above it.";
    }
    return problem(bundle.resourcePath(), requiredResources());
}

void requireResourceRoot()
{
    if (auto message = mainBundleProblem()) {
        std::fprintf(stderr, "riddles: %s\n", message->c_str());
        std::exit(EXIT_FAILURE);
    }
}

} // namespace ResourceCheck
