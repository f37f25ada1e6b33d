/*
 * Draws a scene with OpenGL ES. render resets the state records, works out light values once, then
 * runs the cameras in order; for each one drawCamera clears depth, paints the sky, uploads the
 * model matrices of the draw list and walks it in runs of like items. The overlay batches and the
 * optional debug text go on top. The helpers remember program, material, blend mode, textures and
 * lights and skip calls that would change nothing, so state changed around them must be put back
 * or recorded. A program has to be bound before its uniforms are set.
 */
#include "platform/render/gl/GlRenderer.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/DebugText.h"
#include "platform/render/FramePlan.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Projector.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/Screen.h"
#include "platform/render/gl/GlPrograms.h"
#include "platform/render/gl/GlResources.h"

#include <cmath>
#include <cstdio>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>
#include <set>

namespace creak {

namespace {

using gl::U;

enum class Blend { Opaque, Alpha, DepthOnly };

// Uniform values of one light, computed once a frame.
struct LightUniforms {
    glm::vec4 pos, dir, color;
};

LightUniforms lightUniforms(const Light& l) {
    const float type = l.type == LightType::Directional ? 0.0f
                       : l.type == LightType::Point     ? 1.0f
                                                        : 2.0f;
    const glm::vec3 c = glm::vec3(l.color.r, l.color.g, l.color.b) * l.intensity;
    // A 60 degree spot stores cos(30 degrees) = 0.866 in dir.w. The range is kept at 0.001 or more
    // because the shader divides by it.
    return {glm::vec4(l.transform().position(), type),
            glm::vec4(l.transform().forward(), std::cos(glm::radians(l.spotAngle * 0.5f))),
            glm::vec4(c, std::max(l.range, 1e-3f))};
}

class GlRenderer : public Renderer {
  public:
    GlRenderer() {
        glGenVertexArrays(1, &streamVao_);
        glGenBuffers(1, &streamVbo_);
        glGenBuffers(1, &instanceVbo_);
        glBindVertexArray(streamVao_);
        glBindBuffer(GL_ARRAY_BUFFER, streamVbo_);
        gl::setVertexLayout();
    }
    ~GlRenderer() override {
        glDeleteVertexArrays(1, &streamVao_);
        glDeleteBuffers(1, &streamVbo_);
        glDeleteBuffers(1, &instanceVbo_);
    }

    void render(Scene& scene, glm::ivec2 size, const Screen& screen) override;
    bool readPixels(ImageData& out) override;

  private:
    void beginFrame(glm::ivec2 size);
    void drawCamera(const RenderWorld& world, const RenderSettings& settings, const Camera& camera,
                    const Screen& screen);
    void drawSky(const RenderSettings& settings, const View& view);
    // Draws `count` like items from the instance matrices at `first` on.
    void drawItems(const DrawItem& item, std::size_t first, std::size_t count, const View& view,
                   const RenderSettings& settings, const Screen& screen);
    void drawLine(const DrawItem& item, const View& view, const RenderSettings& settings,
                  const Screen& screen);
    void drawUi(const std::vector<UiBatch>& batches);
    void useProgram(const gl::Program& p);
    void setBlend(Blend b);
    void bindTexture(GLint unit, GLuint id);
    void setFrameUniforms(const gl::Program& p, const View& view, const RenderSettings& settings);
    void setLights(const gl::Program& p, const DrawItem& item);
    void setMaterial(const gl::Program& p, const Material* m, const Screen& screen);
    void streamDraw(const std::vector<gl::Vertex>& vertices);
    // Logs each kind of GL error once.
    void reportErrors();

    gl::Programs programs_;
    gl::Resources resources_;
    GLuint streamVao_ = 0, streamVbo_ = 0, instanceVbo_ = 0;
    glm::ivec2 size_{0};
    bool hasFrame_ = false;
    // State as last set, to skip what would not change.
    const gl::Program* program_ = nullptr;
    const Material* material_ = nullptr;
    bool materialSet_ = false; // material_ (which may be null: plain) is in the uniforms
    Blend blend_ = Blend::Opaque;
    GLuint vao_ = 0;
    GLuint bound_[5] = {};
    // Cleared and refilled at the start of each frame, so pointers of lights gone since then are
    // not looked up.
    std::map<const Light*, LightUniforms> lightValues_;
    // What a program's uniforms hold for the current camera, kept per program because GL keeps
    // uniform values per program.
    struct ProgramCache {
        bool frameSet = false;
        std::array<const Light*, kMaxLightsPerObject> lights{};
        // -1 matches no item, so the first setLights uploads even a count of 0.
        int lightCount = -1;
    };
    std::map<GLuint, ProgramCache> programCache_;
    std::set<GLenum> reportedErrors_;
};

void GlRenderer::useProgram(const gl::Program& p) {
    if (program_ == &p) return;
    glUseProgram(p.id);
    program_ = &p;
    // The new program's uniforms may hold another material or none, so setMaterial has to send its
    // values again.
    materialSet_ = false;
    ++stats_.programChanges;
}

void GlRenderer::setBlend(Blend b) {
    if (blend_ == b) return;
    blend_ = b;
    if (b == Blend::Alpha) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
    // Transparent things leave the depth buffer alone, so those drawn later are not cut off by
    // them. The mask also governs glClear, which is why it must be back on before depth is
    // cleared.
    glDepthMask(b == Blend::Alpha ? GL_FALSE : GL_TRUE);
    const GLboolean colour = b == Blend::DepthOnly ? GL_FALSE : GL_TRUE;
    glColorMask(colour, colour, colour, colour);
}

void GlRenderer::bindTexture(GLint unit, GLuint id) {
    if (bound_[unit] == id) return;
    bound_[unit] = id;
    glActiveTexture(GLenum(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, id);
}

void GlRenderer::beginFrame(glm::ivec2 size) {
    stats_ = {};
    size_ = size;
    // Whatever ran between frames may have changed GL state, so the records start empty and the
    // textures are unbound to match them.
    program_ = nullptr;
    materialSet_ = false;
    vao_ = 0;
    std::fill(std::begin(bound_), std::end(bound_), 0u);
    for (GLint u = 0; u < 5; ++u) {
        glActiveTexture(GLenum(GL_TEXTURE0 + u));
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    lightValues_.clear();
    programCache_.clear();
    blend_ = Blend::Alpha; // forces the first setBlend to apply
    setBlend(Blend::Opaque);
    glViewport(0, 0, size.x, size.y);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
}

void GlRenderer::render(Scene& scene, glm::ivec2 size, const Screen& screen) {
    beginFrame(size);
    resources_.setTrilinear(screen.qualityLevel() >= 1);
    resources_.collect();
    const RenderSettings& settings = scene.service<RenderSettings>();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (const RenderWorld* world = scene.findService<RenderWorld>()) {
        // Done before the cameras because setLights looks the values up by pointer.
        for (const Light* l : world->lights.items)
            lightValues_[l] = lightUniforms(*l);
        for (const Camera* camera : camerasInOrder(*world))
            drawCamera(*world, settings, *camera, screen);
    }
    if (const UiOverlay* ui = scene.findService<UiOverlay>()) drawUi(ui->batches);
    if (debugOverlay) {
        char text[160];
        // The counters are read before the overlay draws itself, so the text leaves out its own
        // draw although stats() counts it.
        std::snprintf(text, sizeof text, "FRAME %.1f MS\nDRAWS %d\nTRIS %d\nPROGRAMS %d",
                      double(lastFrameSeconds) * 1000.0, stats_.drawCalls, stats_.triangles,
                      stats_.programChanges);
        const float scale = 3;
        UiBatch batch;
        // At height 720 this gives y = 720 - 12 - 15 = 693. The dark backing then runs from 693 -
        // 63 - 6 = 624 up to 693 + 15 + 6 = 714, where 63 makes room for three more lines below
        // the first.
        const glm::vec2 origin(12, float(size.y) - 12 - 5 * scale);
        appendRect(batch, origin - glm::vec2(6, 3 * 7 * scale + 6),
                   origin + glm::vec2(debugTextWidth(text, scale) + 6, 5 * scale + 6),
                   Color(0, 0, 0, 0.6f));
        appendDebugText(batch, text, origin, scale, Color(1, 1, 0.3f, 1));
        drawUi({batch});
    }
    glBindVertexArray(0);
    hasFrame_ = true;
    reportErrors();
}

void GlRenderer::reportErrors() {
    // glGetError hands back one pending error at a time, so it is called until none is left.
    for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError())
        if (reportedErrors_.insert(e).second) {
            char text[64];
            std::snprintf(text, sizeof text, "OpenGL error 0x%04x while drawing", unsigned(e));
            log::error(text);
        }
}

void GlRenderer::drawCamera(const RenderWorld& world, const RenderSettings& settings,
                            const Camera& camera, const Screen& screen) {
    const View view = makeView(camera);
    programCache_.clear();   // the view's uniforms differ per camera
    setBlend(Blend::Opaque); // clearing obeys the depth and colour write masks
    // Each camera starts with empty depth, so a later one draws over the earlier picture; with
    // clearDepthOnly the earlier colours stay as background.
    glClear(GL_DEPTH_BUFFER_BIT);
    if (!camera.clearDepthOnly) drawSky(settings, view);
    // Clockwise counts as front here; a mirroring view turns windings round, and invertCulling
    // then swaps the test so that the same sides are kept.
    glFrontFace(view.invertCulling ? GL_CCW : GL_CW);
    const std::vector<DrawItem> items = buildDrawList(world, view, screen.maxLightsPerObject());
    // Every model matrix of the view in one upload; runs of alike opaque draws
    // become one instanced draw over their stretch of it.
    std::vector<glm::mat4> models(items.size());
    for (std::size_t i = 0; i < items.size(); ++i)
        models[i] = items[i].model;
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(models.size() * sizeof(glm::mat4)), models.data(),
                 GL_STREAM_DRAW);
    stats_.visibleObjects += int(items.size());
    for (std::size_t i = 0; i < items.size();) {
        // A line is drawn by itself from its own points. Its matrix slot goes unused but keeps
        // list index and matrix index equal.
        if (items[i].line) {
            drawLine(items[i], view, settings, screen);
            ++i;
            continue;
        }
        // end is one past the run: if items 4 to 6 are alike, it is 7 and one draw covers 3
        // instances from matrix 4.
        const std::size_t end = runEnd(items, i);
        drawItems(items[i], i, end - i, view, settings, screen);
        i = end;
    }
}

void GlRenderer::drawSky(const RenderSettings& settings, const View& view) {
    if (settings.sky == SkyMode::None ||
        (settings.sky == SkyMode::Material && !settings.skyMaterial)) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        return;
    }
    if (settings.sky == SkyMode::Color) {
        glClearColor(settings.skyColor.r, settings.skyColor.g, settings.skyColor.b, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        return;
    }
    const gl::Program& p = programs_.sky();
    useProgram(p);
    setBlend(Blend::Opaque);
    // The sky is drawn before the view's items and must neither be hidden nor leave depth behind.
    // These switches go past setBlend, so they are put back below to agree with blend_.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glUniformMatrix4fv(p.at(U::InvViewProj), 1, GL_FALSE,
                       glm::value_ptr(glm::inverse(view.viewProjection)));
    glUniform3fv(p.at(U::CameraPos), 1, glm::value_ptr(view.position));
    glUniform4fv(p.at(U::Color), 1, glm::value_ptr(settings.skyMaterial->color.vec()));
    bindTexture(gl::kUnitMain, resources_.texture(settings.skyMaterial->texture(Material::kMainTex),
                                                  false, stats_.textureUploads));
    std::vector<gl::Vertex> tri(3);
    // One triangle larger than the screen covers it: the edge from (3, -1) to (-1, 3) passes
    // through the corner (1, 1).
    tri[0].position = {-1, -1, 0};
    tri[1].position = {3, -1, 0};
    tri[2].position = {-1, 3, 0};
    // The front-face setting still belongs to an earlier camera or to GL's default, so culling
    // could drop the triangle.
    glDisable(GL_CULL_FACE);
    streamDraw(tri);
    glEnable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
}

void GlRenderer::setFrameUniforms(const gl::Program& p, const View& view, const RenderSettings& s) {
    ProgramCache& cache = programCache_[p.id];
    // Camera, ambient and fog values hold for the whole view, so a program gets them once until
    // drawCamera clears the cache.
    if (cache.frameSet) return;
    cache.frameSet = true;
    glUniformMatrix4fv(p.at(U::ViewProj), 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    glUniform3fv(p.at(U::CameraPos), 1, glm::value_ptr(view.position));
    glUniform4fv(p.at(U::Ambient), 1, glm::value_ptr(s.ambientLight.vec()));
    glUniform4f(p.at(U::Fog), s.fogStartDistance, s.fogEndDistance, s.fog ? 1.0f : 0.0f, 0);
    glUniform4fv(p.at(U::FogColor), 1, glm::value_ptr(s.fogColor.vec()));
}

void GlRenderer::setLights(const gl::Program& p, const DrawItem& item) {
    ProgramCache& cache = programCache_[p.id];
    if (cache.lightCount == item.lightCount && cache.lights == item.lights) return;
    cache.lightCount = item.lightCount;
    cache.lights = item.lights;
    glm::vec4 pos[kMaxLightsPerObject], dir[kMaxLightsPerObject], color[kMaxLightsPerObject];
    for (int i = 0; i < item.lightCount; ++i) {
        const LightUniforms& l = lightValues_[item.lights[std::size_t(i)]];
        pos[i] = l.pos;
        dir[i] = l.dir;
        color[i] = l.color;
    }
    glUniform1i(p.at(U::LightCount), item.lightCount);
    if (item.lightCount > 0) {
        glUniform4fv(p.at(U::LightPos), item.lightCount, glm::value_ptr(pos[0]));
        glUniform4fv(p.at(U::LightDir), item.lightCount, glm::value_ptr(dir[0]));
        glUniform4fv(p.at(U::LightColor), item.lightCount, glm::value_ptr(color[0]));
    }
}

void GlRenderer::setMaterial(const gl::Program& p, const Material* m, const Screen& screen) {
    // Compares addresses, not contents: a material edited between frames is picked up because
    // beginFrame drops the record.
    if (materialSet_ && material_ == m) return;
    material_ = m;
    materialSet_ = true;
    ++stats_.materialChanges;
    const Material plain;
    const Material& mat = m ? *m : plain;
    int& uploads = stats_.textureUploads;
    glUniform4fv(p.at(U::Color), 1, glm::value_ptr(mat.color.vec()));
    glUniform1f(p.at(U::WorldTiling), mat.worldTiling);
    bindTexture(gl::kUnitMain, resources_.texture(mat.texture(Material::kMainTex), true, uploads));
    const TexturePtr bump = screen.normalMaps() ? mat.texture(Material::kBumpMap) : nullptr;
    glUniform1f(p.at(U::UseBump), bump ? 1.0f : 0.0f);
    glUniform1f(p.at(U::BumpIntensity), mat.getFloat(Material::kBumpMapIntensity, 1));
    bindTexture(gl::kUnitBump,
                bump ? resources_.texture(bump, true, uploads) : resources_.flatNormal());
    const TexturePtr detail = screen.detailMaps() ? mat.texture(Material::kDetail) : nullptr;
    glUniform1f(p.at(U::UseDetail), detail ? 1.0f : 0.0f);
    bindTexture(gl::kUnitDetail, resources_.texture(detail, true, uploads));
    // Only programs built with EMISSION use this uniform, so other materials skip the emission
    // texture and its upload. Without a colour of its own the material emits black, which adds
    // nothing.
    if (p.at(U::EmitColor) >= 0) {
        glUniform4fv(p.at(U::EmitColor), 1,
                     glm::value_ptr(mat.getColor(Material::kEmitColor, Color::black()).vec()));
        bindTexture(gl::kUnitEmit,
                    resources_.texture(mat.texture(Material::kEmitTex), true, uploads));
    }
}

// The first item speaks for the whole run: material, lights, lightmap and projectors are read from
// it and the instances differ only in their matrix, so runEnd must not join items that differ in
// those.
void GlRenderer::drawItems(const DrawItem& item, std::size_t first, std::size_t count,
                           const View& view, const RenderSettings& settings, const Screen& screen) {
    const Material& m = *item.material;
    const gl::Program& p = programs_.surface(m.family());
    useProgram(p);
    // A mask writes depth alone whatever its queue. For the rest the queue decides, not the
    // family: 2500 and up blends, so a Diffuse material moved to 3000 is drawn blended.
    setBlend(m.family() == ShaderFamily::Mask                ? Blend::DepthOnly
             : item.queue >= shaders::kQueueTransparentFirst ? Blend::Alpha
                                                             : Blend::Opaque);
    setFrameUniforms(p, view, settings);
    setLights(p, item);
    setMaterial(p, &m, screen);

    const int index = item.renderer->lightmapIndex;
    // A negative index, one past the list or an empty slot all mean no lightmap, and the shader
    // then uses the ambient colour.
    const bool baked = index >= 0 && std::size_t(index) < settings.lightmaps.size() &&
                       settings.lightmaps[std::size_t(index)];
    glUniform1f(p.at(U::UseLightmap), baked ? 1.0f : 0.0f);
    if (baked) {
        glUniform4fv(p.at(U::LightmapST), 1, glm::value_ptr(item.renderer->lightmapScaleOffset));
        bindTexture(gl::kUnitLightmap, resources_.texture(settings.lightmaps[std::size_t(index)],
                                                          false, stats_.textureUploads));
    }

    // A count of 0 must be sent too, or the last object's spots would remain.
    glUniform1i(p.at(U::ProjCount), item.projectorCount);
    if (item.projectorCount > 0) {
        glm::mat4 mats[kMaxProjectorsPerObject];
        glm::vec4 colors[kMaxProjectorsPerObject];
        for (int i = 0; i < item.projectorCount; ++i) {
            mats[i] = item.projectors[std::size_t(i)]->viewProjection();
            colors[i] = item.projectors[std::size_t(i)]->color().vec();
        }
        glUniformMatrix4fv(p.at(U::ProjMatrix), item.projectorCount, GL_FALSE,
                           glm::value_ptr(mats[0]));
        glUniform4fv(p.at(U::ProjColor), item.projectorCount, glm::value_ptr(colors[0]));
    }

    const gl::GpuMesh& gpu = resources_.mesh(item.mesh, stats_.meshUploads);
    // Also sees a change made by streamDraw, which records its own vertex array in vao_.
    if (vao_ != gpu.vao) {
        glBindVertexArray(gpu.vao);
        vao_ = gpu.vao;
    }
    // OpenGL ES 3.0 has no base-instance draw, so the matrix attribute is pointed at the run's
    // first matrix: first = 4 starts 4 * 64 = 256 bytes in.
    gl::pointInstances(instanceVbo_, first * sizeof(glm::mat4));
    glDrawElementsInstanced(
        GL_TRIANGLES, GLsizei(item.submesh.indexCount), GL_UNSIGNED_INT,
        reinterpret_cast<const void*>(std::size_t(item.submesh.firstIndex) * sizeof(std::uint32_t)),
        GLsizei(count));
    ++stats_.drawCalls;
    stats_.triangles += int(item.submesh.indexCount / 3 * count);
}

// Builds a flat ribbon facing the camera, two triangles per segment, in world space and sends it
// through streamDraw. With fewer than two points the strip stays empty and nothing is drawn.
void GlRenderer::drawLine(const DrawItem& item, const View& view, const RenderSettings& settings,
                          const Screen& screen) {
    const LineRenderer& line = *item.line;
    const std::vector<glm::vec3> pts = line.worldPositions();
    std::vector<gl::Vertex> strip;
    const auto corner = [](glm::vec3 p, glm::vec4 c) {
        gl::Vertex v{};
        v.position = p;
        v.normal = {0, 1, 0};
        v.color = c;
        return v;
    };
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
        // Position along the line by point index, not by length: with 3 points the second segment
        // runs from 0.5 to 1.
        const float t0 = float(i) / float(pts.size() - 1),
                    t1 = float(i + 1) / float(pts.size() - 1);
        const glm::vec3 along = pts[i + 1] - pts[i];
        // The cross product is at right angles to both the segment and the direction to the
        // camera, so the ribbon shows its full width.
        glm::vec3 side = glm::cross(along, view.position - (pts[i] + pts[i + 1]) * 0.5f);
        const float len = glm::length(side);
        // A segment of zero length or pointing at the camera has no such direction; up stands in
        // and avoids a division by zero.
        side = len > 1e-6f ? side / len : glm::vec3(0, 1, 0);
        const glm::vec3 s0 = side * (0.5f * glm::mix(line.startWidth, line.endWidth, t0));
        const glm::vec3 s1 = side * (0.5f * glm::mix(line.startWidth, line.endWidth, t1));
        const glm::vec4 c0 = lerp(line.color, line.endColor, t0).vec(),
                        c1 = lerp(line.color, line.endColor, t1).vec();
        const gl::Vertex a = corner(pts[i] - s0, c0), b = corner(pts[i] + s0, c0),
                         c = corner(pts[i + 1] + s1, c1), d = corner(pts[i + 1] - s1, c1);
        strip.insert(strip.end(), {a, b, c, a, c, d});
    }
    const gl::Program& p = programs_.surface(
        line.material ? line.material->family() : ShaderFamily::MobileTransparentVertexColor);
    useProgram(p);
    setBlend(item.queue >= shaders::kQueueTransparentFirst || !line.material ? Blend::Alpha
                                                                             : Blend::Opaque);
    setFrameUniforms(p, view, settings);
    DrawItem unlit;
    unlit.lightCount = 0;
    setLights(p, unlit);
    setMaterial(p, line.material.get(), screen);
    gl::constantModel(glm::mat4(1));
    // A mesh drawn with this program may have left its lightmap and projectors switched on.
    glUniform1f(p.at(U::UseLightmap), 0);
    glUniform1i(p.at(U::ProjCount), 0);
    // The ribbon's winding takes no account of glFrontFace, so culling could remove it.
    glDisable(GL_CULL_FACE);
    streamDraw(strip);
    glEnable(GL_CULL_FACE);
}

// The caller has bound the program and set its state. Each call replaces the buffer's contents, so
// one buffer serves sky, lines and widgets.
void GlRenderer::streamDraw(const std::vector<gl::Vertex>& vertices) {
    if (vertices.empty()) return;
    glBindVertexArray(streamVao_);
    vao_ = streamVao_;
    glBindBuffer(GL_ARRAY_BUFFER, streamVbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(gl::Vertex)), vertices.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertices.size()));
    ++stats_.drawCalls;
    stats_.triangles += int(vertices.size() / 3);
}

void GlRenderer::drawUi(const std::vector<UiBatch>& batches) {
    const gl::Program& p = programs_.ui();
    useProgram(p);
    setBlend(Blend::Alpha);
    // Widgets go over the scene in batch order, later ones on top, whatever depth the scene left.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glUniform2f(p.at(U::Screen), float(size_.x), float(size_.y));
    std::vector<gl::Vertex> vertices;
    for (const UiBatch& b : batches) {
        vertices.clear();
        for (const UiVertex& v : b.vertices) {
            gl::Vertex g{};
            g.position = glm::vec3(v.position, 0);
            g.uv = v.uv;
            g.color = v.color.vec();
            vertices.push_back(g);
        }
        bindTexture(gl::kUnitMain, resources_.texture(b.texture, false, stats_.textureUploads));
        streamDraw(vertices);
    }
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
}

// Reads the framebuffer bound at the time of the call, so it must still be the one render drew
// into.
bool GlRenderer::readPixels(ImageData& out) {
    if (!hasFrame_ || size_.x <= 0 || size_.y <= 0) return false;
    out.width = size_.x;
    out.height = size_.y;
    std::vector<std::uint8_t> rows(std::size_t(size_.x) * std::size_t(size_.y) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // GL reads bottom row first; images keep the top row first.
    out.pixels.resize(rows.size());
    const std::size_t stride = std::size_t(size_.x) * 4;
    // With 720 rows, row 0 from GL lands in row 719 and row 719 in row 0.
    for (int y = 0; y < size_.y; ++y)
        std::copy_n(rows.begin() + std::ptrdiff_t(std::size_t(y) * stride), stride,
                    out.pixels.begin() + std::ptrdiff_t(std::size_t(size_.y - 1 - y) * stride));
    ++out.version;
    return true;
}

} // namespace

// A GL context must be current here, since the constructor creates GL objects, and again when the
// renderer is destroyed.
std::unique_ptr<Renderer> makeGlRenderer() {
    return std::make_unique<GlRenderer>();
}

} // namespace creak
