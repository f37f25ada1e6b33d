// Runs a scenario file against the fixture scenes: scenario_fixture FILE
#include "FixtureScenes.h"
#include "app/HeadlessDriver.h"
#include "app/ScenarioRunner.h"
#include "platform/core/Engine.h"

#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: scenario_fixture FILE\n";
        return 2;
    }
    creak::Engine engine;
    creak::test::registerFixtureScenes(engine);
    creak::HeadlessDriver driver(engine, false);
    creak::ScenarioRunner runner(engine, driver, std::cout);
    return runner.runFile(argv[1]);
}
