#pragma once

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

#include <filesystem>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

namespace creak {

class Object;
class Scene;

// What a glTF 2.0 file (.gltf with its buffers, or .glb) holds, turned into our
// frame: glTF's right-handed axes become ours by mirroring X, and each triangle's
// winding is reversed so that its front stays its front.
struct GltfModel {
    struct Node {
        std::string name;
        int mesh = -1;
        std::vector<int> children;
        glm::vec3 translation{0};
        glm::quat rotation{1, 0, 0, 0};
        glm::vec3 scale{1};
    };
    // One mesh per glTF mesh, its primitives as submeshes.
    std::vector<std::shared_ptr<Mesh>> meshes;
    // Per mesh, the material of each submesh.
    std::vector<std::vector<MaterialPtr>> meshMaterials;
    std::vector<Node> nodes;
    std::vector<int> roots; // the default scene's nodes
};

struct GltfResult {
    std::shared_ptr<GltfModel> model;
    std::string error; // "file:line: what" for bad JSON, "file: what" otherwise
};

GltfResult loadGltf(const std::filesystem::path& file);

// Builds the model's node tree under one new object named `name`, with a
// MeshFilter and MeshRenderer on every node that has a mesh.
Object& instantiateGltf(Scene& scene, const GltfModel& model, std::string name);

} // namespace creak
