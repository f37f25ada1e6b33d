#include "enemies/EnemyAIBob.h"

#include "enemies/HouseEnemyFields.h"

namespace creak {

namespace {

constexpr HouseEnemyFieldNames kBobNames{"bobIsFollow",
                                         "bobMoving",
                                         "bobHearObject",
                                         "BobSearching",
                                         "bobSeeDoor",
                                         "bobSeeLockedDoor",
                                         "bobNOTSeeDoor",
                                         "playerNearBob",
                                         "BobGonnaSmack",
                                         "bobEye",
                                         "bobHuntMusicHolder",
                                         "bobSounds",
                                         "BobDecisions",
                                         "bobHitByGun",
                                         "bobForceRagdoll",
                                         "bobDisaper",
                                         "bob",
                                         "",
                                         "Buck",
                                         "hexala",
                                         "granpa"};

const auto reflectEnemyAIBob =
    houseEnemyFields::registerAll(Type<EnemyAIBob>("EnemyAIBob"), kBobNames);

} // namespace

} // namespace creak
