/*
 * Keeps scene builders in a map sorted by name and hands them out by pointer, null for an unknown
 * name.
 */
#include "platform/core/SceneRegistry.h"

namespace creak {

SceneRegistry::SceneRegistry() {
    add("Empty", [](Scene&) {});
}

void SceneRegistry::add(std::string name, Builder build) {
    // Adding under a name already present replaces the earlier builder.
    builders_[std::move(name)] = std::move(build);
}

const SceneRegistry::Builder* SceneRegistry::find(std::string_view name) const {
    auto it = builders_.find(name);
    return it == builders_.end() ? nullptr : &it->second;
}

std::vector<std::string> SceneRegistry::names() const {
    std::vector<std::string> out;
    for (const auto& [name, build] : builders_)
        out.push_back(name);
    return out;
}

} // namespace creak
