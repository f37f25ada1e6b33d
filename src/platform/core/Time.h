#pragma once

#include <cstdint>

namespace creak {

// The clock of one Engine. During a physics step `deltaTime` reads the step length,
// as every component sees one kind of "time since my last call".
struct Time {
    static constexpr float kFixedStep = 0.02f;
    // At most this many physics steps catch up in one frame; the rest of a very
    // long frame is dropped, so a slow frame never spirals into slower ones.
    static constexpr int kMaxStepsPerFrame = 8;

    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = kFixedStep;
    float timeScale = 1;
    double time = 0;         // scaled game time since the engine started
    double unscaledTime = 0; // real time since the engine started
    double fixedTime = 0;    // game time of the last physics step
    std::uint64_t frameCount = 0;
    std::uint64_t fixedStepCount = 0;
    bool inFixedStep = false;
};

} // namespace creak
