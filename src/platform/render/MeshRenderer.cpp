/*
 * Ties an object's mesh to its materials and enters the renderer in the scene's RenderWorld while
 * it is enabled. The first material is either the renderer's own or the library's, and `shared_`
 * tells which. Reading leaves a shared material shared, while material() and a real colour change
 * go through a private copy first. The mesh is looked up in the MeshFilter at each call, so a
 * filter may swap it at any time.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/Scene.h"
#include "platform/reflect/Registry.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/RenderWorld.h"

#include <glm/common.hpp>

namespace creak {

Material& MeshRenderer::material() {
    if (materials.empty() || !materials.front()) {
        setMaterial(std::make_shared<Material>());
    } else if (shared_) {
        // The copy takes the shared one's place once; later calls return it as it is.
        // `sharedName_` stays, so usesSharedMaterial() tells whether the sharing still holds.
        materials.front() = materials.front()->clone();
        shared_ = false;
    }
    return *materials.front();
}

void MeshRenderer::setMaterial(MaterialPtr m) {
    shared_ = false;
    if (materials.empty())
        materials.push_back(std::move(m));
    else
        materials.front() = std::move(m);
}

void MeshRenderer::setSharedMaterial(const std::string& name) {
    sharedName_ = name;
    if (name.empty() && !shared_) return; // the renderer's own materials stay
    MaterialPtr m = name.empty() ? nullptr : MaterialLibrary::of(engine()).get(name);
    // Clearing the name of a shared material also ends here, with a fresh plain one.
    setMaterial(m ? m : std::make_shared<Material>());
    // Has to come after setMaterial(), which resets the flag.
    shared_ = m != nullptr;
}

Color MeshRenderer::color() const {
    return materials.empty() || !materials.front() ? Color::white() : materials.front()->color;
}

void MeshRenderer::setColor(Color c) {
    // Writing the colour a shared material already has keeps it shared.
    if (shared_ && materials.front()->color == c) return;
    material().color = c;
}

const Mesh* MeshRenderer::mesh() const {
    const MeshFilter* f = object().get<MeshFilter>();
    return f ? f->mesh.get() : nullptr;
}

Bounds MeshRenderer::worldBounds() const {
    const Mesh* m = mesh();
    if (!m) return {transform().position(), 0};
    // A sphere has to stay a sphere, so the largest axis scales it: scale (1, -3, 2) turns radius
    // 1 into 3. Without abs, mirroring could shrink it.
    const glm::vec3 s = glm::abs(transform().lossyScale());
    return {transform().transformPoint(m->bounds.center),
            m->bounds.radius * glm::max(s.x, glm::max(s.y, s.z))};
}

void MeshRenderer::onEnable() {
    scene().service<RenderWorld>().renderers.add(this);
}
void MeshRenderer::onDisable() {
    scene().service<RenderWorld>().renderers.remove(this);
}

static const auto reflectMeshRenderer =
    Type<MeshRenderer>("MeshRenderer")
        .field("castShadows", &MeshRenderer::castShadows)
        .field("receiveShadows", &MeshRenderer::receiveShadows)
        .field("lightmapIndex", &MeshRenderer::lightmapIndex)
        .field("lightmapScaleOffset", &MeshRenderer::lightmapScaleOffset)
        .property("sharedMaterial", &MeshRenderer::sharedMaterial, &MeshRenderer::setSharedMaterial)
        .property("color", &MeshRenderer::color, &MeshRenderer::setColor);

} // namespace creak
