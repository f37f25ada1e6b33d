// Runs a scenario file against the player's fixture scenes.
#include "PlayerFixture.h"
#include "ScenarioMain.h"

int main(int argc, char** argv) {
    return creak::test::runScenarioMain(argc, argv, creak::test::registerPlayerScenes);
}
