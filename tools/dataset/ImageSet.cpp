/*
 * Stores an image set as one JSON line followed by raw bytes, and loads it back. Writing checks
 * the sizes, the class indices and the labels before it opens the file, so a set that does not fit
 * leaves an existing file untouched. Reading goes the other way: header first, then the file's
 * size against that header, and only then the memory for pixels and indices.
 */
#include "tools/dataset/ImageSet.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace {

constexpr const char* formatName = "riddles-imageset";
constexpr int formatVersion = 1;

std::runtime_error failure(const std::filesystem::path& file, const std::string& what)
{
    return std::runtime_error(file.string() + ": " + what);
}

// The class indices as stored: little-endian whatever the machine.
std::vector<char> littleEndian(const std::vector<std::uint16_t>& values)
{
    std::vector<char> bytes;
    bytes.reserve(values.size() * 2);
    for (std::uint16_t value : values) {
        // Shifts give the same order on any machine: 258 is stored as 2, then 1.
        bytes.push_back(static_cast<char>(value & 0xFF));
        bytes.push_back(static_cast<char>(value >> 8));
    }
    return bytes;
}

} // namespace

void ImageSet::write(const std::filesystem::path& file) const
{
    // The sides are tested first, so the casts never see a negative number. Three classes at 28 ×
    // 28 need 2352 pixels; a set with no classes and no pixels passes.
    if (width <= 0 || height <= 0 || pixels.size() != count() * static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        throw failure(file, "the pixels do not make " + std::to_string(count()) + " images");
    if (std::any_of(classes.begin(), classes.end(), [this](std::uint16_t index) { return index >= labels.size(); }))
        throw failure(file, "a class index lies outside the labels");
    // Written by hand to keep the keys in this order and spaced as the trainer's own writer does.
    std::string header = std::string("{\"format\": \"") + formatName + "\", \"version\": " + std::to_string(formatVersion)
        + ", \"count\": " + std::to_string(count()) + ", \"width\": " + std::to_string(width)
        + ", \"height\": " + std::to_string(height) + ", \"labels\": [";
    for (std::size_t i = 0; i < labels.size(); ++i) {
        if (i > 0)
            header += ", ";
        try {
            // dump quotes and escapes the label, so a line break inside one cannot end the header
            // line early; it throws on invalid UTF-8.
            header += nlohmann::json(labels[i]).dump();
        } catch (const nlohmann::json::exception&) {
            throw failure(file, "a label is not UTF-8 text");
        }
    }
    header += "]}\n";

    // Binary mode keeps the bytes as they are, with no line-end translation on Windows.
    std::ofstream output(file, std::ios::binary | std::ios::trunc);
    if (!output)
        throw failure(file, "cannot be written");
    output.write(header.data(), static_cast<std::streamsize>(header.size()));
    output.write(reinterpret_cast<const char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()));
    std::vector<char> indices = littleEndian(classes);
    output.write(indices.data(), static_cast<std::streamsize>(indices.size()));
    // Closing flushes what is still buffered. A stream stays failed after an error, so the one
    // check below covers all three writes.
    output.close();
    if (!output)
        throw failure(file, "cannot be written");
}

ImageSet ImageSet::read(const std::filesystem::path& file)
{
    std::ifstream input(file, std::ios::binary);
    if (!input)
        throw failure(file, "cannot be read");
    std::string line;
    std::getline(input, line);
    // With false as the last argument a syntax error gives a discarded value instead of an
    // exception. The object test must come before value(), which throws on other types.
    nlohmann::json header = nlohmann::json::parse(line, nullptr, false);
    if (header.is_discarded() || !header.is_object() || header.value("format", "") != formatName
        || header.value("version", 0) != formatVersion)
        throw failure(file, std::string("not a ") + formatName + " file of version " + std::to_string(formatVersion));
    ImageSet set;
    std::size_t count = 0;
    try {
        count = header.at("count").get<std::size_t>();
        set.width = header.at("width").get<int>();
        set.height = header.at("height").get<int>();
        set.labels = header.at("labels").get<std::vector<std::string>>();
    } catch (const nlohmann::json::exception&) {
        throw failure(file, "the header lacks count, size or labels");
    }
    if (set.width <= 0 || set.height <= 0)
        throw failure(file, "the header gives no image size");
    std::error_code error;
    auto fileSize = std::filesystem::file_size(file, error);
    std::size_t imageBytes = static_cast<std::size_t>(set.width) * static_cast<std::size_t>(set.height);
    // Each image takes its pixels plus two index bytes, 786 for 28 × 28. Dividing first bounds
    // count, so the multiplication after it cannot overflow; tellg gives the header's length.
    if (error || count > fileSize / (imageBytes + 2) || fileSize - static_cast<std::size_t>(input.tellg()) != count * (imageBytes + 2))
        throw failure(file, "its size does not match its header");
    set.pixels.resize(count * imageBytes);
    input.read(reinterpret_cast<char*>(set.pixels.data()), static_cast<std::streamsize>(set.pixels.size()));
    std::vector<unsigned char> indices(count * 2);
    input.read(reinterpret_cast<char*>(indices.data()), static_cast<std::streamsize>(indices.size()));
    // A failed first read makes the second fail too, so one check serves both.
    if (!input)
        throw failure(file, "cannot be read");
    set.classes.reserve(count);
    // The bytes are unsigned so that values from 128 up are not sign-extended: 2 and 1 give 2 |
    // 256 = 258.
    for (std::size_t i = 0; i < count; ++i)
        set.classes.push_back(static_cast<std::uint16_t>(indices[2 * i] | indices[2 * i + 1] << 8));
    return set;
}
