/*
 * Copies stored light-map data into the scene's RenderSettings and the renderers, on awake or
 * whenever refresh is called.
 */
#include "platform/render/LightmapStorage.h"

#include "platform/core/Scene.h"
#include "platform/reflect/Registry.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"

namespace creak {

void LightmapStorage::refresh() {
    scene().service<RenderSettings>().lightmaps = maps;
    for (std::size_t i = 0; i < bakedRenderers.size(); ++i) {
        MeshRenderer* r = bakedRenderers[i].get();
        // A reference that no longer resolves is skipped, but its slot still counts: the three
        // lists are matched by position.
        if (!r) continue;
        // A list that is too short leaves the remaining renderers' values unchanged.
        if (i < bakedIDs.size()) r->lightmapIndex = bakedIDs[i];
        if (i < bakedScaleOffset.size()) r->lightmapScaleOffset = bakedScaleOffset[i];
    }
}

static const auto reflectLightmapStorage =
    Type<LightmapStorage>("LightmapStorage")
        .field("bakedRenderers", &LightmapStorage::bakedRenderers)
        .field("bakedIDs", &LightmapStorage::bakedIDs)
        .field("bakedScaleOffset", &LightmapStorage::bakedScaleOffset)
        .op("refresh", &LightmapStorage::refresh);

} // namespace creak
