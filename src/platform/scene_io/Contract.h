#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace creak {

class Scene;
struct TypeInfo;

// The names a component type looks up as text, declared next to its reflection block:
//
//   static const auto contractDoor = Contract<Door>()
//       .objects({"GameController"})
//       .tags({"door", "dooropen"})
//       .clips({"open", "close"});
//
// `objects`, `tags`, `layers`, `clips` and `templates` are names the scene must hold.
// `namesGiven` and `tagsGiven` are names the type gives objects itself while it runs
// ("GrillLockOpen", "Untagged"): while a component of the type is in the scene, other
// types may look them up without the scene holding them at the start.
struct ContractNames {
    std::vector<std::string> objects, tags, layers, clips, templates, namesGiven, tagsGiven;
};

namespace contract {
ContractNames& entry(std::type_index type);
const ContractNames* find(std::type_index type);
} // namespace contract

template <class T> class Contract {
  public:
    Contract() : names_(&contract::entry(typeid(T))) {}
    Contract& objects(std::initializer_list<std::string_view> n) { return add(names_->objects, n); }
    Contract& tags(std::initializer_list<std::string_view> n) { return add(names_->tags, n); }
    Contract& layers(std::initializer_list<std::string_view> n) { return add(names_->layers, n); }
    Contract& clips(std::initializer_list<std::string_view> n) { return add(names_->clips, n); }
    Contract& templates(std::initializer_list<std::string_view> n) {
        return add(names_->templates, n);
    }
    Contract& namesGiven(std::initializer_list<std::string_view> n) {
        return add(names_->namesGiven, n);
    }
    Contract& tagsGiven(std::initializer_list<std::string_view> n) {
        return add(names_->tagsGiven, n);
    }

  private:
    Contract& add(std::vector<std::string>& to, std::initializer_list<std::string_view> n) {
        for (std::string_view s : n)
            to.emplace_back(s);
        return *this;
    }
    ContractNames* names_;
};

// A declared name the scene lacks.
struct ContractGap {
    std::string component; // the type that declares the name
    std::string kind;      // "object", "tag", "layer", "clip" or "template"
    std::string name;
    // "Door looks up the tag \"dooropen\", which the scene \"Scene\" does not have"
    std::string text(const std::string& sceneName) const;
    bool operator==(const ContractGap&) const = default;
};

// The animation clip names a scene holds; the animation module provides it.
using ClipNames = std::function<std::vector<std::string>(const Scene&)>;

// The registered types of every component in the scene, its templates included.
std::vector<const TypeInfo*> componentTypesIn(const Scene& scene);

// Every name that `types` (and their registered bases) declare and the scene lacks.
// Objects count whether active or not; a template "X" provides "X(Clone)", and the
// names and tags inside templates count, as spawned copies carry them. A layer must be
// named in the layer table and carry an object of the scene or of its templates. Clips are looked
// for in `clips(scene)`.
std::vector<ContractGap> checkContract(const Scene& scene,
                                       const std::vector<const TypeInfo*>& types,
                                       const ClipNames& clips);

} // namespace creak
