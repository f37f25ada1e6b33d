#pragma once

#include "platform/core/ImageData.h"
#include "platform/render/Mesh.h"

#include <GLES3/gl3.h>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>
#include <map>
#include <memory>

namespace creak::gl {

// The interleaved vertex every mesh is uploaded as.
struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
    glm::vec2 uv2;
    glm::vec4 color;
};

void setVertexLayout();
// Points the bound vertex array's per-instance model matrix at `offset` bytes into
// `buffer`.
void pointInstances(GLuint buffer, std::size_t offset);
// One model matrix for every vertex of draws whose vertex array has no instances.
void constantModel(const glm::mat4& model);

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    std::uint32_t version = 0;
};

// GPU copies of meshes and images, uploaded on first use and again when their
// version changes, dropped once the source is gone.
class Resources {
  public:
    Resources();
    ~Resources();
    Resources(const Resources&) = delete;
    Resources& operator=(const Resources&) = delete;

    const GpuMesh& mesh(const std::shared_ptr<const Mesh>& mesh, int& uploads);
    // The fallback when `image` is empty: a white pixel, or for normal maps a flat one.
    GLuint texture(const std::shared_ptr<const ImageData>& image, bool mipmaps, int& uploads);
    GLuint white() const { return white_; }
    GLuint flatNormal() const { return flatNormal_; }
    void setTrilinear(bool on) { trilinear_ = on; }
    // Forgets copies whose source has been destroyed.
    void collect();

  private:
    struct MeshEntry {
        std::weak_ptr<const Mesh> source;
        GpuMesh gpu;
    };
    struct TextureEntry {
        std::weak_ptr<const ImageData> source;
        GLuint id = 0;
        std::uint32_t version = 0;
        bool mipmaps = false;
    };
    std::map<const Mesh*, MeshEntry> meshes_;
    std::map<const ImageData*, TextureEntry> textures_;
    GLuint white_ = 0, flatNormal_ = 0;
    bool trilinear_ = true;
};

} // namespace creak::gl
