#pragma once

// Reading scalars, vectors and field values out of yaml-cpp nodes.

#include "platform/scene_io/yaml/SceneNodes.h"

#include <functional>
#include <optional>
#include <string_view>

namespace creak::sceneio {

// yaml-cpp counts lines from 0 and gives no line for some empty values.
int lineOf(const YAML::Node& node, int fallback);
std::string describe(const YAML::Node& node);

std::optional<bool> readBool(const YAML::Node& node);
std::optional<int> readInt(const YAML::Node& node);
std::optional<float> readFloat(const YAML::Node& node);
// A flow list of exactly `count` numbers.
std::optional<std::vector<float>> readFloats(const YAML::Node& node, std::size_t count);
std::optional<glm::vec3> readVec3(const YAML::Node& node);

// A field value ready to be set once the objects exist: plain, a reference to a
// parsed object (and, for a component reference, the type looked up on it) or a list.
struct PlannedValue {
    Value plain;
    bool isReference = false;
    const ObjectNode* target = nullptr;
    const TypeInfo* component = nullptr;
    bool isList = false;
    std::vector<PlannedValue> items;
};

// What references can point at: objects by path from the scene root, templates by name.
struct Targets {
    const ObjectList* sceneRoots = nullptr;
    std::function<const ObjectNode*(std::string_view)> findTemplate;
};

// Reads `node` as a value of `type`. `owner` is the object whose component holds the
// field ("./" paths start at its template's root). Errors name `label` ("Door.speed").
std::optional<PlannedValue> readValue(const FieldType& type, const YAML::Node& node,
                                      const Where& where, const ObjectNode& owner,
                                      const Targets& targets, const std::string& label,
                                      SceneErrors& errors);

// The object at `path` below `roots` (or below `start` when it is given), or nullptr
// with an error: missing, or ambiguous because siblings share a name.
ObjectNode* resolvePath(const ObjectList& roots, const ObjectNode* start, std::string_view path,
                        const Where& where, SceneErrors& errors);

// Whether a component of type `type` is also a `target` (its own type or a base).
bool isKindOf(const TypeInfo& type, const TypeInfo& target);

} // namespace creak::sceneio
