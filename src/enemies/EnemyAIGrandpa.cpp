#include "enemies/EnemyAIGrandpa.h"

#include "enemies/HouseEnemyFields.h"

namespace creak {

namespace {

constexpr HouseEnemyFieldNames kGrandpaNames{"granpaIsFollow",
                                             "granpaMoving",
                                             "granpaHearObject",
                                             "GranpaSearching",
                                             "granpaSeeDoor",
                                             "granpaSeeLockedDoor",
                                             "granpaNOTSeeDoor",
                                             "playerNearGranpa",
                                             "GranpaGonnaSmack",
                                             "granpaEye",
                                             "GranpaHuntMusicHolder",
                                             "granpaSounds",
                                             "GranpaDecisions",
                                             "hexalaHitByGun",
                                             "hexalaForceRagdoll",
                                             "hexalaDisaper",
                                             "granpa",
                                             "bob",
                                             "buck",
                                             "hexala",
                                             ""};

const auto reflectEnemyAIGrandpa =
    houseEnemyFields::registerAll(Type<EnemyAIGrandpa>("EnemyAIGrandpa"), kGrandpaNames);

} // namespace

} // namespace creak
