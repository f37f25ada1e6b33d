#pragma once

// The parsed form of scene and template files, checked and expanded before anything
// is built.

#include "platform/reflect/Registry.h"
#include "platform/scene_io/SceneError.h"

#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <yaml-cpp/yaml.h>

namespace creak::sceneio {

struct Where {
    std::string file;
    int line = 0;
};

inline SceneError errorAt(const Where& where, std::string message) {
    return {where.file, where.line, std::move(message)};
}

// A field value as written; it is read against the field's type once every object
// is known, because it may name other objects. The node is held by pointer because
// assigning one YAML::Node to another rewrites the node both share.
struct FieldSetting {
    const FieldInfo* field = nullptr;
    std::shared_ptr<const YAML::Node> value;
    Where where;
};

struct ComponentNode {
    const TypeInfo* type = nullptr;
    Where where;
    std::vector<FieldSetting> fields;
};

// What an object entry sets about itself; a template use sets only some of it.
struct ObjectProps {
    std::optional<std::string> name, tag, layer;
    std::optional<bool> active;
    std::optional<glm::vec3> position, rotation, scale;
    Where layerWhere;
};

// Field settings for one object inside a used template, found by its path there.
struct Override {
    std::string path;
    Where where;
    std::vector<ComponentNode> components;
};

struct TemplateUse {
    std::string templateName;
    ObjectProps props;
    std::vector<Override> overrides;
};

struct ObjectNode {
    std::string name;
    Where where;
    std::string tag = "Untagged";
    std::string layer; // empty: "Default"
    Where layerWhere;
    bool active = true;
    glm::vec3 position{0}, rotation{0}, scale{1};
    std::vector<ComponentNode> components;
    std::vector<std::unique_ptr<ObjectNode>> children;
    ObjectNode* parent = nullptr;
    // The root of the template tree this object was written in, for "./" paths.
    const ObjectNode* templateRoot = nullptr;
    // Set on an entry that uses a template, until the template's tree replaces it.
    std::optional<TemplateUse> use;
};

using ObjectList = std::vector<std::unique_ptr<ObjectNode>>;

struct Named {
    std::string name;
    Where where;
};

struct LayerName {
    int index = 0;
    std::string name;
    Where where;
};

// One file: a scene (objects, inline templates, imports) or a single template.
struct FileNode {
    std::string file;
    std::string sceneName;
    std::vector<LayerName> layers;
    ObjectList templates;
    std::vector<Named> imports;
    ObjectList objects;
};

} // namespace creak::sceneio
