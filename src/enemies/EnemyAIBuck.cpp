#include "enemies/EnemyAIBuck.h"

#include "enemies/HouseEnemyFields.h"

namespace creak {

namespace {

constexpr HouseEnemyFieldNames kBuckNames{"buckIsFollow",
                                          "buckMoving",
                                          "buckHearObject",
                                          "buckSearching",
                                          "buckSeeDoor",
                                          "buckSeeLockedDoor",
                                          "buckNOTSeeDoor",
                                          "playerNearbuck",
                                          "buckGonnaSmack",
                                          "buckEye",
                                          "buckHuntMusicHolder",
                                          "buckSounds",
                                          "BuckDecisions",
                                          "buckHitByGun",
                                          "buckForceRagdoll",
                                          "buckDisaper",
                                          "buck",
                                          "Bob",
                                          "",
                                          "hexala",
                                          "granpa"};

using houseEnemyFields::registerAll;
using houseEnemyFields::registerResident;

const auto reflectEnemyAIBuck =
    registerResident(registerAll(Type<EnemyAIBuck>("EnemyAIBuck"), kBuckNames), "BuckliftPlayer")
        .field("buckShitPosition", &EnemyAIBuck::buckShitPosition)
        .field("BuckTakeAShit", &EnemyAIBuck::BuckTakeAShit)
        .field("shitTimer", &EnemyAIBuck::shitTimer)
        .field("electric", &EnemyAIBuck::electric)
        .field("playerHeadHandElectric", &EnemyAIBuck::playerHeadHandElectric)
        .field("taserTaken", &EnemyAIBuck::taserTaken);

} // namespace

} // namespace creak
