#pragma once

#include "platform/core/Component.h"
#include "platform/render/Mesh.h"

#include <memory>

namespace creak {

// Holds the mesh that the object's MeshRenderer draws.
class MeshFilter : public Component {
  public:
    std::shared_ptr<Mesh> mesh;
};

} // namespace creak
