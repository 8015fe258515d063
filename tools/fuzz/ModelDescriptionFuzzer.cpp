// A model file as the classifier reads it before the inference library sees it: the
// metadata, the description that travels in it, and the check of the graph.
#include "tools/fuzz/FuzzSupport.hpp"

#include "platform/ml/MLModelDescription.hpp"
#include "platform/ml/ONNXGraphCheck.hpp"
#include "platform/ml/ONNXMetadata.hpp"

#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::silenceReports();
    const std::span<const std::uint8_t> bytes(data, size);
    const auto metadata = platform::readONNXMetadata(bytes);
    platform::ONNXGraphExpectation expected { "image", 28, 28, 10 };
    if (metadata) {
        if (const auto entry = metadata->find("riddles.classifier"); entry != metadata->end()) {
            try {
                const auto description = platform::MLModelDescription::fromJSON(entry->second);
                fuzz::require(description.inputWidth >= 1 && description.inputWidth <= platform::MLModelDescription::maximumSide,
                    "a described width is in range");
                expected = { description.inputName, description.inputHeight, description.inputWidth,
                    static_cast<std::int64_t>(description.classCount()) };
            } catch (const std::invalid_argument&) {
            }
        }
    }
    (void)platform::problemWithONNXGraph(bytes, expected);
    // The input as a description on its own.
    try {
        (void)platform::MLModelDescription::fromJSON(std::string(reinterpret_cast<const char*>(data), size));
    } catch (const std::invalid_argument&) {
    }
    return 0;
}
