#pragma once

#include "platform/core/Random.h"

#include <glm/vec3.hpp>
#include <optional>
#include <vector>

namespace creak {
class Engine;
class Object;
class Scene;
} // namespace creak

namespace creak::test {

// A player who wanders the house through the game's own input: the gamepad's left stick
// ("Horizontal", "Vertical") walks him, its right stick ("Mouse X") turns him, the space
// key jumps. Every few seconds he picks something else to do: stroll and turn, follow the
// walkable mesh toward the nearest enemy (on the first day toward a day-start trigger,
// which wakes them), make a noise where he stands, jump about, or stand still and wait to
// be caught. Seeded, so the same seed walks the same way.
class Wanderer {
  public:
    explicit Wanderer(std::uint64_t seed) : random_(seed) {}

    // Feeds the input of the next frame, `dt` long; call before it runs. `eager` keeps
    // him seeking (a day that goes on too long).
    void drive(Engine& engine, float dt, bool eager);
    // Lets go of every key and stick, and forgets the walk (a new day, a new scene).
    void release(Engine& engine);

    int noisesRaised() const { return noises_; }

  private:
    enum class Mode { Stroll, Seek, Noise, Jump, Stand };

    void choose(bool eager);
    void noise(Scene& scene, Object& player);
    // The next point of the walkable path to the goal, or none.
    std::optional<glm::vec3> waypointTo(Scene& scene, const glm::vec3& from, float dt);
    std::vector<glm::vec3> seekGoals(Scene& scene);
    void planSeek(Scene& scene, const glm::vec3& from);
    // How far the body must turn to face a point, in degrees (positive: to the right).
    static float yawError(const Object& player, const glm::vec3& point);
    void unstick(const glm::vec3& at, float dt);

    Random random_;
    Mode mode_ = Mode::Stand;
    float left_ = 0;      // seconds of the current mode
    float turnRate_ = 0;  // stroll: right-stick value
    float sinceMove_ = 0; // seconds without real progress while walking
    glm::vec3 lastPosition_{0};
    float detour_ = 0; // seconds of turning away from a wall
    std::vector<glm::vec3> path_;
    bool seekingEnemy_ = false; // the path leads to an enemy, not to a day-start trigger
    float pathAge_ = 0;
    int noises_ = 0;
};

} // namespace creak::test
