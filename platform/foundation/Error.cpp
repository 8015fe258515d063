#include "platform/foundation/Error.hpp"

namespace platform {

Error::Error(std::string domain, std::int64_t code, UserInfo userInfo)
    : domain_(std::move(domain))
    , code_(code)
    , userInfo_(std::move(userInfo))
{
    what_ = localizedDescription();
}

std::string Error::localizedDescription() const
{
    if (auto it = userInfo_.find(localizedDescriptionKey); it != userInfo_.end())
        return it->second;
    return "The operation couldn't be completed. (" + domain_ + " error " + std::to_string(code_) + ".)";
}

} // namespace platform
