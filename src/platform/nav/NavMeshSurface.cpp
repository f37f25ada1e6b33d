/*
 * Copies the agent sizes and layer mask set in the scene into its Navigation service. Waking only
 * stores them, so a mesh built later on first use picks them up, while buildNavMesh() stores them
 * and rebuilds at once.
 */
#include "platform/nav/NavMeshSurface.h"

#include "platform/core/Scene.h"
#include "platform/nav/Navigation.h"
#include "platform/reflect/Registry.h"

namespace creak {

namespace {

const auto reflectNavMeshSurface = Type<NavMeshSurface>("NavMeshSurface")
                                       .field("layerMask", &NavMeshSurface::layerMask)
                                       .field("agentRadius", &NavMeshSurface::agentRadius)
                                       .field("agentHeight", &NavMeshSurface::agentHeight)
                                       .field("agentMaxClimb", &NavMeshSurface::agentMaxClimb)
                                       .field("agentMaxSlope", &NavMeshSurface::agentMaxSlope)
                                       .op("buildNavMesh", &NavMeshSurface::buildNavMesh);

} // namespace

void NavMeshSurface::awake() {
    configure();
}

void NavMeshSurface::buildNavMesh() {
    configure();
    scene().service<Navigation>().buildFromScene();
}

void NavMeshSurface::configure() {
    Navigation& nav = scene().service<Navigation>();
    // Starts from the settings in force, so those this component has no field for, such as the
    // cell and tile size, keep their values.
    NavBuildSettings s = nav.settings();
    s.agentRadius = agentRadius;
    s.agentHeight = agentHeight;
    s.agentMaxClimb = agentMaxClimb;
    s.agentMaxSlope = agentMaxSlope;
    nav.setSettings(s);
    nav.setLayerMask(static_cast<unsigned>(layerMask));
}

} // namespace creak
