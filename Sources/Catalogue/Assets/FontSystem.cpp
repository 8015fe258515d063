/*
 * Keeps the one process-wide font system behind a lock and supplies the default one, which
 * forwards to platform::UIFont. shared() hands out a shared pointer, so a caller's system stays
 * alive while it holds that pointer, even if install() replaces it meanwhile.
 */
#include "Sources/Catalogue/Assets/FontSystem.hpp"

#include <mutex>

namespace {

// The fonts fontconfig knows, with the files registered for this process.
class PlatformFontSystem final : public FontSystem {
public:
    std::vector<std::string> fontNames(std::string_view family) const override
    {
        return platform::UIFont::fontNames(std::string(family));
    }
    void registerFonts(const std::filesystem::path& file) override { platform::UIFont::registerFontFile(file); }
    std::optional<platform::UIFont> font(std::string_view name, platform::CGFloat pointSize) const override
    {
        return platform::UIFont::named(std::string(name), pointSize);
    }
};

// The mutex guards only the pointer, not the calls made on the font system itself.
struct Installed {
    std::mutex mutex;
    std::shared_ptr<FontSystem> system = std::make_shared<PlatformFontSystem>();
};

Installed& installed()
{
    // Never deleted, so it can still be reached during static destruction at exit.
    static Installed* const instance = new Installed;
    return *instance;
}

} // namespace

std::shared_ptr<FontSystem> FontSystem::shared()
{
    Installed& current = installed();
    std::lock_guard lock(current.mutex);
    return current.system;
}

void FontSystem::install(std::shared_ptr<FontSystem> system)
{
    Installed& current = installed();
    std::lock_guard lock(current.mutex);
    current.system = std::move(system);
}
