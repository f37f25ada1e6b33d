/*
 * Compares the names that component types declare with the names a scene can supply, and lists
 * what is missing. Declarations sit in one table keyed by type, filled through entry() and read
 * through find(). checkContract first has namesOf gather the scene's names into sets, then walks
 * each type and its registered bases, testing every declared name against the matching set.
 */
#include "platform/scene_io/Contract.h"

#include "platform/core/Component.h"
#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/reflect/Registry.h"

#include <algorithm>
#include <map>
#include <set>

namespace creak {

namespace contract {

namespace {
std::map<std::type_index, ContractNames>& table() {
    // A local static is built on first use, so Contract objects that are themselves statics in
    // other source files can fill the table whatever order they are initialised in.
    static std::map<std::type_index, ContractNames> t;
    return t;
}
} // namespace

// Creates an empty record on first request. References into a std::map survive later insertions,
// which matters because Contract keeps a pointer to the record.
ContractNames& entry(std::type_index type) {
    return table()[type];
}

// Adds nothing to the table; null means the type declared no contract.
const ContractNames* find(std::type_index type) {
    auto it = table().find(type);
    return it == table().end() ? nullptr : &it->second;
}

} // namespace contract

std::string ContractGap::text(const std::string& sceneName) const {
    return component + " looks up the " + kind + " \"" + name + "\", which the scene \"" +
           sceneName + "\" does not have";
}

std::vector<const TypeInfo*> componentTypesIn(const Scene& scene) {
    std::vector<const TypeInfo*> out;
    auto collect = [&](const std::vector<std::unique_ptr<Object>>& objects) {
        for (const auto& o : objects)
            for (const auto& c : o->components()) {
                // typeid on the dereferenced component looks up its own type. Types without a
                // registration are skipped, and each type is listed once, in the order first met.
                const TypeInfo* t = reflect::find(std::type_index(typeid(*c)));
                if (t && std::find(out.begin(), out.end(), t) == out.end()) out.push_back(t);
            }
    };
    collect(scene.objects());
    collect(scene.templates());
    return out;
}

namespace {

// What the scene holds, as the names components look up.
struct SceneNames {
    std::set<std::string> objects, tags, templates, clips;
    std::set<int> layers;
};

SceneNames namesOf(const Scene& scene, const std::vector<const TypeInfo*>& types,
                   const ClipNames& clips) {
    SceneNames n;
    for (const auto& o : scene.objects()) {
        n.objects.insert(o->name());
        n.tags.insert(o->tag());
        n.layers.insert(o->layer());
    }
    for (const auto& t : scene.templates()) {
        // A root template "Crate" supplies the template "Crate" and the object "Crate(Clone)", but
        // not an object "Crate". Its child "Lid" keeps its name in a copy, so it counts as the
        // object "Lid".
        if (!t->transform().parent()) {
            n.templates.insert(t->name());
            n.objects.insert(t->name() + "(Clone)");
        } else {
            n.objects.insert(t->name());
        }
        n.tags.insert(t->tag());
        n.layers.insert(t->layer());
    }
    // Names given at run time come only from the types passed in and their bases, so they count
    // for lookups by any of those types.
    for (const TypeInfo* type : types)
        for (const TypeInfo* t = type; t; t = reflect::baseOf(*t))
            if (const ContractNames* c = contract::find(t->type)) {
                n.objects.insert(c->namesGiven.begin(), c->namesGiven.end());
                n.tags.insert(c->tagsGiven.begin(), c->tagsGiven.end());
            }
    // An empty function is allowed, but then every declared clip is reported as missing.
    if (clips)
        for (std::string& clip : clips(scene))
            n.clips.insert(std::move(clip));
    return n;
}

} // namespace

std::vector<ContractGap> checkContract(const Scene& scene,
                                       const std::vector<const TypeInfo*>& types,
                                       const ClipNames& clips) {
    const SceneNames have = namesOf(scene, types, clips);
    std::vector<ContractGap> gaps;
    auto check = [&](const std::string& component, const char* kind,
                     const std::vector<std::string>& wanted, auto&& present) {
        for (const std::string& name : wanted) {
            ContractGap gap{component, kind, name};
            // Two types sharing a base both reach the base's names. The gap carries the declaring
            // type's name, so both produce an equal gap and it is kept once.
            if (!present(name) && std::find(gaps.begin(), gaps.end(), gap) == gaps.end())
                gaps.push_back(gap);
        }
    };
    auto in = [](const std::set<std::string>& set) {
        // The returned lambda refers to the set, so the set must outlive it; `have` lasts for the
        // whole function.
        return [&set](const std::string& s) { return set.count(s) > 0; };
    };
    for (const TypeInfo* type : types)
        for (const TypeInfo* t = type; t; t = reflect::baseOf(*t)) {
            const ContractNames* c = contract::find(t->type);
            if (!c) continue;
            check(t->name, "object", c->objects, in(have.objects));
            check(t->name, "tag", c->tags, in(have.tags));
            // Objects store layer numbers while contracts use names, so the name is translated
            // first. One missing from the layer table is a gap even before the objects are
            // considered.
            check(t->name, "layer", c->layers, [&](const std::string& s) {
                const auto index = layers::index(s);
                return index && have.layers.count(*index) > 0;
            });
            check(t->name, "clip", c->clips, in(have.clips));
            check(t->name, "template", c->templates, in(have.templates));
        }
    return gaps;
}

} // namespace creak
