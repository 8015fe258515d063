#include "platform/ml/ONNXGraphCheck.hpp"

#include "platform/ml/ProtobufReader.hpp"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

namespace platform {
namespace {

    using protobuf::Field;
    using protobuf::WireType;
    using Message = std::vector<Field>;
    using Bytes = std::span<const std::uint8_t>;

    // Field numbers of the ONNX messages that the check reads.
    constexpr std::uint64_t modelGraph = 7; // ModelProto.graph
    constexpr std::uint64_t graphNode = 1, graphInitializer = 5, graphInput = 11, graphOutput = 12;
    constexpr std::uint64_t nodeInput = 1, nodeOutput = 2, nodeOpType = 4, nodeAttribute = 5;
    constexpr std::uint64_t attributeName = 1, attributeInt = 3, attributeInts = 8;
    constexpr std::uint64_t tensorDims = 1, tensorName = 8;
    constexpr std::uint64_t valueInfoName = 1, valueInfoType = 2;
    constexpr std::uint64_t typeTensorType = 1, tensorTypeShape = 2, shapeDim = 1, dimensionValue = 1;

    // Operations whose output has the channels of their first input.
    const std::set<std::string> channelKeeping { "Mul", "Add", "Sub", "Div", "Relu", "LeakyRelu", "Sigmoid", "Tanh",
        "Clip", "BatchNormalization", "MaxPool", "AveragePool", "Dropout", "Identity" };

    struct Invalid {
        std::string why;
    };

    Message parse(Bytes bytes, const char* what)
    {
        auto message = protobuf::fields(bytes);
        if (!message)
            throw Invalid { std::string("a malformed ") + what };
        return *message;
    }

    std::vector<Bytes> payloads(const Message& message, std::uint64_t number)
    {
        std::vector<Bytes> result;
        for (const Field& field : message)
            if (field.number == number && field.type == WireType::lengthDelimited)
                result.push_back(field.payload);
        return result;
    }

    std::string text(const Message& message, std::uint64_t number)
    {
        const auto found = payloads(message, number);
        return found.empty() ? std::string() : protobuf::text(found.back());
    }

    // A repeated 64-bit integer field, written one by one or packed.
    std::vector<std::int64_t> integers(const Message& message, std::uint64_t number)
    {
        std::vector<std::int64_t> result;
        for (const Field& field : message) {
            if (field.number != number)
                continue;
            if (field.type == WireType::varint) {
                result.push_back(static_cast<std::int64_t>(field.value));
            } else if (field.type == WireType::lengthDelimited) {
                // A packed list is a run of bare varints, not of fields.
                std::size_t at = 0;
                while (at < field.payload.size()) {
                    std::uint64_t value = 0;
                    int shift = 0;
                    for (;; shift += 7) {
                        if (at == field.payload.size() || shift >= 64)
                            throw Invalid { "a malformed list of numbers" };
                        const std::uint8_t byte = field.payload[at++];
                        value |= std::uint64_t(byte & 0x7F) << shift;
                        if (!(byte & 0x80))
                            break;
                    }
                    result.push_back(static_cast<std::int64_t>(value));
                }
            }
        }
        return result;
    }

    // The dimensions of a declared tensor: a number, or nothing for one left open.
    std::vector<std::optional<std::int64_t>> shapeOf(const Message& valueInfo, const std::string& name)
    {
        const auto types = payloads(valueInfo, valueInfoType);
        const auto tensors = types.empty() ? std::vector<Bytes> {} : payloads(parse(types.back(), "type"), typeTensorType);
        const auto shapes = tensors.empty() ? std::vector<Bytes> {} : payloads(parse(tensors.back(), "type"), tensorTypeShape);
        if (shapes.empty())
            throw Invalid { "\"" + name + "\" without a shape" };
        std::vector<std::optional<std::int64_t>> dimensions;
        for (Bytes dimension : payloads(parse(shapes.back(), "shape"), shapeDim)) {
            const auto values = integers(parse(dimension, "dimension"), dimensionValue);
            dimensions.push_back(values.empty() ? std::nullopt : std::optional(values.back()));
        }
        return dimensions;
    }

    std::string describe(const std::vector<std::optional<std::int64_t>>& shape)
    {
        std::string text = "[";
        for (std::size_t i = 0; i < shape.size(); ++i)
            text += (i ? ", " : "") + (shape[i] ? std::to_string(*shape[i]) : std::string("?"));
        return text + "]";
    }

    bool isBatch(const std::optional<std::int64_t>& dimension) { return !dimension || *dimension == 1; }

    void checkShape(const std::string& what, const std::vector<std::optional<std::int64_t>>& shape,
        const std::vector<std::int64_t>& expected)
    {
        bool fits = shape.size() == expected.size() + 1 && isBatch(shape[0]);
        for (std::size_t i = 0; fits && i < expected.size(); ++i)
            fits = shape[i + 1] == expected[i];
        if (!fits) {
            std::string wanted = "[batch";
            for (const auto dimension : expected)
                wanted += ", " + std::to_string(dimension);
            throw Invalid { what + " of shape " + describe(shape) + ", not " + wanted + "]" };
        }
    }

    void checkConvolution(const Message& node, const std::map<std::string, std::vector<std::int64_t>>& constants,
        std::map<std::string, std::int64_t>& channels)
    {
        const auto inputs = payloads(node, nodeInput);
        const std::string input = inputs.empty() ? std::string() : protobuf::text(inputs[0]);
        const auto weights = inputs.size() < 2 ? constants.end() : constants.find(protobuf::text(inputs[1]));
        if (weights == constants.end())
            throw Invalid { "a convolution whose weights are not in the file" };
        const auto& kernel = weights->second;  // [out channels, in channels / group, k1, k2, ...]
        if (kernel.size() < 3)
            throw Invalid { "a convolution whose weights have " + std::to_string(kernel.size()) + " dimensions" };
        for (const auto dimension : kernel)
            if (dimension < 1)
                throw Invalid { "a convolution with weights of a size below 1" };

        std::int64_t group = 1;
        for (Bytes payload : payloads(node, nodeAttribute)) {
            const Message attribute = parse(payload, "attribute");
            const std::string name = text(attribute, attributeName);
            const auto values = integers(attribute, name == "group" ? attributeInt : attributeInts);
            if (name == "group") {
                group = values.empty() ? 1 : values.back();
            } else if (name == "kernel_shape") {
                if (!std::equal(values.begin(), values.end(), kernel.begin() + 2, kernel.end()) || values.size() != kernel.size() - 2)
                    throw Invalid { "a convolution whose kernel shape differs from its weights" };
            } else if (name == "strides" || name == "dilations") {
                for (const auto value : values)
                    if (value < 1)
                        throw Invalid { "a convolution with " + name + " below 1" };
            } else if (name == "pads") {
                for (const auto value : values)
                    if (value < 0)
                        throw Invalid { "a convolution with negative pads" };
            }
        }
        if (group < 1)
            throw Invalid { "a convolution with group " + std::to_string(group) };
        if (kernel[0] % group != 0)
            throw Invalid { "a convolution whose group " + std::to_string(group) + " does not divide its " + std::to_string(kernel[0]) + " output channels" };
        if (const auto known = channels.find(input); known != channels.end()) {
            if (known->second % group != 0 || known->second / group != kernel[1])
                throw Invalid { "a convolution of " + std::to_string(kernel[1]) + " x group " + std::to_string(group)
                    + " input channels on " + std::to_string(known->second) + " channels" };
        }
        for (Bytes output : payloads(node, nodeOutput))
            channels[protobuf::text(output)] = kernel[0];
    }

} // namespace

std::optional<std::string> problemWithONNXGraph(std::span<const std::uint8_t> bytes, const ONNXGraphExpectation& expected)
{
    try {
        const auto graphs = payloads(parse(bytes, "model"), modelGraph);
        if (graphs.empty())
            throw Invalid { "no graph" };
        const Message graph = parse(graphs.back(), "graph");

        std::map<std::string, std::vector<std::int64_t>> constants;
        for (Bytes payload : payloads(graph, graphInitializer)) {
            const Message tensor = parse(payload, "tensor");
            constants[text(tensor, tensorName)] = integers(tensor, tensorDims);
        }

        bool hasImage = false;
        for (Bytes payload : payloads(graph, graphInput)) {
            const Message input = parse(payload, "input");
            const std::string name = text(input, valueInfoName);
            if (constants.contains(name))
                continue;  // older files list their constants among the inputs
            if (name != expected.inputName)
                throw Invalid { "an input \"" + name + "\" that the classifier does not give" };
            checkShape("the input \"" + name + "\"", shapeOf(input, name), { 1, expected.height, expected.width });
            hasImage = true;
        }
        if (!hasImage)
            throw Invalid { "no input \"" + expected.inputName + "\"" };

        const auto outputs = payloads(graph, graphOutput);
        if (outputs.size() != 1)
            throw Invalid { std::to_string(outputs.size()) + " outputs, not one" };
        const Message output = parse(outputs[0], "output");
        const std::string outputName = text(output, valueInfoName);
        checkShape("the output \"" + outputName + "\"", shapeOf(output, outputName), { expected.classCount });

        std::map<std::string, std::int64_t> channels { { expected.inputName, 1 } };
        for (Bytes payload : payloads(graph, graphNode)) {
            const Message node = parse(payload, "node");
            const std::string operation = text(node, nodeOpType);
            if (operation == "Conv") {
                checkConvolution(node, constants, channels);
            } else if (channelKeeping.contains(operation)) {
                const auto inputs = payloads(node, nodeInput);
                const auto known = inputs.empty() ? channels.end() : channels.find(protobuf::text(inputs[0]));
                if (known != channels.end()) {
                    const auto count = known->second;
                    for (Bytes out : payloads(node, nodeOutput))
                        channels[protobuf::text(out)] = count;
                }
            }
        }
        return std::nullopt;
    } catch (const Invalid& invalid) {
        return invalid.why;
    }
}

} // namespace platform
