#include "EnemyStandIns.h"

#include "enemies/ObjectNoise.h"
#include "platform/core/Scene.h"
#include "platform/reflect/Registry.h"

namespace creak::test {

// Starts from the values that ObjectNoise takes from the controller and then fills in its own
// place, templates and options. The order matters, because creating the noise afterwards would
// discard them.
void TestNoiseMaker::makeNoise() {
    ObjectNoise noise = ObjectNoise::from(GameController.get());
    noise.position = transform().position();
    noise.rotation = transform().rotation();
    noise.spawnObject = spawnObject.get();
    noise.spawnObjectGrandpa = spawnObjectGrandpa.get();
    noise.GrampsHear = GrampsHear;
    noise.BobBuckHexalaIgnore = BobBuckHexalaIgnore;
    raiseObjectNoise(scene(), noise);
}

namespace {

// The strings are the names by which a field is looked up, so they have to stay the same when a
// member is renamed. The hearing and searching flags come in one set per enemy, while the search
// timer is shared.
const auto reflectHouseEnemy =
    Type<TestHouseEnemy>("TestHouseEnemy")
        .field("bobHearObject", &TestHouseEnemy::bobHearObject)
        .field("buckHearObject", &TestHouseEnemy::buckHearObject)
        .field("hexalaHearObject", &TestHouseEnemy::hexalaHearObject)
        .field("granpaHearObject", &TestHouseEnemy::granpaHearObject)
        .field("startTimerSearch", &TestHouseEnemy::startTimerSearch)
        .field("BobSearching", &TestHouseEnemy::BobSearching)
        .field("buckSearching", &TestHouseEnemy::buckSearching)
        .field("HexalaSearching", &TestHouseEnemy::HexalaSearching)
        .field("GranpaSearching", &TestHouseEnemy::GranpaSearching)
        .field("resetSafeTimer", &TestHouseEnemy::resetSafeTimer)
        .field("timerSearch", &TestHouseEnemy::timerSearch)
        .field("seePlayer", &TestHouseEnemy::seePlayer)
        .field("playerBur", &TestHouseEnemy::playerBur)
        .field("playerHidingNotTouch", &TestHouseEnemy::playerHidingNotTouch)
        .field("BobDrinkingKaffe", &TestHouseEnemy::BobDrinkingKaffe)
        .field("BuckTakeAShit", &TestHouseEnemy::BuckTakeAShit)
        .field("granpaSleeping", &TestHouseEnemy::granpaSleeping);

// The spider has its own names for the search, startSearch and searchTimer, where the house
// enemies have startTimerSearch and timerSearch, so the two tables cannot stand in for each other.
const auto reflectSpider = Type<TestSpider>("TestSpider")
                               .field("spiderHearObject", &TestSpider::spiderHearObject)
                               .field("startSearch", &TestSpider::startSearch)
                               .field("searchTimer", &TestSpider::searchTimer);

const auto reflectCrouch =
    Type<TestCrouch>("TestCrouch").field("PlayerHukarSig", &TestCrouch::PlayerHukarSig);

const auto reflectHideSpot =
    Type<TestHideSpot>("TestHideSpot").field("blockEnemyEye", &TestHideSpot::blockEnemyEye);

// The templates and the controller are registered along with the options, so the whole noise maker
// can be set up by name, and the operation entry lets makeNoise be called the same way.
const auto reflectNoiseMaker =
    Type<TestNoiseMaker>("TestNoiseMaker")
        .field("spawnObject", &TestNoiseMaker::spawnObject)
        .field("spawnObjectGrandpa", &TestNoiseMaker::spawnObjectGrandpa)
        .field("GameController", &TestNoiseMaker::GameController)
        .field("GrampsHear", &TestNoiseMaker::GrampsHear)
        .field("BobBuckHexalaIgnore", &TestNoiseMaker::BobBuckHexalaIgnore)
        .op("makeNoise", &TestNoiseMaker::makeNoise);

} // namespace

} // namespace creak::test
