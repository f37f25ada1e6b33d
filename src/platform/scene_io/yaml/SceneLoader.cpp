/*
 * Builds a scene in two phases: everything is parsed, expanded and checked first, and the Scene is
 * touched only if the error list is still empty. Loader::run drives it: parseFile gives raw trees,
 * template uses are replaced by copies of the template's tree, field values are read into plans_,
 * and build creates the objects and then applies the plans. Templates can turn up at any step
 * before building, since a use or a reference may load another file and append to templateOrder_.
 * Plans and built_ refer to nodes by address, so a tree must not change once it is planned.
 */
#include "platform/scene_io/SceneLoader.h"

#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/scene_io/yaml/SceneParser.h"
#include "platform/scene_io/yaml/ValueReader.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace creak {

using namespace sceneio;

namespace {

// The tree can be copied only in state Ready. Expanding marks a template whose uses are being
// replaced right now, so meeting it again in that state means it contains itself, directly or
// through another template.
struct TemplateEntry {
    std::unique_ptr<ObjectNode> tree;
    enum class State { Raw, Expanding, Ready } state = State::Raw;
};

// One field to set after all objects exist. `component` is an index into the node's components and
// is used again on the built object's components(), so buildObject must add them in the same order
// and skip none.
struct FieldPlan {
    const ObjectNode* node;
    std::size_t component;
    const FieldInfo* field;
    PlannedValue value;
    Where where;
};

class Loader {
  public:
    Loader(Scene& scene, const SceneLoadOptions& options) : scene_(scene), options_(options) {}

    // Steps go on after errors in earlier ones, so a single load reports as many problems as it
    // can find.
    SceneLoadResult run(std::string_view text, const std::string& fileName) {
        file_ = parseFile(text, fileName, FileKind::Scene, "", options_.maxObjects, errors_);
        addLayers(file_.layers);
        for (auto& t : file_.templates)
            addTemplate(std::move(t));
        // The scene's own templates are already in, so importing a name that is declared inline
        // loads nothing, and neither does a second import of a loaded name.
        for (const Named& import : file_.imports)
            if (!templates_.count(import.name)) loadTemplateFile(import.name, &import.where);
        // Runs by index because expanding a template can load others and append to templateOrder_.
        // That would invalidate iterators, while the index simply reaches the new entries too.
        for (std::size_t i = 0; i < templateOrder_.size(); ++i)
            prepareTemplate(templateOrder_[i], nullptr);
        expandUses(file_.objects, nullptr);
        planTree(file_.objects);
        // Planning can add templates as well, when a field refers to one by name, so size() is
        // asked anew on each turn. Template trees are planned in addition to their copies because
        // build creates them as objects of their own.
        for (std::size_t i = 0; i < templateOrder_.size(); ++i) {
            const TemplateEntry& entry = templates_.at(templateOrder_[i]);
            if (entry.state == TemplateEntry::State::Ready) planObject(*entry.tree);
        }
        SceneLoadResult result{file_.sceneName, uniqueErrors()};
        if (result.ok()) build(result.errors);
        return result;
    }

  private:
    void error(const Where& where, std::string message) {
        errors_.push_back(errorAt(where, std::move(message)));
    }

    // One mistake can be met many times: a template file that fails to parse is read again for
    // each use of it, and a bad field is planned in the template and in every copy. These repeats
    // have the same text, so only the first is kept, in the order found.
    SceneErrors uniqueErrors() const {
        SceneErrors out;
        std::set<std::string> seen;
        for (const SceneError& e : errors_)
            if (seen.insert(e.text()).second) out.push_back(e);
        return out;
    }

    // Layer names a file defines, checked against the engine's table and each other.
    void addLayers(const std::vector<LayerName>& names) {
        // Names are only collected here. With "8: Player" in the scene, a template file may repeat
        // "8: Player", but "8: Enemy" fails the second test and "9: Player" the third.
        for (const LayerName& l : names) {
            const std::string& existing = layers::name(l.index);
            auto pending = layerNames_.find(l.index);
            if (!existing.empty() && existing != l.name) {
                error(l.where,
                      "layer " + std::to_string(l.index) + " is already \"" + existing + "\"");
            } else if (pending != layerNames_.end() && pending->second != l.name) {
                error(l.where, "layer " + std::to_string(l.index) + " is named both \"" +
                                   pending->second + "\" and \"" + l.name + "\"");
            } else if (const auto other = layerIndex(l.name); other && *other != l.index) {
                error(l.where,
                      "the layer \"" + l.name + "\" is already layer " + std::to_string(*other));
            } else {
                layerNames_[l.index] = l.name;
            }
        }
    }

    // Looks through the collected names before the engine's table, which does not get them until
    // build.
    std::optional<int> layerIndex(const std::string& name) const {
        for (const auto& [index, n] : layerNames_)
            if (n == name) return index;
        return layers::index(name);
    }

    void addTemplate(std::unique_ptr<ObjectNode> tree) {
        const std::string name = tree->name;
        if (auto it = templates_.find(name); it != templates_.end()) {
            error(tree->where, "the template \"" + name + "\" is declared twice (also at " +
                                   it->second.tree->where.file + ":" +
                                   std::to_string(it->second.tree->where.line) + ")");
            return;
        }
        // Reached only for a new name: the first declaration of a template stays and later ones
        // are dropped with an error. The order kept here is also the build order.
        templateOrder_.push_back(name);
        templates_[name].tree = std::move(tree);
    }

    // Loads "<folder>/<name>.template"; `usedAt` is where it was asked for, to report a
    // missing file (references that name a template report that themselves).
    bool loadTemplateFile(const std::string& name, const Where* usedAt) {
        // A name such as "../Door" could lead to another folder, so it is treated as unknown
        // without the path being mentioned.
        const bool plainName =
            name.find_first_of("/\\") == std::string::npos && name != "." && name != "..";
        const std::filesystem::path path = options_.templateFolder / (name + ".template");
        if (options_.templateFolder.empty() || !plainName ||
            !std::filesystem::is_regular_file(path)) {
            if (usedAt)
                error(*usedAt, "unknown template \"" + name + "\"" +
                                   (options_.templateFolder.empty() || !plainName
                                        ? std::string()
                                        : " (there is no " + path.string() + ")"));
            return false;
        }
        std::string text;
        if (!readTextFile(path, text, errors_)) return false;
        FileNode file =
            parseFile(text, path.string(), FileKind::Template, name, options_.maxObjects, errors_);
        addLayers(file.layers);
        if (file.templates.empty()) return false;
        addTemplate(std::move(file.templates.front()));
        return true;
    }

    // The template's tree with every use inside it expanded, or nullptr.
    const ObjectNode* prepareTemplate(const std::string& name, const Where* usedAt) {
        auto it = templates_.find(name);
        if (it == templates_.end()) {
            if (!loadTemplateFile(name, usedAt)) return nullptr;
            // The lookup succeeds now, because parseFile accepts a template file only when its
            // object bears the requested name.
            it = templates_.find(name);
        }
        // Expanding may insert more templates, but std::map keeps references to its elements
        // valid, so `entry` can be used across the recursion.
        TemplateEntry& entry = it->second;
        // If A uses B and B uses A, preparing A marks it Expanding, prepares B, and arrives here
        // from the use inside B, where the error is placed.
        if (entry.state == TemplateEntry::State::Expanding) {
            if (usedAt) error(*usedAt, "the template \"" + name + "\" uses itself");
            return nullptr;
        }
        if (entry.state == TemplateEntry::State::Raw) {
            entry.state = TemplateEntry::State::Expanding;
            // A template counts once for itself and again for each copy: three plain objects used
            // twice make 3 + 3 + 3 = 9.
            countObjects(*entry.tree);
            // `name` may refer to an element of templateOrder_, which can reallocate during this
            // call, so it must not be read afterwards.
            expandUses(entry.tree->children, entry.tree.get());
            entry.state = TemplateEntry::State::Ready;
        }
        return entry.tree.get();
    }

    void countObjects(const ObjectNode& node) {
        ++objectCount_;
        for (const auto& c : node.children)
            countObjects(*c);
    }

    // Exactly maxObjects is still accepted. The flag limits the message to one, although each
    // pending expansion gets here.
    bool tooBig() {
        if (objectCount_ <= options_.maxObjects) return false;
        if (!reportedTooBig_)
            error({file_.file, 0}, "the scene expands to more than " +
                                       std::to_string(options_.maxObjects) + " objects");
        reportedTooBig_ = true;
        return true;
    }

    void expandUses(ObjectList& list, ObjectNode* parent) {
        for (auto& node : list) {
            // Stopping leaves some uses unexpanded. That does no harm to the scene, as tooBig has
            // recorded an error and build will not run.
            if (tooBig()) return;
            // The old node owns the settings instantiate reads and is destroyed only by the
            // assignment, after the copy is finished. The copy comes without a parent, so the next
            // line has to set it.
            if (node->use) node = instantiate(*node);
            node->parent = parent;
            expandUses(node->children, node.get());
        }
    }

    // Copies field by field, so a new member of ObjectNode must be added here or uses of a
    // template will lose it. `use` is left out because the source tree is already expanded.
    // `copies` records which new node stands for which old one.
    std::unique_ptr<ObjectNode> clone(const ObjectNode& src, ObjectNode* parent,
                                      std::map<const ObjectNode*, ObjectNode*>& copies) {
        ++objectCount_;
        auto out = std::make_unique<ObjectNode>();
        copies[&src] = out.get();
        out->name = src.name;
        out->where = src.where;
        out->tag = src.tag;
        out->layer = src.layer;
        out->layerWhere = src.layerWhere;
        out->active = src.active;
        out->position = src.position;
        out->rotation = src.rotation;
        out->scale = src.scale;
        out->components = src.components;
        out->parent = parent;
        out->templateRoot = src.templateRoot;
        for (const auto& child : src.children)
            out->children.push_back(clone(*child, out.get(), copies));
        return out;
    }

    // Makes "./" paths in a copy start at the copy instead of the template. Roots of templates
    // nested inside lie in the copied tree too and are remapped to their own copies; a root
    // outside `copies` stays as it is.
    static void remapTemplateRoots(ObjectNode& node,
                                   const std::map<const ObjectNode*, ObjectNode*>& copies) {
        if (auto it = copies.find(node.templateRoot); it != copies.end())
            node.templateRoot = it->second;
        for (auto& child : node.children)
            remapTemplateRoots(*child, copies);
    }

    // A use of a template: a copy of its tree with the use's settings over it. A use
    // that fails keeps its place as an empty object, so that paths through it still
    // report what is really wrong.
    std::unique_ptr<ObjectNode> instantiate(const ObjectNode& useNode) {
        const TemplateUse& use = *useNode.use;
        const ObjectNode* tree = prepareTemplate(use.templateName, &useNode.where);
        if (!tree) {
            auto placeholder = std::make_unique<ObjectNode>();
            placeholder->name = useNode.name;
            placeholder->where = useNode.where;
            return placeholder;
        }
        std::map<const ObjectNode*, ObjectNode*> copies;
        auto root = clone(*tree, nullptr, copies);
        remapTemplateRoots(*root, copies);
        const ObjectProps& p = use.props;
        root->name = useNode.name;
        root->where = useNode.where;
        if (p.tag) root->tag = *p.tag;
        // The position goes along with the name, so an unknown layer is reported at the use that
        // set it, not in the template.
        if (p.layer) root->layer = *p.layer, root->layerWhere = p.layerWhere;
        if (p.active) root->active = *p.active;
        if (p.position) root->position = *p.position;
        if (p.rotation) root->rotation = *p.rotation;
        if (p.scale) root->scale = *p.scale;
        for (const Override& o : use.overrides)
            applyOverride(*root, use.templateName, o);
        return root;
    }

    void applyOverride(ObjectNode& root, const std::string& templateName, const Override& o) {
        ObjectNode* target = &root;
        if (o.path != ".") {
            // The empty list takes the place of the scene's objects, leaving the copy's root as
            // the start of the path.
            const ObjectList none;
            target = resolvePath(none, &root, o.path, o.where, errors_);
            if (!target) return;
        }
        for (const ComponentNode& wanted : o.components) {
            // Takes the first component of the wanted type or of one derived from it; further
            // matches on the same object are left alone.
            auto it = std::find_if(
                target->components.begin(), target->components.end(),
                [&](const ComponentNode& c) { return isKindOf(*c.type, *wanted.type); });
            if (it == target->components.end()) {
                error(wanted.where, "\"" + o.path + "\" in the template \"" + templateName +
                                        "\" has no " + wanted.type->name + " to override");
                continue;
            }
            for (const FieldSetting& f : wanted.fields) {
                // Merges by field name: over "Door: {speed: 2, open: true}", an override of
                // "speed: 5" leaves speed 5 and open true. Only this copy's list changes.
                auto same =
                    std::find_if(it->fields.begin(), it->fields.end(), [&](const FieldSetting& s) {
                        return s.field->name == f.field->name;
                    });
                if (same != it->fields.end())
                    *same = f;
                else
                    it->fields.push_back(f);
            }
        }
    }

    void planTree(const ObjectList& list) {
        for (const auto& node : list)
            planObject(*node);
    }

    void planObject(const ObjectNode& node) {
        if (!node.layer.empty() && !layerIndex(node.layer))
            error(node.layerWhere, "unknown layer \"" + node.layer + "\"");
        // Loads a template on demand when a value names it. No position is passed, so a missing
        // file is not reported from here.
        const Targets targets{&file_.objects, [this](std::string_view name) {
                                  return prepareTemplate(std::string(name), nullptr);
                              }};
        for (std::size_t ci = 0; ci < node.components.size(); ++ci) {
            const ComponentNode& c = node.components[ci];
            for (const FieldSetting& f : c.fields) {
                auto value = readValue(f.field->type, *f.value, f.where, node, targets,
                                       c.type->name + "." + f.field->name, errors_);
                if (value) plans_.push_back({&node, ci, f.field, std::move(*value), f.where});
            }
        }
        planTree(node.children);
    }

    // Creates the object and its subtree with components still at their defaults. Fields wait,
    // because a reference may point to an object that is built later.
    Object& buildObject(const ObjectNode& node, Transform* parent, bool isTemplate) {
        Object& o = isTemplate ? scene_.createTemplate(node.name, parent)
                               : scene_.create(node.name, parent);
        built_[&node] = &o;
        o.setTag(node.tag);
        // layerIndex has a value here: planObject checked the layer of each node, and a failed
        // check keeps build from running.
        o.setLayer(node.layer.empty() ? layers::kDefault : *layerIndex(node.layer));
        o.transform().setLocalPosition(node.position);
        o.transform().setLocalEulerAngles(node.rotation);
        o.transform().setLocalScale(node.scale);
        o.setActive(node.active);
        for (const ComponentNode& c : node.components)
            o.add(*c.type);
        for (const auto& child : node.children)
            buildObject(*child, &o.transform(), isTemplate);
        return o;
    }

    // Turns a plan into a settable value, lists item by item. A reference without a target becomes
    // a null reference; any other needs its target in built_, so all trees must be built first.
    Value toValue(const PlannedValue& p) const {
        if (p.isList) {
            ValueList items;
            for (const PlannedValue& item : p.items)
                items.push_back(toValue(item));
            return Value(std::move(items));
        }
        if (!p.isReference) return p.plain;
        Object* target = p.target ? built_.at(p.target) : nullptr;
        if (!p.component) return Value(Ref<Object>(target));
        return Value(Ref<Component>(target ? target->get(*p.component) : nullptr));
    }

    void build(SceneErrors& problems) {
        // Done only now so that a file with errors leaves the engine's layer table unchanged.
        for (const auto& [index, name] : layerNames_)
            layers::define(index, name);
        // Must enclose both the creation and the field loop, since no component may wake before
        // its fields are set.
        Scene::Batch batch(scene_);
        for (const std::string& name : templateOrder_)
            buildObject(*templates_.at(name).tree, nullptr, true);
        for (const auto& root : file_.objects)
            buildObject(*root, nullptr, false);
        for (const FieldPlan& plan : plans_) {
            Component& c = *built_.at(plan.node)->components()[plan.component];
            if (!plan.field->set(c, toValue(plan.value)))
                problems.push_back(
                    errorAt(plan.where, "the value of " + plan.field->name + " could not be set"));
        }
    }

    Scene& scene_;
    // A reference is enough, because a Loader lives only within one loadSceneText call and the
    // caller's options outlast it.
    const SceneLoadOptions& options_;
    SceneErrors errors_;
    FileNode file_;
    std::map<int, std::string> layerNames_;
    std::map<std::string, TemplateEntry> templates_;
    std::vector<std::string> templateOrder_;
    std::vector<FieldPlan> plans_;
    std::map<const ObjectNode*, Object*> built_;
    std::size_t objectCount_ = 0;
    bool reportedTooBig_ = false;
};

} // namespace

bool readTextFile(const std::filesystem::path& file, std::string& text, SceneErrors& errors) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        errors.push_back({file.string(), 0, "the file cannot be read"});
        return false;
    }
    std::ostringstream s;
    // An empty file gives an empty text and counts as read; the parser then refuses it for not
    // being a mapping.
    s << in.rdbuf();
    text = s.str();
    return true;
}

std::optional<SceneHeader> readSceneHeader(const std::filesystem::path& file) {
    try {
        // Only the "scene" key is looked at, not the format version, so a file that loading
        // refuses can still give its name. A missing file also ends in the catch below, as
        // yaml-cpp throws for it.
        const YAML::Node root = YAML::LoadFile(file.string());
        const YAML::Node name = root.IsMap() ? root["scene"] : YAML::Node();
        if (name && name.IsScalar() && !name.Scalar().empty())
            return SceneHeader{name.Scalar(), lineOf(name, 0)};
    } catch (const YAML::Exception&) {
        // Not a scene file; the caller falls back on the file name.
    }
    return std::nullopt;
}

SceneLoadResult loadSceneText(Scene& scene, std::string_view text, const std::string& fileName,
                              const SceneLoadOptions& options) {
    return Loader(scene, options).run(text, fileName);
}

SceneLoadResult loadSceneFile(Scene& scene, const std::filesystem::path& file,
                              const SceneLoadOptions& options) {
    SceneLoadResult result;
    std::string text;
    if (!readTextFile(file, text, result.errors)) return result;
    return loadSceneText(scene, text, file.string(), options);
}

} // namespace creak
