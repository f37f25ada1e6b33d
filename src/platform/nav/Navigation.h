#pragma once

#include "platform/core/SceneService.h"
#include "platform/nav/NavBuildSettings.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMesh.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace creak {

class NavCrowd;
class NavMeshAgent;
class NavMeshObstacle;
class Scene;

// The navigation of one scene: its mesh, built from the scene's static colliders the
// first time anything needs it (or from given geometry), the agents moving on it and
// the obstacles carving it. After every frame's updates it applies obstacle changes,
// then moves all agents together and writes their positions to their objects.
class Navigation : public SceneService {
  public:
    enum class Source { None, Built, Cache };
    static constexpr int kMaxTileRebuildsPerFrame = 64;

    explicit Navigation(Scene& scene);
    ~Navigation() override;
    int order() const override { return 10; }

    // Settings and cache take effect at the next build.
    void setSettings(const NavBuildSettings& settings) { settings_ = settings; }
    const NavBuildSettings& settings() const { return settings_; }
    // Empty turns the disk cache off. Only builds taking at least minBuildSeconds are
    // written, so small scenes do not litter it.
    void setCache(std::filesystem::path directory, float minBuildSeconds = 0.1f);
    const std::filesystem::path& cacheDirectory() const { return cacheDirectory_; }
    // Which colliders' layers count as navigation geometry.
    void setLayerMask(unsigned mask) { layerMask_ = mask; }

    // Builds now, replacing any mesh; agents are placed again and obstacles re-carve.
    void build(const NavGeometry& geometry);
    void buildFromScene();
    // Where the last build came from and how long it took (loading included).
    Source lastSource() const { return source_; }
    double lastBuildSeconds() const { return buildSeconds_; }

    // The mesh, built from the scene on first use; null when it has no walkable floor.
    NavMesh* mesh();
    NavCrowd* crowd();

    std::optional<NavMeshHit> samplePosition(const glm::vec3& point, float maxDistance);
    NavMeshPath calculatePath(const glm::vec3& from, const glm::vec3& to);
    NavDebugMesh debugMesh();

    void addAgent(NavMeshAgent& agent);
    void removeAgent(NavMeshAgent& agent);
    void addObstacle(NavMeshObstacle& obstacle);
    void removeObstacle(NavMeshObstacle& obstacle);
    const std::vector<NavMeshAgent*>& agents() const { return agents_; }

    void afterUpdate() override;

  private:
    Scene& scene_;
    NavBuildSettings settings_;
    std::filesystem::path cacheDirectory_;
    float cacheMinBuildSeconds_ = 0.1f;
    unsigned layerMask_;
    bool buildTried_ = false;
    Source source_ = Source::None;
    double buildSeconds_ = 0;
    std::unique_ptr<NavMesh> mesh_;
    std::unique_ptr<NavCrowd> crowd_;
    std::vector<NavMeshAgent*> agents_;
    std::vector<NavMeshObstacle*> obstacles_;
};

} // namespace creak
