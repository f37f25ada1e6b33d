#include "platform/render/MeshFilter.h"

#include "platform/core/Log.h"
#include "platform/reflect/Registry.h"
#include "platform/render/Primitives.h"

#include <map>

namespace creak {

namespace {
// One mesh per primitive, shared by every filter that names it, so that boxes of one
// material draw as one instanced call.
std::shared_ptr<Mesh> sharedPrimitive(const std::string& name) {
    static std::map<std::string, std::shared_ptr<Mesh>> made;
    if (auto it = made.find(name); it != made.end()) return it->second;
    std::shared_ptr<Mesh> m;
    if (name == "box")
        m = primitives::box();
    else if (name == "plane")
        m = primitives::plane();
    else if (name == "cylinder")
        m = primitives::cylinder();
    else if (name == "sphere")
        m = primitives::sphere();
    else if (name == "capsule")
        m = primitives::capsule();
    else if (name == "quad")
        m = primitives::quad();
    else
        log::warn("MeshFilter: there is no primitive mesh \"" + name + "\"");
    made[name] = m;
    return m;
}
} // namespace

void MeshFilter::setPrimitive(const std::string& name) {
    primitive_ = name;
    mesh = name.empty() ? nullptr : sharedPrimitive(name);
}

static const auto reflectMeshFilter =
    Type<MeshFilter>("MeshFilter")
        .property("primitive", &MeshFilter::primitive, &MeshFilter::setPrimitive);

} // namespace creak
