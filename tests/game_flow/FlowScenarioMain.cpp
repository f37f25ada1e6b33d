// Runs a scenario file against the game-start fixture scenes.
#include "GameFlowFixtures.h"
#include "ScenarioMain.h"

int main(int argc, char** argv) {
    return creak::test::runScenarioMain(argc, argv, creak::test::registerGameFlowFixtures);
}
