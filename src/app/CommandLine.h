#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace creak {

struct CommandLine {
    bool headless = false;
    bool fullscreen = false;
    bool help = false;
    bool listClips = false;
    std::optional<std::filesystem::path> settings;
    std::optional<std::uint64_t> seed;
    std::optional<std::string> scene;
    std::optional<std::filesystem::path> scenario;
    std::optional<std::filesystem::path> screenshot;
    std::optional<int> frames;
};

// Either the options or one line saying what is wrong with the arguments.
struct ParsedCommandLine {
    CommandLine options;
    std::string error;
};

ParsedCommandLine parseCommandLine(const std::vector<std::string>& args);
const char* usageText();

} // namespace creak
