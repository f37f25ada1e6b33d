// Runs a scenario file against the enemies' fixture scenes: enemies_scenarios FILE
#include "EnemyFixtures.h"
#include "app/HeadlessDriver.h"
#include "app/ScenarioRunner.h"
#include "platform/core/Engine.h"

#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: enemies_scenarios FILE\n";
        return 2;
    }
    creak::EngineConfig config;
    config.seed = 1;
    creak::Engine engine(config);
    creak::test::registerEnemyFixtures(engine);
    creak::HeadlessDriver driver(engine, false);
    creak::ScenarioRunner runner(engine, driver, std::cout);
    return runner.runFile(argv[1]);
}
