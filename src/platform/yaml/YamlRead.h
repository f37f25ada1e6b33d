#pragma once

// Reading the engine's small YAML data files (clips, materials): each fault is thrown
// as a FileError with its 1-based line and caught by the file's reader, which turns it
// into "file:line: message". Included only by the modules' yaml/ backends.

#include <cmath>
#include <string>
#include <string_view>
#include <yaml-cpp/yaml.h>

namespace creak::yaml {

struct FileError {
    int line;
    std::string message;
};

inline int lineOf(const YAML::Node& node) {
    return node.Mark().line + 1;
}

[[noreturn]] inline void fail(const YAML::Node& at, std::string message) {
    throw FileError{lineOf(at), std::move(message)};
}

// What a node holds, as an error message shows it.
inline std::string scalarText(const YAML::Node& node) {
    return node.IsScalar() ? node.Scalar() : std::string(node.IsMap() ? "a map" : "a list");
}

inline float number(const YAML::Node& node, std::string_view what) {
    float v = 0;
    if (!node.IsScalar() || !YAML::convert<float>::decode(node, v) || !std::isfinite(v))
        fail(node, std::string(what) + " must be a number, not '" + scalarText(node) + "'");
    return v;
}

inline std::string text(const YAML::Node& node, std::string_view what) {
    if (!node.IsScalar()) fail(node, std::string(what) + " must be a text");
    return node.Scalar();
}

} // namespace creak::yaml
