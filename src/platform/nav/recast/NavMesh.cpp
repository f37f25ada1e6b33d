/*
 * Turns stored tile layers into a Detour navigation mesh and answers queries on it. create() sets
 * up the tile cache, the mesh and the query, hands every layer to the cache, then builds the
 * polygons of each tile. The cache stays alive afterwards: obstacles are queued in it, and
 * updateObstacles() rebuilds the tiles they touch from the kept layers. Path and sampling queries
 * first snap their points to a polygon, with reference 0 meaning none.
 */
#include "platform/nav/NavMesh.h"

#include "platform/nav/recast/NavMeshImpl.h"

#include <DetourCommon.h>
#include <bit>
#include <cstring>
#include <glm/geometric.hpp>

namespace creak {

namespace {

// Limits how far one path search can spread; running out gives a partial path rather than a
// failure.
constexpr int kQueryNodes = 2048;
constexpr int kMaxPathPolys = 512;
constexpr int kMaxCorners = 256;

const float* raw(const glm::vec3& v) {
    return &v.x;
}
float* raw(glm::vec3& v) {
    return &v.x;
}

// The fixed part of every layer, checked before the tile cache trusts the bytes.
bool layerLooksSound(const std::vector<std::uint8_t>& layer, const NavMeshData& data) {
    // The cell grids start after the header padded to 4 bytes, so the padded size is the one to
    // compare with.
    const std::size_t headerSize = dtAlign4(sizeof(dtTileCacheLayerHeader));
    // Must come before the copy below, which would read past the end of a short layer.
    if (layer.size() < headerSize) return false;
    dtTileCacheLayerHeader h;
    std::memcpy(&h, layer.data(), sizeof h);
    // Each cell takes three bytes: height, area and connections. The grids are stored
    // uncompressed, so the size must match exactly: a 48 x 48 tile has 2304 cells and needs 6912
    // bytes after the header.
    const std::size_t cells = std::size_t(h.width) * h.height;
    return h.magic == DT_TILECACHE_MAGIC && h.version == DT_TILECACHE_VERSION && h.tx >= 0 &&
           h.tx < data.tilesX && h.ty >= 0 && h.ty < data.tilesZ && h.tlayer >= 0 &&
           h.width == data.settings.tileSize && h.height == data.settings.tileSize &&
           layer.size() == headerSize + cells * 3;
}

} // namespace

NavMesh::NavMesh(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
NavMesh::~NavMesh() = default;

std::unique_ptr<NavMesh> NavMesh::create(const NavMeshData& data, std::string& error) {
    const NavBuildSettings& s = data.settings;
    // Geometry without valid triangles has no tiles, and geometry that is all too steep or too
    // cramped has tiles but no layers; both end here.
    if (data.tilesX <= 0 || data.tilesZ <= 0 || data.layers.empty()) {
        error = "no walkable surface in the geometry";
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->settings = s;
    impl->boundsMin = data.boundsMin;
    impl->boundsMax = data.boundsMax;
    impl->filter.setIncludeFlags(recast::kWalkableFlag);
    impl->filter.setExcludeFlags(0);

    // Detour packs tile and polygon numbers into one 32-bit reference and needs 10 bits of it for
    // a reuse counter, leaving 22 to share. Five layers round up to 8 tiles, which take 3 bits and
    // leave 19, or 524288 polygons per tile. The cap of 14 keeps at least 8 bits for polygons.
    const auto tiles = std::bit_ceil(static_cast<unsigned>(data.layers.size()));
    const int tileBits = std::min(std::countr_zero(tiles), 14);
    const float tileWorld = float(s.tileSize) * s.cellSize;

    dtTileCacheParams tcp{};
    dtVcopy(tcp.orig, raw(data.boundsMin));
    tcp.cs = s.cellSize;
    tcp.ch = s.cellHeight;
    tcp.width = s.tileSize;
    tcp.height = s.tileSize;
    // The tile cache takes these agent sizes in world units, unlike the voxel counts used when the
    // layers are made.
    tcp.walkableHeight = s.agentHeight;
    tcp.walkableRadius = s.agentRadius;
    tcp.walkableClimb = s.agentMaxClimb;
    tcp.maxSimplificationError = s.edgeMaxError;
    tcp.maxTiles = static_cast<int>(tiles);
    tcp.maxObstacles = s.maxObstacles;
    impl->tileCache.reset(dtAllocTileCache());
    // The cache keeps pointers to the allocator, compressor and mesh process, so they live in Impl
    // beside it.
    if (!impl->tileCache || dtStatusFailed(impl->tileCache->init(
                                &tcp, &impl->allocator, &impl->compressor, &impl->meshProcess))) {
        error = "cannot set up the tile cache";
        return nullptr;
    }

    dtNavMeshParams np{};
    // Must be the same origin and tile size as the cache uses, or the polygons would land in the
    // wrong grid cells.
    dtVcopy(np.orig, raw(data.boundsMin));
    np.tileWidth = tileWorld;
    np.tileHeight = tileWorld;
    np.maxTiles = static_cast<int>(tiles);
    np.maxPolys = 1 << (22 - tileBits);
    impl->mesh.reset(dtAllocNavMesh());
    if (!impl->mesh || dtStatusFailed(impl->mesh->init(&np))) {
        error = "cannot set up the navigation mesh";
        return nullptr;
    }
    impl->query.reset(dtAllocNavMeshQuery());
    if (!impl->query || dtStatusFailed(impl->query->init(impl->mesh.get(), kQueryNodes))) {
        error = "cannot set up the navigation query";
        return nullptr;
    }

    for (const auto& layer : data.layers) {
        if (!layerLooksSound(layer, data)) {
            error = "a tile layer is malformed";
            return nullptr;
        }
        // The cache takes ownership of the bytes and releases them with dtFree, so it gets its own
        // copy from dtAlloc and the caller's data stays untouched.
        auto* copy = static_cast<unsigned char*>(dtAlloc(int(layer.size()), DT_ALLOC_PERM));
        std::memcpy(copy, layer.data(), layer.size());
        if (dtStatusFailed(impl->tileCache->addTile(copy, int(layer.size()),
                                                    DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
            // Ownership passes only when addTile() succeeds; after a refusal the copy is still
            // ours to release.
            dtFree(copy);
            error = "a tile layer is refused (duplicate or out of room)";
            return nullptr;
        }
    }
    // Adding layers only stores them. This makes the polygons, for all layers of a grid column at
    // once, so it must wait until every layer is in.
    for (int tz = 0; tz < data.tilesZ; ++tz)
        for (int tx = 0; tx < data.tilesX; ++tx)
            if (dtStatusFailed(impl->tileCache->buildNavMeshTilesAt(tx, tz, impl->mesh.get()))) {
                error = "a tile does not build";
                return nullptr;
            }
    return std::unique_ptr<NavMesh>(new NavMesh(std::move(impl)));
}

const NavBuildSettings& NavMesh::settings() const {
    return impl_->settings;
}

// Returns the polygon closest to the point within the box, or 0 for none. `nearest` is meaningful
// only when the result is not 0.
dtPolyRef NavMesh::Impl::nearestPoly(const glm::vec3& point, const glm::vec3& halfExtents,
                                     glm::vec3& nearest) const {
    dtPolyRef ref = 0;
    // Success with ref 0 means nothing was in range.
    if (dtStatusFailed(
            query->findNearestPoly(raw(point), raw(halfExtents), &filter, &ref, raw(nearest))))
        return 0;
    return ref;
}

// Reaches one agent height up and down, so a point taken at an agent's waist or head still finds
// the floor under it, while sideways it stays within the snap distance.
glm::vec3 NavMesh::Impl::snapExtents() const {
    return {NavMesh::snapDistance(), settings.agentHeight, NavMesh::snapDistance()};
}

std::optional<NavMeshHit> NavMesh::samplePosition(const glm::vec3& point, float maxDistance) const {
    // Written as a negation so that NaN is refused along with negative distances.
    if (!(maxDistance >= 0)) return std::nullopt;
    glm::vec3 nearest;
    if (!impl_->nearestPoly(point, glm::vec3(maxDistance), nearest)) return std::nullopt;
    const float d = glm::distance(point, nearest);
    // The search covers a box, whose corners lie beyond maxDistance: with a limit of 1, a point
    // offset by 0.9 in x and z is inside the box but 1.27 away.
    if (d > maxDistance) return std::nullopt;
    return NavMeshHit{nearest, d};
}

NavMeshPath NavMesh::calculatePath(const glm::vec3& from, const glm::vec3& to) const {
    NavMeshPath path;
    glm::vec3 start, end;
    const dtPolyRef startRef = impl_->nearestPoly(from, impl_->snapExtents(), start);
    const dtPolyRef endRef = impl_->nearestPoly(to, impl_->snapExtents(), end);
    // The path still has its default status, Invalid, and no corners.
    if (!startRef || !endRef) return path;

    dtPolyRef polys[kMaxPathPolys];
    int count = 0;
    const dtStatus status = impl_->query->findPath(startRef, endRef, raw(start), raw(end),
                                                   &impl_->filter, polys, &count, kMaxPathPolys);
    if (dtStatusFailed(status) || count == 0) return path;
    // A search that stopped early still returns the polygons leading closest to the goal, so the
    // last one is compared with the goal's polygon as well.
    const bool partial = (status & (DT_PARTIAL_RESULT | DT_OUT_OF_NODES | DT_BUFFER_TOO_SMALL)) ||
                         polys[count - 1] != endRef;
    // Moves the end onto the last polygon reached, so the final corner is a place an agent can
    // stand.
    if (partial) impl_->query->closestPointOnPoly(polys[count - 1], raw(end), raw(end), nullptr);

    float points[kMaxCorners * 3];
    int corners = 0;
    // Pulls the chain of polygons tight into the start, the turns and the end.
    impl_->query->findStraightPath(raw(start), raw(end), polys, count, points, nullptr, nullptr,
                                   &corners, kMaxCorners);
    path.status = partial ? NavMeshPathStatus::Partial : NavMeshPathStatus::Complete;
    for (int i = 0; i < corners; ++i)
        path.corners.emplace_back(points[i * 3], points[i * 3 + 1], points[i * 3 + 2]);
    return path;
}

NavObstacleId NavMesh::addBoxObstacle(const glm::vec3& center, const glm::vec3& halfExtents,
                                      float yaw) {
    // A box that touches no tile would never be released by the tile cache.
    const float reach = std::max(halfExtents.x, halfExtents.z) * 1.5f;
    // The factor 1.5 is above the square root of 2, so it covers the box at any yaw: half extents
    // of 2 by 2 turned 45 degrees reach 2.83, within the 3 tested. Being generous only lets a few
    // near misses through.
    if (center.x + reach < impl_->boundsMin.x || center.x - reach > impl_->boundsMax.x ||
        center.z + reach < impl_->boundsMin.z || center.z - reach > impl_->boundsMax.z ||
        center.y + halfExtents.y < impl_->boundsMin.y ||
        center.y - halfExtents.y > impl_->boundsMax.y)
        return 0;
    dtObstacleRef ref = 0;
    dtStatus status = impl_->tileCache->addBoxObstacle(raw(center), raw(halfExtents), yaw, &ref);
    if (status & DT_BUFFER_TOO_SMALL) { // the request queue is full: drain it and retry
        updateObstacles(1);
        status = impl_->tileCache->addBoxObstacle(raw(center), raw(halfExtents), yaw, &ref);
    }
    // 0 means not carved; an obstacle left with it tries again at its next sync.
    return dtStatusSucceed(status) ? ref : 0;
}

void NavMesh::removeObstacle(NavObstacleId id) {
    // Lets callers pass the id of an obstacle that was never carved.
    if (!id) return;
    // Like adding, removal is only a queued request, refused when the queue is full; the floor
    // returns when updateObstacles() rebuilds the tiles.
    if (impl_->tileCache->removeObstacle(id) & DT_BUFFER_TOO_SMALL) {
        updateObstacles(1);
        impl_->tileCache->removeObstacle(id);
    }
}

bool NavMesh::updateObstacles(int maxTiles) {
    bool upToDate = false;
    // Each update() call rebuilds at most one tile, so maxTiles bounds the work. The result is
    // true once no request or tile is waiting.
    for (int i = 0; i < maxTiles && !upToDate; ++i)
        if (dtStatusFailed(impl_->tileCache->update(0, impl_->mesh.get(), &upToDate))) break;
    return upToDate;
}

NavDebugMesh NavMesh::debugMesh() const {
    NavDebugMesh out;
    const dtNavMesh& mesh = *impl_->mesh;
    for (int t = 0; t < mesh.getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh.getTile(t);
        // Slots run up to the maximum tile count, and one without a header holds no tile.
        if (!tile || !tile->header) continue;
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            // Off-mesh connections are stored as polygons too but have no surface to draw.
            if (poly.getType() != DT_POLYTYPE_GROUND) continue;
            const auto base = static_cast<std::uint32_t>(out.vertices.size());
            for (int v = 0; v < poly.vertCount; ++v) {
                const float* x = &tile->verts[poly.verts[v] * 3];
                out.vertices.emplace_back(x[0], x[1], x[2]);
            }
            // Splits the convex polygon into a fan around its first vertex: five corners give
            // 0-1-2, 0-2-3 and 0-3-4. Vertices are not shared between polygons.
            for (int v = 2; v < poly.vertCount; ++v)
                out.indices.insert(out.indices.end(),
                                   {base, base + std::uint32_t(v - 1), base + std::uint32_t(v)});
        }
    }
    return out;
}

int NavMesh::polygonCount() const {
    int count = 0;
    const dtNavMesh& mesh = *impl_->mesh;
    // Counts polygons of every type, so it can exceed what debugMesh() draws when there are
    // off-mesh connections.
    for (int t = 0; t < mesh.getMaxTiles(); ++t)
        if (const dtMeshTile* tile = mesh.getTile(t); tile && tile->header)
            count += tile->header->polyCount;
    return count;
}

} // namespace creak
