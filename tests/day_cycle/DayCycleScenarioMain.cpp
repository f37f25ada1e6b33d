// Runs a scenario file against the day-cycle fixture scenes: day_cycle_scenario FILE
#include "DayCycleFixtures.h"
#include "app/HeadlessDriver.h"
#include "app/ScenarioRunner.h"
#include "platform/core/Engine.h"

#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: day_cycle_scenario FILE\n";
        return 2;
    }
    creak::Engine engine;
    creak::test::registerDayCycleFixtures(engine);
    creak::HeadlessDriver driver(engine, false);
    creak::ScenarioRunner runner(engine, driver, std::cout);
    return runner.runFile(argv[1]);
}
