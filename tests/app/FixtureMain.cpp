// Runs a scenario file against the runner's own fixture scenes.
#include "FixtureScenes.h"
#include "ScenarioMain.h"

int main(int argc, char** argv) {
    return creak::test::runScenarioMain(argc, argv, creak::test::registerFixtureScenes);
}
