#pragma once

#include "platform/nav/NavMesh.h"
#include "platform/nav/recast/TileCacheHooks.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>

namespace creak {

namespace recast {
struct NavMeshDeleter {
    void operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
};
struct QueryDeleter {
    void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
};
struct TileCacheDeleter {
    void operator()(dtTileCache* c) const { dtFreeTileCache(c); }
};
} // namespace recast

// Shared by the mesh and its crowd. Declaration order is teardown order in reverse:
// the tile cache and query refer to the mesh, which refers to nothing.
struct NavMesh::Impl {
    NavBuildSettings settings;
    glm::vec3 boundsMin{0};
    glm::vec3 boundsMax{0};
    recast::PassThroughCompressor compressor;
    recast::GroundMeshProcess meshProcess;
    dtTileCacheAlloc allocator;
    dtQueryFilter filter;
    std::unique_ptr<dtNavMesh, recast::NavMeshDeleter> mesh;
    std::unique_ptr<dtTileCache, recast::TileCacheDeleter> tileCache;
    std::unique_ptr<dtNavMeshQuery, recast::QueryDeleter> query;

    // The polygon nearest `point` within the half extents, 0 when there is none.
    dtPolyRef nearestPoly(const glm::vec3& point, const glm::vec3& halfExtents,
                          glm::vec3& nearest) const;
    glm::vec3 snapExtents() const;
};

} // namespace creak
