#pragma once

#include "platform/core/Component.h"
#include "platform/render/Mesh.h"

#include <memory>
#include <string>

namespace creak {

// Holds the mesh that the object's MeshRenderer draws.
class MeshFilter : public Component {
  public:
    std::shared_ptr<Mesh> mesh;

    // Scene files name a shared procedural mesh: "box", "plane", "cylinder", "sphere",
    // "capsule" or "quad" (see Primitives.h); another name warns once and clears the mesh.
    const std::string& primitive() const { return primitive_; }
    void setPrimitive(const std::string& name);

  private:
    std::string primitive_;
};

} // namespace creak
