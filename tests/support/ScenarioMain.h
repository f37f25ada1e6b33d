#pragma once

namespace creak {
class Engine;
}

namespace creak::test {

// The body of a fixture scenario program: runs the scenario file named on the command
// line on a headless engine (seeded with 1) whose fixture scenes `registerScenes` adds,
// and returns the runner's exit code.
int runScenarioMain(int argc, char** argv, void (*registerScenes)(Engine&));

} // namespace creak::test
