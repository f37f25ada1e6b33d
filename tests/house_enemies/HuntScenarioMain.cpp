// Runs a scenario file against the house enemies' fixture scenes.
#include "HuntFixtures.h"
#include "ScenarioMain.h"

int main(int argc, char** argv) {
    return creak::test::runScenarioMain(argc, argv, creak::test::registerHuntFixtures);
}
