// Runs a scenario file against the day-cycle fixture scenes.
#include "DayCycleFixtures.h"
#include "ScenarioMain.h"

int main(int argc, char** argv) {
    return creak::test::runScenarioMain(argc, argv, creak::test::registerDayCycleFixtures);
}
