#include "Sources/Catalogue/Assets/ResourceCheck.hpp"

#include "Sources/Catalogue/Strings/Localization.hpp"
#include "Sources/Generated/Strings.hpp"
#include "platform/foundation/Bundle.hpp"
#include "platform/foundation/FileIO.hpp"
#include "platform/foundation/Printable.hpp"
#include "platform/graphics/CGImage.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <system_error>
#include <thread>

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

std::vector<std::string> imageFiles(const std::vector<std::string>& names)
{
    std::vector<std::string> files;
    files.reserve(names.size());
    for (const auto& name : names)
        files.push_back("images/" + name + ".svg");
    return files;
}

namespace {

// Whether a picture file that exists can be decoded; files of other kinds are not looked into.
bool isDecodable(const std::filesystem::path& file)
{
    const auto extension = file.extension();
    if (extension == ".svg") {
        try {
            return platform::CGImage::svgIntrinsicSize(platform::readFile(file)).has_value();
        } catch (const std::exception&) {
            return false;
        }
    }
    if (extension == ".png")
        return platform::CGImage::fromPNGFile(file).has_value();
    return true;
}

} // namespace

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

    // Decoding is most of the check's time (every riddle picture is parsed): the files are
    // shared among a few threads, each with files of its own.
    const std::size_t threads = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 4);
    std::vector<char> decodable(required.size(), 1);
    std::vector<std::future<void>> parts;
    for (std::size_t part = 1; part < threads; ++part)
        parts.push_back(std::async(std::launch::async, [&, part] {
            for (std::size_t i = part; i < required.size(); i += threads)
                decodable[i] = isDecodable(root / required[i]);
        }));
    for (std::size_t i = 0; i < required.size(); i += threads)
        decodable[i] = isDecodable(root / required[i]);
    for (auto& part : parts)
        part.get();
    std::string broken;
    for (std::size_t i = 0; i < required.size(); ++i) {
        if (!decodable[i])
            broken += (broken.empty() ? "" : ", ") + required[i];
    }
    if (!broken.empty())
        return "The resource folder " + root.string() + " holds pictures that cannot be decoded: " + broken
            + ". Restore them from the game's files.";
    return std::nullopt;
}

std::optional<std::string> mainBundleProblem(const std::vector<std::string>& required)
{
    const auto& bundle = platform::Bundle::main();
    if (!bundle.hasResources()) {
        std::error_code error;
        const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
        return "No resource folder was found: RIDDLES_RESOURCES is not set, and there is no folder named Resources "
               "beside " + (error ? std::string("the executable") : executable.parent_path().string())
            + " or any folder above it.";
    }
    return problem(bundle.resourcePath(), required);
}

void requireResourceRoot(const std::vector<std::string>& required)
{
    if (auto message = mainBundleProblem(required)) {
        std::fprintf(stderr, "riddles: %s\n", platform::printable(*message).c_str());
        std::exit(EXIT_FAILURE);
    }
}

} // namespace ResourceCheck
