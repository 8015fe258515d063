#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// The part of a model that runs its network. OpenCV's DNN module (with protobuf, TBB and
// LAPACK behind it) is a third of the libraries the game would otherwise map before its
// first frame, so it lives in a module of its own (OpenCVNetwork.cpp) that the first model
// to load opens; MLModel checks the file and its description without it.
class ONNXNetwork {
public:
    virtual ~ONNXNetwork() = default;
    // Scores for one grey image (one byte a pixel, rows `bytesPerRow` apart, of the size the
    // network was loaded for): one float per output in `scores`. False, with `error` set,
    // when the network fails.
    virtual bool run(const std::uint8_t* pixels, std::size_t bytesPerRow, std::vector<float>& scores, std::string& error) = 0;
};

// The module's one entry: the network of a serialised ONNX model that takes `height` x
// `width` images, or null with `error` set. The caller owns the result.
using ONNXNetworkLoader = ONNXNetwork* (*)(const std::uint8_t* bytes, std::size_t size, int height, int width, std::string& error);
inline constexpr const char* onnxNetworkLoaderSymbol = "riddles_load_onnx_network";

// Where the module is: beside the running executable when it is there (the game's build
// puts it next to the game, and an installed or moved game carries it along), else the
// path it was built at. Never a path the environment gives. Worked out once per process,
// so the start-up check and the load agree.
std::filesystem::path onnxNetworkModulePath();
// The same choice for an executable in `executableFolder`.
std::filesystem::path onnxNetworkModulePath(const std::filesystem::path& executableFolder);
// The module's loader, opening the module on first use (any thread); null, with `error`
// set, when the module cannot be opened.
ONNXNetworkLoader onnxNetworkLoader(std::string& error);

} // namespace platform
