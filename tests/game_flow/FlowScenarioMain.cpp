// Runs a scenario file against the game-flow fixture scenes: game_flow_scenario FILE
#include "GameFlowFixtures.h"
#include "app/HeadlessDriver.h"
#include "app/ScenarioRunner.h"
#include "platform/core/Engine.h"

#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: game_flow_scenario FILE\n";
        return 2;
    }
    creak::Engine engine;
    creak::test::registerGameFlowFixtures(engine);
    creak::HeadlessDriver driver(engine, false);
    creak::ScenarioRunner runner(engine, driver, std::cout);
    return runner.runFile(argv[1]);
}
