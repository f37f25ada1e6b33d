/*
 * Checks the command line, then builds engine, driver and runner in the order they depend on each
 * other and plays one scenario file.
 */
#include "ScenarioMain.h"

#include "app/HeadlessDriver.h"
#include "app/ScenarioRunner.h"
#include "platform/core/Engine.h"

#include <iostream>

namespace creak::test {

int runScenarioMain(int argc, char** argv, void (*registerScenes)(Engine&)) {
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " FILE\n";
        return 2;
    }
    EngineConfig config;
    // A fixed seed keeps the engine's random choices the same from run to run.
    config.seed = 1;
    Engine engine(config);
    // Has to come before runFile, so that the scenes exist for the scenario.
    registerScenes(engine);
    HeadlessDriver driver(engine, false);
    ScenarioRunner runner(engine, driver, std::cout);
    return runner.runFile(argv[1]);
}

} // namespace creak::test
