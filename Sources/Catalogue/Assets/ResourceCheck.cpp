/*
 * Checks that the resource folder holds what the game needs and words what it finds as a message;
 * an empty result means no problem was found. Lists of paths relative to the root go into
 * problem(), mainBundleProblem() applies it to the main bundle's folder, and requireResourceRoot()
 * ends the process on a message. Sounds and the font have checks of their own, which only report
 * and leave the decision to the caller.
 */
#include "Sources/Catalogue/Assets/ResourceCheck.hpp"

#include "Sources/Catalogue/Assets/ColorAsset.hpp"
#include "Sources/Catalogue/Strings/Localization.hpp"
#include "Sources/Generated/Strings.hpp"
#include "platform/foundation/Bundle.hpp"
#include "platform/foundation/FileIO.hpp"
#include "platform/foundation/Printable.hpp"
#include "platform/audio/PCMAudio.hpp"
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
    // The empty first argument keeps the tables' paths relative, since problem() joins every entry
    // to its root. Only the development localization is demanded here.
    for (auto table : Strings::tableNames)
        required.push_back(Localization::tablePath("", Localization::developmentLocalization, table).string());
    // problem() looks into the colours only when this exact entry is in its list.
    required.push_back("colors.json");
    return required;
}

std::optional<std::string> soundProblem(const std::filesystem::path& root)
{
    std::string missed;
    for (const auto& file : soundFiles()) {
        bool playable = false;
        // The try sits inside the loop so that one unreadable file does not end the check of the
        // rest; the message can then list several, such as "data/click.wav, data/earned.wav".
        try {
            playable = platform::PCMAudio::decodeWAV(platform::readFile(root / file)).has_value();
        } catch (const platform::Error&) {
            // Missing or unreadable: missed like one that cannot be played.
        }
        if (!playable)
            missed += (missed.empty() ? "" : ", ") + file;
    }
    if (missed.empty())
        return std::nullopt;
    return "The resource folder " + root.string() + " lacks sounds or holds sounds that cannot be played: " + missed
        + ". The game plays on without them.";
}

// Bare names as ImageAsset takes them; imageFiles() turns them into paths. ImageAsset::image()
// stops the program on a missing picture, so listing a name here lets the check report it before
// its screen opens.
std::vector<std::string> interfaceImageNames()
{
    return {
        // the paper textures and the popups
        "paper_texture", "crambled_paper_texture", "lined_paper_texture", "close_icon",
        // the common views
        "canvas", "checkmark", "green_button", "large_green_button", "play_icon", "yellow_button",
        // the gallery and the consent screen
        "gallery_doodles", "level_card_1", "level_card_2", "level_card_3", "level_card_4", "level_skipped",
        "level_solved", "lock_icon", "settings_icon", "store_icon",
        // the settings
        "back_icon", "right_arrow_icon", "settings_check_icon", "settings_consent_icon", "settings_insta_icon",
        "settings_music_icon", "settings_privacy_icon", "settings_rate_icon", "settings_sound_icon",
        "settings_support_icon", "settings_terms_icon", "switch_off", "switch_on",
        // the hint store
        "hint_store_icon", "small_green_button", "store_big_badge",
        // the game
        "check_icon", "erase_icon", "error_green_badge", "error_red_badge", "hint_icon", "hint_popup_doodles",
        "hint_popup_image", "hints", "home_icon", "no_hints_popup_doodles", "no_hints_popup_image", "skip_icon",
        "skip_popup_doodles", "skip_popup_image", "win_popup_doodles", "win_popup_image", "yellow_pencil",
    };
}

// Asks for SVG files: "hints" becomes "images/hints.svg". A PNG of the same name, which
// AssetBundle::imageFile() would accept, does not satisfy the list.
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

const char* const whereToFindTheFolder = " Set RIDDLES_RESOURCES to the game's Resources folder, or keep that "
                                         "folder beside the executable.";

} // namespace

// Runs in stages and returns at the first that fails: folder, files, pictures, colour. Decoding
// therefore starts only when each listed file was found. Within the file and picture stages the
// offenders are collected, so one message names them all.
std::optional<std::string> problem(const std::filesystem::path& root, const std::vector<std::string>& required)
{
    const std::string hint = whereToFindTheFolder;
    std::error_code error;
    if (!std::filesystem::is_directory(root, error))
        return "The resource folder " + root.string() + " is missing." + hint;

    std::string missing;
    for (const auto& file : required) {
        // The error code only keeps the call from throwing; a file whose status cannot be read
        // counts as missing.
        if (!std::filesystem::is_regular_file(root / file, error))
            missing += (missing.empty() ? "" : ", ") + file;
    }
    if (!missing.empty())
        return "The resource folder " + root.string() + " is incomplete: it lacks " + missing + "." + hint;

    // Decoding is most of the check's time (every riddle picture is parsed): the files are
    // shared among a few threads, each with files of its own.
    const std::size_t threads = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 4);
    // Threads write neighbouring elements at once, which is allowed for char; vector<bool> may
    // pack its elements into shared bits, and such writes would race.
    std::vector<char> decodable(required.size(), 1);
    std::vector<std::future<void>> parts;
    // The calling thread does part 0 itself, below. With 4 threads and 10 files, part 1 takes
    // files 1, 5 and 9 while the caller takes 0, 4 and 8. hardware_concurrency() may answer 0,
    // which is clamped to 1: then no thread starts and the caller does everything. The part number
    // is captured by value because the loop goes on changing it.
    for (std::size_t part = 1; part < threads; ++part)
        parts.push_back(std::async(std::launch::async, [&, part] {
            for (std::size_t i = part; i < required.size(); i += threads)
                decodable[i] = isDecodable(root / required[i]);
        }));
    for (std::size_t i = 0; i < required.size(); i += threads)
        decodable[i] = isDecodable(root / required[i]);
    // get() waits for the part and passes on an exception from it; the results are complete only
    // after this loop.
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
    // The gallery's colour is read only when the gallery first shows.
    if (std::find(required.begin(), required.end(), "colors.json") != required.end()) {
        // Only the constant's name is used. Its color() would read the shared bundle's file, while
        // this check is about the given root.
        const std::string& name = ColorAsset::isabelline().name();
        if (!ColorAsset::load(root / "colors.json", name))
            return "The resource folder " + root.string() + " holds a colour file that cannot be used: colors.json gives no "
                   "colour \"" + name + "\". Restore it from the game's files.";
    }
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

std::optional<std::string> fontProblem(const BundledFont& font, FontSystem& system, const AssetBundle& bundle)
{
    // The trial also registers the font file with the given system when the font is not listed
    // yet. The font made here is dropped; only whether it could be made counts.
    if (font.availableFont(12, system, bundle))
        return std::nullopt;
    const auto& root = bundle.root();
    // The font could not be made, so the file's presence picks the message: present means
    // unreadable, absent means an incomplete folder.
    if (const auto file = bundle.resourceFile(font.path))
        return "The resource folder " + root.string() + " holds a font that cannot be read: "
            + file->lexically_relative(root).string() + ". Restore it from the game's files.";
    return "The resource folder " + root.string() + " is incomplete: it lacks fonts/" + font.path + "."
        + whereToFindTheFolder;
}

void requireResourceRoot(const std::vector<std::string>& required)
{
    if (auto message = mainBundleProblem(required)) {
        std::fprintf(stderr, "riddles: %s\n", platform::printable(*message).c_str());
        std::exit(EXIT_FAILURE);
    }
}

} // namespace ResourceCheck
