// Runs a scenario file against the enemies' fixture scenes.
#include "EnemyFixtures.h"
#include "ScenarioMain.h"

int main(int argc, char** argv) {
    return creak::test::runScenarioMain(argc, argv, creak::test::registerEnemyFixtures);
}
