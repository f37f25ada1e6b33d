#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace creak {

// An RGBA8 picture in memory, rows top to bottom. Whoever draws it uploads it
// again when `version` changes.
struct ImageData {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels; // width * height * 4
    std::uint32_t version = 0;
    std::string name;
};

} // namespace creak
