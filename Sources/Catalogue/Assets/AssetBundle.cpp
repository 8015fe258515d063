/*
 * Turns bare resource names into paths of existing files below one root folder. Each lookup first
 * rejects names that are not a single path component, then asks the file system afresh, so no
 * result is cached; a bad name, a missing file and an unreadable folder give the same empty
 * answer.
 */
#include "Sources/Catalogue/Assets/AssetBundle.hpp"

#include "platform/foundation/Bundle.hpp"

#include <string>
#include <system_error>

namespace {

std::optional<std::filesystem::path> regularFile(const std::filesystem::path& path)
{
    // The error-code overload keeps a failed status query from throwing; it counts as no file.
    std::error_code error;
    if (std::filesystem::is_regular_file(path, error))
        return path;
    return std::nullopt;
}

// A name is one path component: it may not lead out of its folder.
bool isPlainName(std::string_view name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos
        && name.find('\0') == std::string_view::npos;
}

} // namespace

AssetBundle::AssetBundle(std::filesystem::path root)
    : root_(std::move(root))
{
}

const AssetBundle& AssetBundle::shared()
{
    static const AssetBundle bundle(platform::Bundle::main().resourcePath());
    return bundle;
}

std::optional<std::filesystem::path> AssetBundle::imageFile(std::string_view name) const
{
    if (!isPlainName(name))
        return std::nullopt;
    for (const char* extension : { ".svg", ".png" }) {
        // The extension is appended rather than replaced, so a name with a dot stays whole: "a.b"
        // looks for "a.b.svg".
        if (auto file = regularFile(root_ / "images" / (std::string(name) + extension)))
            return file;
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> AssetBundle::dataFile(std::string_view name) const
{
    if (!isPlainName(name))
        return std::nullopt;
    // The first match in name order, so the answer does not depend on the directory's order.
    std::optional<std::filesystem::path> found;
    std::error_code error;
    for (std::filesystem::directory_iterator it(root_ / "data", error), end; !error && it != end; it.increment(error)) {
        const auto& path = it->path();
        // With click.mp3 and click.wav both present, "click" gives click.mp3. Only the last
        // extension is dropped, so click.old.wav answers to "click.old".
        if (path.stem() == name && path.has_extension() && regularFile(path) && (!found || path < *found))
            found = path;
    }
    return found;
}

std::optional<std::filesystem::path> AssetBundle::resourceFile(std::string_view fileName) const
{
    if (!isPlainName(fileName))
        return std::nullopt;
    if (auto file = regularFile(root_ / fileName))
        return file;
    return regularFile(root_ / "fonts" / fileName);
}
