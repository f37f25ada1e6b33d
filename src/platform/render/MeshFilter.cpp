#include "platform/render/MeshFilter.h"

#include "platform/reflect/Registry.h"

namespace creak {

static const auto reflectMeshFilter = Type<MeshFilter>("MeshFilter");

} // namespace creak
