#include "Sources/Generated/FontSystem.hpp"

#include <mutex>

namespace {

// Until the graphics layer registers its fonts here, the system lists no font.
class EmptyFontSystem final : public FontSystem {
public:
    std::vector<std::string> fontNames(std::string_view) const override { return {}; }
    void registerFonts(const std::filesystem::path&) override { }
    std::optional<AssetFont> font(std::string_view, double) const override { return std::nullopt; }
};

struct Installed {
    std::mutex mutex;
    std::shared_ptr<FontSystem> system = std::make_shared<EmptyFontSystem>();
};

Installed& installed()
{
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
