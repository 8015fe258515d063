#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// A set of labelled grey images: what the dataset tool hands to the trainer. On disk
// (little-endian): one line of UTF-8 JSON
//   {"format": "riddles-imageset", "version": 1, "count": N, "width": W, "height": H, "labels": [...]}
// then N images of H rows of W bytes (white ink on black, row 0 at the top), then N class
// indices into "labels", uint16 each. A plain value.
struct ImageSet {
    int width = 28;
    int height = 28;
    std::vector<std::string> labels;
    std::vector<std::uint8_t> pixels;   // count × height × width
    std::vector<std::uint16_t> classes; // count

    std::size_t count() const { return classes.size(); }

    // Throws std::runtime_error naming the file when it cannot be written, or when the
    // pixels or a class index do not fit the rest.
    void write(const std::filesystem::path& file) const;
    // Throws std::runtime_error naming the file when it is missing or not such a set.
    static ImageSet read(const std::filesystem::path& file);

    friend bool operator==(const ImageSet&, const ImageSet&) = default;
};
