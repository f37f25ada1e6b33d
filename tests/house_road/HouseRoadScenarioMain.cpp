// Runs a scenario file against the real house with a dropped object.
#include "HouseRoadFixture.h"
#include "ScenarioMain.h"

int main(int argc, char** argv) {
    return creak::test::runScenarioMain(argc, argv, creak::test::registerHouseRoad);
}
