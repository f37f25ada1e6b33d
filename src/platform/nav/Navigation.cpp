/*
 * Owns a scene's navigation mesh and the crowd that moves on it, building both on first use or on
 * request. A build tries the disk cache first and voxelises the geometry only when that gives no
 * usable mesh. mesh_ and crowd_ are set and cleared together, so a mesh implies a crowd. Agents
 * and obstacles are held as plain pointers, so they must unregister before they go away.
 */
#include "platform/nav/Navigation.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavCrowd.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshCache.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/physics/StaticGeometry.h"

#include <algorithm>
#include <chrono>

namespace creak {

Navigation::Navigation(Scene& scene)
    : scene_(scene), cacheDirectory_(NavMeshCache::defaultDirectory()), layerMask_(layers::kAll) {}

// Defined here because the header only forward-declares NavCrowd, and unique_ptr needs the whole
// type to delete it. Members die in reverse order, so the crowd goes before the mesh it refers to.
Navigation::~Navigation() = default;

void Navigation::setCache(std::filesystem::path directory, float minBuildSeconds) {
    cacheDirectory_ = std::move(directory);
    cacheMinBuildSeconds_ = minBuildSeconds;
}

void Navigation::buildFromScene() {
    TriangleSoup soup = gatherStaticGeometry(scene_, layerMask_);
    build(NavGeometry{std::move(soup.vertices), std::move(soup.indices)});
}

void Navigation::build(const NavGeometry& geometry) {
    using Clock = std::chrono::steady_clock;
    const auto started = Clock::now();
    // Set even if the build fails, so mesh() does not gather and build again on every call in a
    // scene without a floor.
    buildTried_ = true;
    // Agents and obstacles hold ids from the old crowd and mesh. They drop them while those still
    // exist, since the same numbers could mean something else in the new ones.
    for (NavMeshAgent* a : agents_)
        a->detach(crowd_.get());
    for (NavMeshObstacle* o : obstacles_)
        o->forget();
    // The crowd refers to the mesh, so it goes first.
    crowd_.reset();
    mesh_.reset();

    const std::optional<NavMeshCache> cache =
        cacheDirectory_.empty() ? std::nullopt : std::optional(NavMeshCache(cacheDirectory_));
    const std::uint64_t key = NavMeshCache::keyOf(geometry, settings_);
    std::string error;
    bool badFile = false;
    if (cache)
        if (std::optional<NavMeshData> data = cache->load(key)) {
            // Cached bytes can load and still be refused here, for instance over a malformed
            // layer; the mesh is then built from the geometry instead.
            mesh_ = NavMesh::create(*data, error);
            badFile = !mesh_;
            if (badFile)
                log::warn("navigation cache " + cache->fileFor(key).string() + ": " + error +
                          "; rebuilding");
        }
    source_ = mesh_ ? Source::Cache : Source::Built;
    if (!mesh_) {
        const NavMeshData data = buildNavMeshData(geometry, settings_);
        mesh_ = NavMesh::create(data, error);
        const std::chrono::duration<double> took = Clock::now() - started;
        // A file that failed is replaced even after a quick build, so it warns once.
        if (mesh_ && cache && (badFile || took.count() >= cacheMinBuildSeconds_))
            cache->store(key, data);
    }
    if (!mesh_) {
        log::warn("navigation mesh of scene \"" + scene_.name() + "\": " + error);
        source_ = Source::None;
    } else {
        crowd_ = std::make_unique<NavCrowd>(*mesh_);
    }
    buildSeconds_ = std::chrono::duration<double>(Clock::now() - started).count();
}

NavMesh* Navigation::mesh() {
    // Tests the attempt and not the mesh, so a null result is kept until someone builds
    // explicitly.
    if (!buildTried_) buildFromScene();
    return mesh_.get();
}

NavCrowd* Navigation::crowd() {
    // Called for its side effect: the first use builds the mesh and the crowd with it.
    mesh();
    return crowd_.get();
}

std::optional<NavMeshHit> Navigation::samplePosition(const glm::vec3& point, float maxDistance) {
    NavMesh* m = mesh();
    return m ? m->samplePosition(point, maxDistance) : std::nullopt;
}

NavMeshPath Navigation::calculatePath(const glm::vec3& from, const glm::vec3& to) {
    NavMesh* m = mesh();
    return m ? m->calculatePath(from, to) : NavMeshPath{};
}

NavDebugMesh Navigation::debugMesh() {
    NavMesh* m = mesh();
    return m ? m->debugMesh() : NavDebugMesh{};
}

void Navigation::addAgent(NavMeshAgent& agent) {
    if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end())
        agents_.push_back(&agent);
}

void Navigation::removeAgent(NavMeshAgent& agent) {
    agent.detach(crowd_.get());
    std::erase(agents_, &agent);
}

void Navigation::addObstacle(NavMeshObstacle& obstacle) {
    if (std::find(obstacles_.begin(), obstacles_.end(), &obstacle) == obstacles_.end())
        obstacles_.push_back(&obstacle);
}

void Navigation::removeObstacle(NavMeshObstacle& obstacle) {
    // Uses mesh_ directly, as mesh() could start a build just to remove something. The tiles are
    // restored by a later afterUpdate().
    if (mesh_) obstacle.uncarve(*mesh_);
    std::erase(obstacles_, &obstacle);
}

void Navigation::afterUpdate() {
    // With nothing registered there may still be a removed obstacle to uncarve.
    if (!mesh_ && agents_.empty() && obstacles_.empty()) return;
    // The first frame with an agent or obstacle registered triggers the build here.
    NavMesh* m = mesh();
    if (!m) return;
    for (NavMeshObstacle* o : obstacles_)
        o->sync(*m);
    // Runs after every obstacle has synced and before agents move. Tiles over the limit of 64 wait
    // for the following frames.
    m->updateObstacles(kMaxTileRebuildsPerFrame);

    const float dt = scene_.engine().time().deltaTime;
    // All agents prepare before the one shared crowd step, and follow only after it, so each reads
    // the result of the same step.
    for (NavMeshAgent* a : agents_)
        a->prepare(*crowd_);
    crowd_->update(dt);
    for (NavMeshAgent* a : agents_)
        a->follow(*crowd_, dt);
}

} // namespace creak
