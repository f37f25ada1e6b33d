/*
 * Turns the text of a scene or template file into a FileNode of object trees without touching a
 * Scene. parseFile loads the YAML and hands it to a Parser, whose parse method checks the format
 * version and sends each top-level key to its reader; objects and their children are read
 * recursively. Component types and field names are looked up in the reflection registry here,
 * while template uses, layer names and field values are kept as written for the loader to resolve.
 * Faulty entries are reported and left out while reading goes on, so the result is complete only
 * when no error was added.
 */
#include "platform/scene_io/yaml/SceneParser.h"

#include "platform/core/Layers.h"
#include "platform/scene_io/yaml/ValueReader.h"

#include <set>

namespace creak::sceneio {

namespace {

// Deeper trees than this are taken for a damaged file rather than a house.
constexpr int kMaxDepth = 200;

// Reads a single file. The object budget runs over the whole file and is never refilled, so each
// file needs a new Parser.
class Parser {
  public:
    Parser(std::string file, std::size_t maxObjects, SceneErrors& errors)
        : file_(std::move(file)), maxObjects_(maxObjects), objectsLeft_(maxObjects),
          errors_(errors) {}

    FileNode parse(const YAML::Node& root, FileKind kind, const std::string& templateName) {
        FileNode out;
        out.file = file_;
        if (!root.IsMap()) {
            error(lineOf(root, 1), "a scene file is a mapping that starts with \"format: " +
                                       std::to_string(kFormatVersion) + "\"");
            return out;
        }
        // Nothing more is read under a missing or different version, since the keys would be
        // judged by the rules of another format.
        if (!readVersion(root)) return out;
        const bool scene = kind == FileKind::Scene;
        static const std::vector<std::string_view> sceneKeys{"format", "scene",     "layers",
                                                             "import", "templates", "objects"};
        static const std::vector<std::string_view> templateKeys{"format", "layers", "template"};
        const auto& keys = scene ? sceneKeys : templateKeys;
        // The order of keys in the file does not matter: "objects" may come before the "templates"
        // they use, because names are resolved after parsing. "format" passes through without a
        // branch, having been read above.
        forEachEntry(root, 1, keys, [&](const std::string& key, const YAML::Node& value, int line) {
            if (key == "scene") {
                if (value.IsScalar() && !value.Scalar().empty())
                    out.sceneName = value.Scalar();
                else
                    error(line, "\"scene\" takes the scene's name");
            } else if (key == "layers") {
                readLayers(value, line, out.layers);
            } else if (key == "import") {
                readImports(value, line, out.imports);
            } else if (key == "templates") {
                readObjectList(value, line, out.templates, nullptr, true);
            } else if (key == "objects") {
                readObjectList(value, line, out.objects, nullptr, false);
            } else if (key == "template") {
                readTemplateFile(value, line, templateName, out.templates);
            }
        });
        // A "scene" key that is present but unusable was already reported in the loop, so only a
        // missing one is reported here. The template check below works the same way.
        if (scene && out.sceneName.empty() && !root["scene"])
            error(1, "the file has no \"scene\" name");
        if (!scene && out.templates.empty() && !root["template"])
            error(1, "the file has no \"template\"");
        return out;
    }

  private:
    void error(int line, std::string message) {
        errors_.push_back({file_, line, std::move(message)});
    }
    Where at(int line) const { return {file_, line}; }

    // Looks "format" up directly instead of waiting for the key loop, so the version is known
    // before any other key is interpreted.
    bool readVersion(const YAML::Node& root) {
        const YAML::Node version = root["format"];
        if (!version) {
            error(1, "the file has no format version (\"format: " + std::to_string(kFormatVersion) +
                         "\")");
            return false;
        }
        const auto v = readInt(version);
        if (!v || *v != kFormatVersion) {
            error(lineOf(version, 1), "format version " + describe(version) +
                                          " is not one this build reads (" +
                                          std::to_string(kFormatVersion) + ")");
            return false;
        }
        return true;
    }

    // Calls `each` for every key of a mapping, reporting keys that are not in `allowed`
    // or that come twice.
    template <class F>
    void forEachEntry(const YAML::Node& map, int line, const std::vector<std::string_view>& allowed,
                      F&& each) {
        // The first of two equal keys wins and `each` never sees the second. Because this test
        // precedes the one for known names, an unknown key written twice gives one "unknown key"
        // and one "given twice".
        std::set<std::string> seen;
        for (const auto& kv : map) {
            const int keyLine = lineOf(kv.first, line);
            if (!kv.first.IsScalar()) {
                error(keyLine, "a key must be a plain name");
                continue;
            }
            const std::string& key = kv.first.Scalar();
            if (!seen.insert(key).second) {
                error(keyLine, "\"" + key + "\" is given twice");
                continue;
            }
            // An empty list allows every key. It is used where the keys are data, such as layer
            // numbers, object paths and field names; there the callback does any checking of the
            // key.
            bool known = allowed.size() == 0;
            for (std::string_view a : allowed)
                known = known || key == a;
            if (!known) {
                error(keyLine, "unknown key \"" + key + "\"");
                continue;
            }
            each(key, kv.second, keyLine);
        }
    }

    void readLayers(const YAML::Node& node, int line, std::vector<LayerName>& out) {
        if (!node.IsMap())
            return error(line, "\"layers\" maps layer numbers to names, like \"8: Player\"");
        forEachEntry(node, line, {},
                     [&](const std::string& key, const YAML::Node& value, int keyLine) {
                         // The key is wrapped in a node so that the number is read by the same
                         // readInt as ordinary values. Only its range and the presence of a name
                         // are checked here; conflicts with other layers are found by the loader,
                         // which knows all files.
                         const auto index = readInt(YAML::Node(key));
                         if (!index || *index < 0 || *index >= layers::kCount)
                             return error(keyLine, "a layer number runs from 0 to " +
                                                       std::to_string(layers::kCount - 1) +
                                                       ", not \"" + key + "\"");
                         if (!value.IsScalar() || value.Scalar().empty())
                             return error(keyLine, "layer " + key + " needs a name");
                         out.push_back({*index, value.Scalar(), at(keyLine)});
                     });
    }

    // A name listed twice is kept twice, as the loader skips names it already has. Whether a
    // template exists is not checked here.
    void readImports(const YAML::Node& node, int line, std::vector<Named>& out) {
        if (!node.IsSequence()) return error(line, "\"import\" is a list of template names");
        for (const YAML::Node& item : node) {
            if (item.IsScalar() && !item.Scalar().empty())
                out.push_back({item.Scalar(), at(lineOf(item, line))});
            else
                error(lineOf(item, line), "\"import\" lists template names, not " + describe(item));
        }
    }

    void readTemplateFile(const YAML::Node& node, int line, const std::string& expected,
                          ObjectList& out) {
        if (!node.IsMap()) return error(line, "\"template\" holds one object");
        // Passing `expected` as the default name lets the file leave "name" out; "Door.template"
        // then yields the template "Door".
        auto root = readObject(node, line, nullptr, true, 0, &expected);
        if (!root) return;
        // The loader looks the template up under the requested name right after loading the file,
        // so another name must not get through.
        if (root->name != expected)
            return error(root->where.line, "the template in this file must be named \"" + expected +
                                               "\", not \"" + root->name + "\"");
        out.push_back(std::move(root));
    }

    void readObjectList(const YAML::Node& node, int line, ObjectList& out, ObjectNode* parent,
                        bool templates, int depth = 0) {
        // A key with nothing after it, like a bare "children:", is an empty list and not an error.
        if (node.IsNull()) return;
        if (!node.IsSequence())
            return error(line, "expected a list of objects, not " + describe(node));
        for (const YAML::Node& item : node) {
            const int itemLine = lineOf(item, line);
            if (!item.IsMap()) {
                error(itemLine, "an object is a mapping with a \"name\" (or a \"use\"), not " +
                                    describe(item));
                continue;
            }
            // The loader expands only the uses below a template's root, so one at the root itself
            // would stay unexpanded.
            if (templates && item["use"]) {
                error(itemLine, "a template is an object of its own; it cannot start with \"use\"");
                continue;
            }
            // Children take over the root of the tree they are written in. A template gets null
            // here because readObject makes it its own root, and objects written directly in the
            // scene have none.
            const ObjectNode* templateRoot = templates ? nullptr
                                             : parent  ? parent->templateRoot
                                                       : nullptr;
            auto child = readObject(item, itemLine, templateRoot, templates, depth);
            if (!child) continue;
            // The parent owns the child through its list, and this pointer only leads back. Moving
            // the unique_ptr does not move the node, so the links its own children hold to it stay
            // valid.
            child->parent = parent;
            out.push_back(std::move(child));
        }
    }

    // Serves plain objects and template uses alike. A slot that is not given, or given wrongly,
    // stays empty: a plain object then takes the default, a use keeps the template's value.
    void readProps(const std::string& key, const YAML::Node& value, int line, ObjectProps& props) {
        auto vec = [&](std::optional<glm::vec3>& slot) {
            if (const auto v = readVec3(value))
                slot = *v;
            else
                error(line, "\"" + key + "\" takes [x, y, z], not " + describe(value));
        };
        auto text = [&](std::optional<std::string>& slot) {
            if (value.IsScalar() && !value.Scalar().empty())
                slot = value.Scalar();
            else
                error(line, "\"" + key + "\" takes a name, not " + describe(value));
        };
        if (key == "name") {
            text(props.name);
            if (props.name && props.name->find('/') != std::string::npos) {
                error(line, "the object name \"" + *props.name +
                                "\" contains \"/\", which separates path steps");
                // With the name cleared, a plain object called "Hall/Door" is dropped by
                // readObject, while a use falls back on its template's name. Either way the error
                // above is the only one for it.
                props.name.reset();
            }
        } else if (key == "tag") {
            text(props.tag);
        } else if (key == "layer") {
            text(props.layer);
            // Kept because the layer can be checked only after the layer names of all loaded files
            // are known.
            props.layerWhere = at(line);
        } else if (key == "active") {
            if (const auto b = readBool(value))
                props.active = *b;
            else
                error(line, "\"active\" takes true or false, not " + describe(value));
        } else if (key == "position") {
            vec(props.position);
        } else if (key == "rotation") {
            vec(props.rotation);
        } else if (key == "scale") {
            vec(props.scale);
        }
    }

    std::unique_ptr<ObjectNode> readObject(const YAML::Node& node, int line,
                                           const ObjectNode* templateRoot, bool isTemplateRoot,
                                           int depth, const std::string* defaultName = nullptr) {
        // Bounds the recursion on deep input. A top-level object has depth 0, so 200 levels of
        // children are accepted below it and the next one is refused.
        if (depth > kMaxDepth) {
            error(line, "objects are nested more than " + std::to_string(kMaxDepth) + " deep");
            return nullptr;
        }
        // YAML aliases can repeat a subtree without end, so the objects are counted here.
        if (objectsLeft_ == 0) {
            if (!reportedTooMany_)
                error(0, "the file holds more than " + std::to_string(maxObjects_) + " objects");
            reportedTooMany_ = true;
            return nullptr;
        }
        // Spent before the entry is read, so one that turns out faulty counts too.
        --objectsLeft_;
        auto out = std::make_unique<ObjectNode>();
        out->where = at(line);
        out->templateRoot = isTemplateRoot ? out.get() : templateRoot;
        // A use has its own set of keys: "components" and "children" are unknown there, and
        // changes to the template's components go into "overrides".
        if (node["use"]) return readUse(node, line, std::move(out));

        ObjectProps props;
        forEachEntry(node, line,
                     {"name", "tag", "layer", "active", "position", "rotation", "scale",
                      "components", "children"},
                     [&](const std::string& key, const YAML::Node& value, int keyLine) {
                         if (key == "components")
                             readComponents(value, keyLine, out->components);
                         else if (key == "children")
                             readObjectList(value, keyLine, out->children, out.get(), false,
                                            depth + 1);
                         else
                             readProps(key, value, keyLine, props);
                     });
        // The default applies only if the key is missing. A "name" that was given but refused must
        // not be replaced silently.
        if (!props.name && defaultName && !node["name"]) props.name = *defaultName;
        // Checked after the loop, so the components and children of a nameless object have already
        // had their errors reported before it is dropped.
        if (!props.name) {
            if (!node["name"]) error(line, "an object needs a \"name\"");
            return nullptr;
        }
        out->name = *props.name;
        // These defaults repeat the initialisers of ObjectNode, which the loader's placeholder
        // objects rely on, so a change has to be made in both places.
        out->tag = props.tag.value_or("Untagged");
        out->layer = props.layer.value_or("");
        out->layerWhere = props.layerWhere;
        out->active = props.active.value_or(true);
        out->position = props.position.value_or(glm::vec3(0));
        out->rotation = props.rotation.value_or(glm::vec3(0));
        out->scale = props.scale.value_or(glm::vec3(1));
        return out;
    }

    // Fills in only the name and the use itself; tag, layer and transform stay in the props, where
    // an empty slot tells the loader to keep what the template has.
    std::unique_ptr<ObjectNode> readUse(const YAML::Node& node, int line,
                                        std::unique_ptr<ObjectNode> out) {
        TemplateUse use;
        forEachEntry(
            node, line,
            {"use", "name", "tag", "layer", "active", "position", "rotation", "scale", "overrides"},
            [&](const std::string& key, const YAML::Node& value, int keyLine) {
                if (key == "use") {
                    if (value.IsScalar() && !value.Scalar().empty())
                        use.templateName = value.Scalar();
                    else
                        error(keyLine, "\"use\" takes a template name, not " + describe(value));
                } else if (key == "overrides") {
                    readOverrides(value, keyLine, use.overrides);
                } else {
                    readProps(key, value, keyLine, use.props);
                }
            });
        if (use.templateName.empty()) return nullptr;
        // Must come before the move below empties `use`. "{use: Door}" gives an object called
        // "Door", and "{use: Door, name: Front}" one called "Front".
        out->name = use.props.name.value_or(use.templateName);
        out->use = std::move(use);
        return out;
    }

    void readOverrides(const YAML::Node& node, int line, std::vector<Override>& out) {
        if (!node.IsMap())
            return error(
                line, "\"overrides\" maps object paths inside the template (\".\" for its root) to "
                      "component settings");
        // Each path can occur once, so all changes to one object of the template stand together in
        // one component list. The paths themselves are resolved later, against the copy.
        forEachEntry(node, line, {},
                     [&](const std::string& path, const YAML::Node& value, int keyLine) {
                         Override o{path, at(keyLine), {}};
                         readComponents(value, keyLine, o.components);
                         out.push_back(std::move(o));
                     });
    }

    // Accepts a bare type name, "- Door", or a mapping with exactly one key, "- Door: {speed: 2}".
    // If the fields are indented no deeper than the type name, YAML makes them further keys of
    // that same mapping; its size is then above 1 and the entry is refused.
    void readComponents(const YAML::Node& node, int line, std::vector<ComponentNode>& out) {
        if (node.IsNull()) return;
        if (!node.IsSequence())
            return error(line, "\"components\" is a list like \"- Door: {speed: 2}\", not " +
                                   describe(node));
        for (const YAML::Node& item : node) {
            const int itemLine = lineOf(item, line);
            if (item.IsScalar()) {
                if (auto c = component(item.Scalar(), itemLine)) out.push_back(std::move(*c));
            } else if (item.IsMap() && item.size() == 1) {
                const auto kv = *item.begin();
                if (!kv.first.IsScalar()) {
                    error(itemLine, "a component is named by its type");
                    continue;
                }
                auto c = component(kv.first.Scalar(), itemLine);
                if (!c) continue;
                readFields(kv.second, itemLine, *c);
                out.push_back(std::move(*c));
            } else {
                error(itemLine,
                      "a component is its type name with its fields, like \"- Door: {speed: 2}\"");
            }
        }
    }

    // Overrides are read through here as well, so they cannot name an abstract base type either,
    // even if the template's object has a component derived from it.
    std::optional<ComponentNode> component(const std::string& typeName, int line) {
        const TypeInfo* type = reflect::find(typeName);
        if (!type) {
            error(line, "unknown component type \"" + typeName + "\"");
            return std::nullopt;
        }
        if (!type->create) {
            error(line, "a " + typeName + " cannot be added to an object (it is abstract)");
            return std::nullopt;
        }
        return ComponentNode{type, at(line), {}};
    }

    void readFields(const YAML::Node& node, int line, ComponentNode& c) {
        if (node.IsNull()) return;
        if (!node.IsMap())
            return error(line, c.type->name + " takes a mapping of fields, not " + describe(node));
        forEachEntry(
            node, line, {}, [&](const std::string& key, const YAML::Node& value, int keyLine) {
                const FieldInfo* field = reflect::findField(*c.type, key);
                if (!field) return error(keyLine, c.type->name + " has no field \"" + key + "\"");
                // Only the field's name is checked so far. The value waits because it may name an
                // object that has not been read yet, and its line is kept for errors found then.
                c.fields.push_back({field, std::make_shared<const YAML::Node>(value), at(keyLine)});
            });
    }

    std::string file_;
    // objectsLeft_ counts down while maxObjects_ keeps the original limit for the message.
    std::size_t maxObjects_, objectsLeft_;
    bool reportedTooMany_ = false;
    SceneErrors& errors_;
};

} // namespace

// Errors go to the caller's list, so those found before an exception are kept even though the
// partial result is lost.
FileNode parseFile(std::string_view text, const std::string& file, FileKind kind,
                   const std::string& templateName, std::size_t maxObjects, SceneErrors& errors) {
    try {
        const YAML::Node root = YAML::Load(std::string(text));
        return Parser(file, maxObjects, errors).parse(root, kind, templateName);
    } catch (const YAML::Exception& e) {
        errors.push_back(
            {file, e.mark.line >= 0 ? e.mark.line + 1 : 0, "this is not valid YAML: " + e.msg});
        FileNode empty;
        // The name is set even here because the loader uses it for errors about the file as a
        // whole.
        empty.file = file;
        return empty;
    }
}

} // namespace creak::sceneio
