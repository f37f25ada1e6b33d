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

const auto reflectEnemyAIBuck =
    houseEnemyFields::registerAll(Type<EnemyAIBuck>("EnemyAIBuck"), kBuckNames);

} // namespace

} // namespace creak
