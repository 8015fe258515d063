#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace platform {

// What a classifier needs of a model's graph: one image input of exactly
// [batch, 1, height, width] and one output of exactly [batch, classCount], where batch is 1
// or left open.
struct ONNXGraphExpectation {
    std::string inputName;
    std::int64_t height = 0;
    std::int64_t width = 0;
    std::int64_t classCount = 0;
};

// Checks a serialised ONNX model before the inference library sees it, since the library
// trusts what a model declares: the input and output shapes above, compared as 64-bit
// numbers (a width of 2^32 + 28 is not 28), and every convolution's weights, group,
// kernel, strides and dilations positive, its group dividing its output channels and, where
// the convolution reads the image itself, the image's channels too. Gives the first
// problem found, or nothing when the graph is fit to load.
std::optional<std::string> problemWithONNXGraph(std::span<const std::uint8_t> bytes, const ONNXGraphExpectation& expected);

} // namespace platform
