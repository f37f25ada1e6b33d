/*
 * Voxelises triangle geometry into the tile layers from which NavMesh::create() makes polygons.
 * The settings become voxel counts, the valid triangles are sorted into a grid of tiles, and each
 * tile is then rasterised, filtered, eroded and split into layers on its own. A tile that has no
 * triangles or fails a step adds no layers, and the rest go on. The grid's bounds and tile counts
 * travel with the layers, because the mesh must be set up on the same grid.
 */
#include "platform/nav/NavMeshBuilder.h"

#include "platform/nav/recast/TileCacheHooks.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourTileCacheBuilder.h>
#include <Recast.h>
#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <memory>

namespace creak {

namespace {

static_assert(sizeof(glm::vec3) == 3 * sizeof(float), "vertices are passed to Recast as floats");

// Recast objects must go back through its own free functions; these deleters do that on every
// early return.
struct HeightfieldDeleter {
    void operator()(rcHeightfield* h) const { rcFreeHeightField(h); }
};
struct CompactDeleter {
    void operator()(rcCompactHeightfield* c) const { rcFreeCompactHeightfield(c); }
};
struct LayerSetDeleter {
    void operator()(rcHeightfieldLayerSet* l) const { rcFreeHeightfieldLayerSet(l); }
};

// The voxel sizes of the settings; the agent's radius and height round up so an
// agent never fits where it should not, its climb rounds down.
rcConfig tileConfig(const NavBuildSettings& s) {
    rcConfig c{};
    c.cs = s.cellSize;
    c.ch = s.cellHeight;
    c.walkableSlopeAngle = s.agentMaxSlope;
    // With cells 0.25 high, an agent 1.9 tall needs 7.6 cells and gets 8, while a climb of 0.6 is
    // 2.4 cells and becomes 2.
    c.walkableHeight = int(std::ceil(s.agentHeight / s.cellHeight));
    c.walkableClimb = int(std::floor(s.agentMaxClimb / s.cellHeight));
    c.walkableRadius = int(std::ceil(s.agentRadius / s.cellSize));
    c.maxEdgeLen = int(s.edgeMaxLength / s.cellSize);
    c.maxSimplificationError = s.edgeMaxError;
    // The settings give a region's side in cells and Recast wants its area, so 8 becomes 64.
    c.minRegionArea = s.regionMinSize * s.regionMinSize;
    c.mergeRegionArea = s.regionMergeSize * s.regionMergeSize;
    c.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    c.tileSize = s.tileSize;
    // The margin must be wider than the erosion radius, so that the false edge of the voxel field
    // wears away only cells outside the tile. A radius of 2 cells gives a border of 5, and a
    // 48-cell tile is voxelised as 58 x 58.
    c.borderSize = c.walkableRadius + 3;
    c.width = c.tileSize + 2 * c.borderSize;
    c.height = c.width;
    return c;
}

// Tiles are stored row by row: tile (x, z) is at z * tilesX + x. With no valid triangle, the list
// stays empty and both counts stay 0.
struct Grid {
    glm::vec3 min{0}, max{0};
    int tilesX = 0, tilesZ = 0;
    std::vector<std::vector<int>> triangles; // per tile, indices of the triangles touching it
};

// Bounds of the valid triangles, and which triangles reach each tile (its border
// included, so polygons meet seamlessly at tile edges).
Grid bucketTriangles(const NavGeometry& g, const rcConfig& cfg) {
    Grid grid;
    std::vector<int> valid;
    const auto nv = g.vertices.size();
    // Skips an incomplete last triple and any triangle with an index out of range, because later
    // steps use the indices unchecked.
    for (std::size_t t = 0; t + 2 < g.indices.size(); t += 3)
        if (g.indices[t] < nv && g.indices[t + 1] < nv && g.indices[t + 2] < nv)
            valid.push_back(int(t / 3));
    if (valid.empty()) return grid;
    // Starts from a real vertex; starting from zero would stretch the bounds to the world origin.
    grid.min = grid.max = g.vertices[g.indices[std::size_t(valid[0]) * 3]];
    for (int t : valid)
        for (int k = 0; k < 3; ++k) {
            const glm::vec3& v = g.vertices[g.indices[std::size_t(t) * 3 + k]];
            grid.min = glm::min(grid.min, v);
            grid.max = glm::max(grid.max, v);
        }
    const float tileWorld = float(cfg.tileSize) * cfg.cs;
    // At least one tile, even for geometry with no width along an axis. With tiles 10 units wide,
    // a width of 31 gives 4.
    grid.tilesX = std::max(1, int(std::ceil((grid.max.x - grid.min.x) / tileWorld)));
    grid.tilesZ = std::max(1, int(std::ceil((grid.max.z - grid.min.z) / tileWorld)));
    grid.triangles.resize(std::size_t(grid.tilesX) * grid.tilesZ);
    const float border = float(cfg.borderSize) * cfg.cs;
    for (int t : valid) {
        glm::vec3 lo = g.vertices[g.indices[std::size_t(t) * 3]], hi = lo;
        for (int k = 1; k < 3; ++k) {
            lo = glm::min(lo, g.vertices[g.indices[std::size_t(t) * 3 + k]]);
            hi = glm::max(hi, g.vertices[g.indices[std::size_t(t) * 3 + k]]);
        }
        auto tileOf = [&](float v, float origin, int count) {
            // A vertex on the far edge would fall one tile too far: at 20 in a grid of two 10-unit
            // tiles it gives 2 and is clamped to 1. The border added below can also reach outside
            // the grid on either side.
            return std::clamp(int(std::floor((v - origin) / tileWorld)), 0, count - 1);
        };
        // Uses the triangle's bounding box, so a long diagonal one is also listed in tiles it
        // misses; rasterising clips it there.
        const int x0 = tileOf(lo.x - border, grid.min.x, grid.tilesX);
        const int x1 = tileOf(hi.x + border, grid.min.x, grid.tilesX);
        const int z0 = tileOf(lo.z - border, grid.min.z, grid.tilesZ);
        const int z1 = tileOf(hi.z + border, grid.min.z, grid.tilesZ);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x)
                grid.triangles[std::size_t(z) * grid.tilesX + x].push_back(t);
    }
    return grid;
}

// Voxelises one tile into its walkable layers (one per storey above it).
void buildTile(rcContext& ctx, const NavGeometry& g, const Grid& grid, rcConfig cfg, int tx, int tz,
               std::vector<std::vector<std::uint8_t>>& out) {
    const std::vector<int>& tris = grid.triangles[std::size_t(tz) * grid.tilesX + tx];
    if (tris.empty()) return;
    const float tileWorld = float(cfg.tileSize) * cfg.cs;
    const float border = float(cfg.borderSize) * cfg.cs;
    // The box is the tile plus its border on each side: with 10-unit tiles and a border of 1, tile
    // 1 covers 9 to 21 from the grid's start. cfg is a copy, so this does not affect other tiles.
    cfg.bmin[0] = grid.min.x + float(tx) * tileWorld - border;
    // Every tile spans the full height of the geometry, so heights are measured from one base
    // across all tiles.
    cfg.bmin[1] = grid.min.y;
    cfg.bmin[2] = grid.min.z + float(tz) * tileWorld - border;
    cfg.bmax[0] = grid.min.x + float(tx + 1) * tileWorld + border;
    cfg.bmax[1] = grid.max.y;
    cfg.bmax[2] = grid.min.z + float(tz + 1) * tileWorld + border;

    std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                       cfg.cs, cfg.ch))
        return;
    std::vector<int> indices;
    indices.reserve(tris.size() * 3);
    for (int t : tris)
        for (int k = 0; k < 3; ++k)
            indices.push_back(int(g.indices[std::size_t(t) * 3 + k]));
    // All start unwalkable and only slopes within the limit are marked. Steep triangles are still
    // rasterised, so they block the way as walls.
    std::vector<unsigned char> areas(tris.size(), RC_NULL_AREA);
    const float* verts = &g.vertices[0].x;
    const int nverts = int(g.vertices.size());
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nverts, indices.data(),
                            int(tris.size()), areas.data());
    if (!rcRasterizeTriangles(&ctx, verts, nverts, indices.data(), areas.data(), int(tris.size()),
                              *solid, cfg.walkableClimb))
        return;
    // Must come before the ledge filter: it makes low steps walkable again, and run later it would
    // undo some of what that filter removed.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactDeleter> compact(rcAllocCompactHeightfield());
    if (!compact ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact))
        return;
    // The compact field now holds all that the next steps need, so the larger one is released
    // early.
    solid.reset();
    // Pulls the floor back from walls by the agent's radius, so an agent's centre may go anywhere
    // on the mesh. Obstacles carved later miss this step and have to be grown instead.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *compact)) return;
    std::unique_ptr<rcHeightfieldLayerSet, LayerSetDeleter> layers(rcAllocHeightfieldLayerSet());
    // Overlapping floors cannot share one flat grid, so they are split into layers; the border is
    // dropped here, leaving tileSize cells a side.
    if (!layers ||
        !rcBuildHeightfieldLayers(&ctx, *compact, cfg.borderSize, cfg.walkableHeight, *layers))
        return;

    recast::PassThroughCompressor compressor;
    for (int i = 0; i < layers->nlayers; ++i) {
        const rcHeightfieldLayer& layer = layers->layers[i];
        dtTileCacheLayerHeader header{};
        header.magic = DT_TILECACHE_MAGIC;
        header.version = DT_TILECACHE_VERSION;
        header.tx = tx;
        // Detour calls the second tile coordinate y, but it runs along the world's z.
        header.ty = tz;
        header.tlayer = i;
        std::copy(layer.bmin, layer.bmin + 3, header.bmin);
        std::copy(layer.bmax, layer.bmax + 3, header.bmax);
        // The header stores the size in one byte, so a tile may have at most 255 cells a side.
        header.width = static_cast<unsigned char>(layer.width);
        header.height = static_cast<unsigned char>(layer.height);
        header.minx = static_cast<unsigned char>(layer.minx);
        header.maxx = static_cast<unsigned char>(layer.maxx);
        header.miny = static_cast<unsigned char>(layer.miny);
        header.maxy = static_cast<unsigned char>(layer.maxy);
        header.hmin = static_cast<unsigned short>(layer.hmin);
        header.hmax = static_cast<unsigned short>(layer.hmax);
        unsigned char* data = nullptr;
        int size = 0;
        if (dtStatusFailed(dtBuildTileCacheLayer(&compressor, &header, layer.heights, layer.areas,
                                                 layer.cons, &data, &size)))
            continue;
        // The buffer belongs to Detour's allocator, so its bytes are copied out before it is
        // released.
        out.emplace_back(data, data + size);
        dtFree(data);
    }
}

} // namespace

NavMeshData buildNavMeshData(const NavGeometry& geometry, const NavBuildSettings& settings) {
    NavMeshData data;
    data.settings = settings;
    const rcConfig cfg = tileConfig(settings);
    const Grid grid = bucketTriangles(geometry, cfg);
    // Leaves the tile counts at 0, which NavMesh::create() reports as no walkable surface.
    if (grid.triangles.empty()) return data;
    data.boundsMin = grid.min;
    data.boundsMax = grid.max;
    data.tilesX = grid.tilesX;
    data.tilesZ = grid.tilesZ;
    // False turns off Recast's logging and timers.
    rcContext ctx(false);
    // The order of tiles does not matter to the reader, since each layer's header carries its own
    // coordinates.
    for (int tz = 0; tz < grid.tilesZ; ++tz)
        for (int tx = 0; tx < grid.tilesX; ++tx)
            buildTile(ctx, geometry, grid, cfg, tx, tz, data.layers);
    return data;
}

} // namespace creak
