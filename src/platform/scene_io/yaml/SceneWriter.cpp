/*
 * Turns a live scene into YAML text and saves it to disk. Root names are counted first; then
 * layers, templates and objects are emitted in that order, each object with its components and
 * children nested in it. Values equal to their defaults are left out. References are written as
 * name paths, so a path that could match two siblings is a problem. Problems are gathered rather
 * than thrown, and a single one means that no text is handed back and no file is opened.
 */
#include "platform/scene_io/SceneWriter.h"

#include "platform/core/Component.h"
#include "platform/core/Layers.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Scene.h"
#include "platform/reflect/Registry.h"
#include "platform/scene_io/yaml/SceneParser.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <map>
#include <yaml-cpp/yaml.h>

namespace creak {

namespace {

// Gives the shortest decimal text that reads back as the same float, so 0.1f becomes "0.1" and not
// "0.100000001". to_chars ignores the locale, so the decimal mark stays a point.
std::string number(float f) {
    char buf[32];
    auto [end, err] = std::to_chars(buf, buf + sizeof buf, f + 0.0f); // no "-0"
    return err == std::errc() ? std::string(buf, end) : "0";
}

// The kind check comes first because it makes the later dereferences of b.as valid. References are
// equal when they point at the same thing, lists when their items match in order. Floats are
// compared exactly, so the smallest change counts.
bool sameValue(const Value& a, const Value& b) {
    if (a.kind() != b.kind()) return false;
    if (const auto* r = a.as<Ref<Object>>()) return r->get() == b.as<Ref<Object>>()->get();
    if (const auto* r = a.as<Ref<Component>>()) return r->get() == b.as<Ref<Component>>()->get();
    if (const auto* l = a.as<ValueList>()) {
        const ValueList& m = *b.as<ValueList>();
        if (l->size() != m.size()) return false;
        for (std::size_t i = 0; i < l->size(); ++i)
            if (!sameValue((*l)[i], m[i])) return false;
        return true;
    }
    return std::visit(
        [&](const auto& x) {
            using T = std::decay_t<decltype(x)>;
            // The visitor is compiled for every alternative, including these three, which have
            // already returned above; the branch keeps == from being needed for them.
            if constexpr (std::is_same_v<T, Ref<Object>> || std::is_same_v<T, Ref<Component>> ||
                          std::is_same_v<T, ValueList>)
                return false;
            else
                return x == *b.as<T>();
        },
        a.data);
}

const Object& rootOf(const Object& o) {
    const Transform* t = &o.transform();
    while (t->parent())
        t = t->parent();
    return t->object();
}

// Fields in the order a reader expects: the base type's, then the type's own.
std::vector<const FieldInfo*> fieldsBaseFirst(const TypeInfo& type) {
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* t = &type; t; t = reflect::baseOf(*t))
        chain.insert(chain.begin(), t);
    std::vector<const FieldInfo*> out;
    // A name already listed is skipped, so a field that a derived type repeats appears once,
    // through the base's entry.
    for (const TypeInfo* t : chain)
        for (const FieldInfo& f : t->fields)
            if (std::none_of(out.begin(), out.end(),
                             [&](const FieldInfo* o) { return o->name == f.name; }))
                out.push_back(&f);
    return out;
}

// State for one write. The name counts are taken from the hierarchy once and not refreshed, so the
// scene must stay unchanged while a Writer is in use.
class Writer {
  public:
    explicit Writer(const Scene& scene) : scene_(scene) {
        for (const Object* r : roots(scene.objects()))
            ++rootNames_[r->name()];
        for (const Object* r : roots(scene.templates()))
            ++templateRootNames_[r->name()];
    }

    // Goes on after a problem, so one call can report many. If there are any, `text` keeps its old
    // contents.
    SceneErrors write(std::string& text) {
        YAML::Emitter e;
        e << YAML::BeginMap;
        e << YAML::Key << "format" << YAML::Value << sceneio::kFormatVersion;
        e << YAML::Key << "scene" << YAML::Value << scene_.name();
        writeLayers(e);
        writeList(e, "templates", roots(scene_.templates()));
        writeList(e, "objects", roots(scene_.objects()));
        e << YAML::EndMap;
        if (errors_.empty()) text = std::string(e.c_str()) + "\n";
        return errors_;
    }

  private:
    void problem(std::string message) { errors_.push_back({scene_.name(), 0, std::move(message)}); }

    // The input holds children too; they are dropped here and written by writeObject under their
    // parents. Roots waiting to be destroyed are missing from both the text and the name counts.
    static std::vector<const Object*> roots(const std::vector<std::unique_ptr<Object>>& all) {
        std::vector<const Object*> out;
        for (const auto& o : all)
            if (!o->transform().parent() && !o->isDestroyPending()) out.push_back(o.get());
        return out;
    }

    void writeLayers(YAML::Emitter& e) {
        std::map<int, std::string> used;
        auto collect = [&](const std::vector<std::unique_ptr<Object>>& all) {
            for (const auto& o : all)
                if (o->layer() != layers::kDefault) used[o->layer()] = layers::name(o->layer());
        };
        collect(scene_.objects());
        collect(scene_.templates());
        for (const auto& [index, name] : used)
            if (name.empty())
                problem("layer " + std::to_string(index) + " is used but has no name");
        if (used.empty()) return;
        e << YAML::Key << "layers" << YAML::Value << YAML::BeginMap;
        for (const auto& [index, name] : used)
            e << YAML::Key << index << YAML::Value << name;
        e << YAML::EndMap;
    }

    void writeList(YAML::Emitter& e, const char* key, const std::vector<const Object*>& objects) {
        if (objects.empty()) return;
        e << YAML::Key << key << YAML::Value << YAML::BeginSeq;
        for (const Object* o : objects)
            writeObject(e, *o);
        e << YAML::EndSeq;
    }

    void vec3(YAML::Emitter& e, const char* key, const glm::vec3& v) {
        e << YAML::Key << key << YAML::Value << YAML::Flow << YAML::BeginSeq << number(v.x)
          << number(v.y) << number(v.z) << YAML::EndSeq;
    }

    void writeObject(YAML::Emitter& e, const Object& o) {
        // Paths are split at "/", so a reference could not reach an object with such a name.
        if (o.name().empty() || o.name().find('/') != std::string::npos)
            problem("the object name \"" + o.name() +
                    "\" cannot be written (empty or containing \"/\")");
        e << YAML::BeginMap << YAML::Key << "name" << YAML::Value << o.name();
        if (o.tag() != "Untagged") e << YAML::Key << "tag" << YAML::Value << o.tag();
        if (o.layer() != layers::kDefault)
            e << YAML::Key << "layer" << YAML::Value << layers::name(o.layer());
        if (!o.activeSelf()) e << YAML::Key << "active" << YAML::Value << false;
        const Transform& t = o.transform();
        if (t.localPosition() != glm::vec3(0)) vec3(e, "position", t.localPosition());
        if (t.localRotation() != glm::quat(1, 0, 0, 0)) {
            // Angles past 180 read better as small negative ones.
            glm::vec3 euler = quatToEuler(t.localRotation());
            // 350 becomes -10, while exactly 180 stays.
            for (int i = 0; i < 3; ++i)
                if (euler[i] > 180) euler[i] -= 360;
            vec3(e, "rotation", euler);
        }
        if (t.localScale() != glm::vec3(1)) vec3(e, "scale", t.localScale());
        if (!o.components().empty()) {
            e << YAML::Key << "components" << YAML::Value << YAML::BeginSeq;
            for (const auto& c : o.components())
                writeComponent(e, *c);
            e << YAML::EndSeq;
        }
        if (t.childCount() > 0) {
            e << YAML::Key << "children" << YAML::Value << YAML::BeginSeq;
            for (const Transform* child : t.children())
                writeObject(e, child->object());
            e << YAML::EndSeq;
        }
        e << YAML::EndMap;
    }

    void writeComponent(YAML::Emitter& e, const Component& c) {
        // A type without `create` is refused as well, since the defaults to compare with come from
        // a new instance.
        const TypeInfo* type = reflect::find(std::type_index(typeid(c)));
        if (!type || !type->create) {
            problem("a component of \"" + c.object().name() + "\" has no registered type");
            return;
        }
        // If a new instance has 5 in a field and this one has 5 too, the field is left out and the
        // text does not record the 5.
        const auto fresh = type->create();
        std::vector<std::pair<const FieldInfo*, Value>> changed;
        for (const FieldInfo* f : fieldsBaseFirst(*type)) {
            Value v = f->get(c);
            if (!sameValue(v, f->get(*fresh))) changed.emplace_back(f, std::move(v));
        }
        if (changed.empty()) {
            e << type->name;
            return;
        }
        e << YAML::BeginMap << YAML::Key << type->name << YAML::Value << YAML::BeginMap;
        for (const auto& [f, v] : changed) {
            e << YAML::Key << f->name << YAML::Value;
            writeValue(e, v, c, type->name + "." + f->name);
        }
        e << YAML::EndMap << YAML::EndMap;
    }

    // List items recurse with the same label, so a problem in one is reported under the field's
    // name without an index.
    void writeValue(YAML::Emitter& e, const Value& v, const Component& owner,
                    const std::string& label) {
        auto flow = [&](std::initializer_list<float> xs) {
            e << YAML::Flow << YAML::BeginSeq;
            for (float x : xs)
                e << number(x);
            e << YAML::EndSeq;
        };
        if (const auto* b = v.as<bool>()) {
            e << *b;
        } else if (const auto* i = v.as<int>()) {
            e << *i;
        } else if (const auto* f = v.as<float>()) {
            e << number(*f);
        } else if (const auto* s = v.as<std::string>()) {
            e << *s;
        } else if (const auto* v2 = v.as<glm::vec2>()) {
            flow({v2->x, v2->y});
        } else if (const auto* v3 = v.as<glm::vec3>()) {
            flow({v3->x, v3->y, v3->z});
        } else if (const auto* v4 = v.as<glm::vec4>()) {
            flow({v4->x, v4->y, v4->z, v4->w});
        } else if (const auto* col = v.as<Color>()) {
            flow({col->r, col->g, col->b, col->a});
        } else if (const auto* o = v.as<Ref<Object>>()) {
            writeReference(e, o->get(), nullptr, owner, label);
        } else if (const auto* c = v.as<Ref<Component>>()) {
            writeReference(e, c->get() ? &c->get()->object() : nullptr, c->get(), owner, label);
        } else if (const auto* l = v.as<ValueList>()) {
            e << YAML::BeginSeq;
            for (const Value& item : *l)
                writeValue(e, item, owner, label);
            e << YAML::EndSeq;
        } else {
            e << YAML::Null;
        }
    }

    // How many of an object's siblings (itself included) carry each name.
    std::map<std::string, int>& namesBeside(const Object& o) {
        // Roots have no parent to key on and use the counts from the constructor. Other siblings
        // are counted when first asked about; `added` is false on later calls, which reuse the
        // entry.
        const Transform* parent = o.transform().parent();
        if (!parent) return o.isTemplate() ? templateRootNames_ : rootNames_;
        auto [it, added] = childNames_.try_emplace(parent);
        if (added)
            for (const Transform* child : parent->children())
                ++it->second[child->object().name()];
        return it->second;
    }

    // The path of `o` from `from` (exclusive) down, or empty when a step is ambiguous.
    std::string pathBelow(const Object& o, const Object* from, const std::string& label) {
        // With `from` null the chain starts at the root. For Bulb under Lamp under Room that gives
        // "Room/Lamp/Bulb", and with Room as `from` it gives "Lamp/Bulb".
        std::vector<const Object*> chain;
        for (const Transform* t = &o.transform(); t && &t->object() != from; t = t->parent())
            chain.insert(chain.begin(), &t->object());
        std::string path;
        for (const Object* step : chain) {
            // Each step has to be unique, not just the last, because resolvePath looks names up
            // level by level and refuses a level with two matches.
            const int same = namesBeside(*step)[step->name()];
            if (same > 1) {
                problem(label + " points at \"" + o.name() + "\", whose path is ambiguous: " +
                        std::to_string(same) + " siblings are named \"" + step->name() + "\"");
                return {};
            }
            path += (path.empty() ? "" : "/") + step->name();
        }
        return path;
    }

    // The form depends on where the target lives. If template Lamp has a child Bulb, an owner
    // inside Lamp writes "./Bulb" and an owner elsewhere writes {template: Lamp, path: Bulb}; a
    // target in the scene gets its full path from a root. After a problem, the null only gives the
    // pending key a value, as write drops the text anyway.
    void writeReference(YAML::Emitter& e, const Object* target, const Component* component,
                        const Component& owner, const std::string& label) {
        if (!target) {
            e << YAML::Null;
            return;
        }
        if (&target->scene() != &scene_) {
            problem(label + " points at \"" + target->name() + "\" in another scene");
            e << YAML::Null;
            return;
        }
        const TypeInfo* type =
            component ? reflect::find(std::type_index(typeid(*component))) : nullptr;
        // The text names a component by type and not by position, so it must be the one that a
        // lookup of its type on the target returns. Of two components with the same type, at most
        // one passes.
        if (component && (!type || target->get(*type) != component)) {
            problem(label + " points at a component that its type does not single out on \"" +
                    target->name() + "\"");
            e << YAML::Null;
            return;
        }
        const Object& root = rootOf(*target);
        std::string path, templateName;
        // Owner and target share a root, so the path is relative and does not mention the
        // template's name. The root itself is ".", since its path below itself would be empty.
        if (target->isTemplate() && &rootOf(owner.object()) == &root) {
            path = target == &root ? "." : "./" + pathBelow(*target, &root, label);
        } else if (target->isTemplate()) {
            templateName = pathBelow(root, nullptr, label);
            if (target != &root) path = pathBelow(*target, &root, label);
        } else {
            path = pathBelow(*target, nullptr, label);
        }
        // A bare path is enough for an object in the scene or in the owner's own template; the
        // other cases need the mapping.
        if (!component && templateName.empty()) {
            e << path;
            return;
        }
        e << YAML::Flow << YAML::BeginMap;
        if (templateName.empty()) {
            e << YAML::Key << "object" << YAML::Value << path;
        } else {
            e << YAML::Key << "template" << YAML::Value << templateName;
            if (!path.empty()) e << YAML::Key << "path" << YAML::Value << path;
        }
        if (component) e << YAML::Key << "component" << YAML::Value << type->name;
        e << YAML::EndMap;
    }

    const Scene& scene_;
    SceneErrors errors_;
    // How many roots (and children of each parent) carry each name, to tell whether a
    // path through them is ambiguous.
    std::map<std::string, int> rootNames_, templateRootNames_;
    std::map<const Transform*, std::map<std::string, int>> childNames_;
};

} // namespace

SceneErrors writeScene(const Scene& scene, std::string& text) {
    return Writer(scene).write(text);
}

// The text is complete before the file is opened, so a scene with problems leaves an existing file
// untouched.
SceneErrors saveSceneFile(const Scene& scene, const std::filesystem::path& file) {
    std::string text;
    SceneErrors errors = writeScene(scene, text);
    if (!errors.empty()) return errors;
    // Binary mode keeps line ends as "\n" on every platform. A failed open puts the stream in a
    // failed state, which the check after the write reports.
    std::ofstream out(file, std::ios::binary);
    out << text;
    if (!out) errors.push_back({file.string(), 0, "the file cannot be written"});
    return errors;
}

} // namespace creak
