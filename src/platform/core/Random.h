#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <random>

namespace creak {

// The one random generator of an engine; a seed makes a run reproducible.
class Random {
  public:
    explicit Random(std::uint64_t seed = 0) { setSeed(seed); }
    void setSeed(std::uint64_t seed);
    std::uint64_t seed() const { return seed_; }

    // Uniform integer in [lo, hi], both bounds included (hi < lo swaps them).
    int range(int lo, int hi);
    // Uniform float in [lo, hi].
    float range(float lo, float hi);
    // A float in [0, 1].
    float value();
    // A uniformly distributed point inside the sphere of radius 1.
    glm::vec3 insideUnitSphere();

  private:
    std::mt19937_64 engine_;
    std::uint64_t seed_ = 0;
};

} // namespace creak
