#include "platform/foundation/Contract.hpp"

#include "platform/foundation/Printable.hpp"
#include "platform/foundation/SourceFileName.hpp"

#include <cstdio>
#include <cstdlib>

namespace platform {

void contractViolation(std::string_view message, const std::source_location& location)
{
    std::fprintf(stderr, "Fatal error: %s (%s:%u)\n", printable(message).c_str(),
        printable(sourceFileName(location.file_name())).c_str(), static_cast<unsigned>(location.line()));
    std::fflush(stderr);
    std::abort();
}

} // namespace platform
