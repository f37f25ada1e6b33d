/*
 * Keeps GPU copies of meshes and images in maps keyed by the source's address, each beside a weak
 * pointer and the version last uploaded. A lookup compares those with the caller's object, uploads
 * when they differ, counts the upload and returns the stored GL names, which stay usable until
 * collect() or the destructor deletes them. Uploading changes GL bindings and leaves them changed:
 * a mesh upload leaves its vertex array bound, a texture upload its texture on the active unit.
 * All of it needs the GL context current.
 */
#include "platform/render/gl/GlResources.h"

#include "platform/render/gl/GlPrograms.h"

#include <cstddef>
#include <vector>

namespace creak::gl {

namespace {

// The filters must be set because GL's default minifying filter reads mipmaps, and a texture with
// only level 0 would then be incomplete.
GLuint onePixel(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    GLuint id = 0;
    const std::uint8_t px[4] = {r, g, b, 255};
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return id;
}

// Interleaves the mesh's separate arrays, with positions setting the vertex count. A shorter or
// empty array is filled in per vertex: normal up, uv zero, colour white.
void uploadMesh(const Mesh& m, GpuMesh& g) {
    std::vector<Vertex> v(m.positions.size());
    for (std::size_t i = 0; i < v.size(); ++i) {
        v[i].position = m.positions[i];
        v[i].normal = i < m.normals.size() ? m.normals[i] : glm::vec3(0, 1, 0);
        v[i].uv = i < m.uv.size() ? m.uv[i] : glm::vec2(0);
        // Without a second set the first is reused, so this must follow the uv line.
        v[i].uv2 = i < m.uv2.size() ? m.uv2[i] : v[i].uv;
        v[i].color = i < m.colors.size() ? m.colors[i].vec() : glm::vec4(1);
    }
    // The names are made once, so a later upload refills the same buffers.
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
    }
    // The vertex array must be bound first, since it records the index buffer binding below.
    // setVertexLayout() in turn ties the attributes to whichever array buffer is bound when it
    // runs.
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(Vertex)), v.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(m.indices.size() * sizeof(std::uint32_t)),
                 m.indices.data(), GL_STATIC_DRAW);
    setVertexLayout();
    g.version = m.version;
}

} // namespace

// Needs the target vertex array and its vertex buffer bound beforehand.
void setVertexLayout() {
    const auto attr = [](GLuint loc, GLint n, std::size_t offset) {
        glEnableVertexAttribArray(loc);
        glVertexAttribPointer(loc, n, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(offset));
    };
    attr(kAttrPos, 3, offsetof(Vertex, position));
    attr(kAttrNormal, 3, offsetof(Vertex, normal));
    attr(kAttrUv, 2, offsetof(Vertex, uv));
    attr(kAttrUv2, 2, offsetof(Vertex, uv2));
    attr(kAttrColor, 4, offsetof(Vertex, color));
}

void pointInstances(GLuint buffer, std::size_t offset) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    // A mat4 attribute takes four locations, one per column. With 64-byte matrices, column 2 of
    // the first instance starts at offset + 32, and divisor 1 moves on one matrix per instance.
    for (GLuint c = 0; c < 4; ++c) {
        glEnableVertexAttribArray(kAttrModel + c);
        glVertexAttribPointer(kAttrModel + c, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                              reinterpret_cast<const void*>(offset + c * sizeof(glm::vec4)));
        glVertexAttribDivisor(kAttrModel + c, 1);
    }
}

// Sets the current attribute values, which GL uses only where the attribute's array is disabled.
// They belong to the context, not to a vertex array, so they last until set again.
void constantModel(const glm::mat4& model) {
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttrib4fv(kAttrModel + c, &model[int(c)][0]);
}

// Read the usual way as c * 2 - 1, (128, 128, 255) is about (0, 0, 1), a normal straight out of
// the surface.
Resources::Resources() : white_(onePixel(255, 255, 255)), flatNormal_(onePixel(128, 128, 255)) {}

Resources::~Resources() {
    for (auto& [k, e] : meshes_) {
        glDeleteVertexArrays(1, &e.gpu.vao);
        glDeleteBuffers(1, &e.gpu.vbo);
        glDeleteBuffers(1, &e.gpu.ibo);
    }
    for (auto& [k, e] : textures_)
        glDeleteTextures(1, &e.id);
    glDeleteTextures(1, &white_);
    glDeleteTextures(1, &flatNormal_);
}

// `m` must not be null. The reference is to a map entry, so it holds until collect() drops that
// entry.
const GpuMesh& Resources::mesh(const std::shared_ptr<const Mesh>& m, int& uploads) {
    MeshEntry& e = meshes_[m.get()];
    // A new mesh can be allocated at a dead one's address and find its entry; the weak pointer
    // tells them apart even when the versions match.
    if (e.source.lock() != m || !e.gpu.vao || e.gpu.version != m->version) {
        e.source = m;
        uploadMesh(*m, e.gpu);
        ++uploads;
    }
    return e.gpu;
}

GLuint Resources::texture(const std::shared_ptr<const ImageData>& image, bool mipmaps,
                          int& uploads) {
    // A pixel array too short for its size counts as empty, as GL would read past its end: 4 by 4
    // needs 64 bytes. Widening before multiplying keeps large sizes from overflowing int.
    if (!image || image->width <= 0 || image->height <= 0 ||
        image->pixels.size() < std::size_t(image->width) * std::size_t(image->height) * 4)
        return white_;
    TextureEntry& e = textures_[image.get()];
    // The mipmap choice belongs to the entry, so asking for one image both ways in turn uploads it
    // each time. The trilinear setting is not compared and takes effect at a texture's next
    // upload.
    if (e.source.lock() != image || !e.id || e.version != image->version || e.mipmaps != mipmaps) {
        if (!e.id) glGenTextures(1, &e.id);
        e.source = image;
        e.version = image->version;
        e.mipmaps = mipmaps;
        glBindTexture(GL_TEXTURE_2D, e.id);
        // Rows go up top first, so t = 0 is the picture's top row, as UVs expect.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->width, image->height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, image->pixels.data());
        if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                        !mipmaps
                            ? GL_LINEAR
                            : (trilinear_ ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST));
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        const GLint wrap = mipmaps ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        ++uploads;
    }
    return e.id;
}

// An entry goes once no shared pointer to its source remains. erase() returns the next iterator,
// so the loops step forward only when they keep an entry.
void Resources::collect() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.source.expired()) {
            glDeleteVertexArrays(1, &it->second.gpu.vao);
            glDeleteBuffers(1, &it->second.gpu.vbo);
            glDeleteBuffers(1, &it->second.gpu.ibo);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.source.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace creak::gl
