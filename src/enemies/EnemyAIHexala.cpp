#include "enemies/EnemyAIHexala.h"

#include "enemies/HouseEnemyFields.h"

namespace creak {

namespace {

constexpr HouseEnemyFieldNames kHexalaNames{"hexalaIsFollow",
                                            "HexalaMoving",
                                            "hexalaHearObject",
                                            "HexalaSearching",
                                            "hexalaSeeDoor",
                                            "hexalaSeeLockedDoor",
                                            "hexalaNOTSeeDoor",
                                            "playerNearHexala",
                                            "HexalaGonnaSmack",
                                            "hexalaEye",
                                            "HexalaHuntMusicHolder",
                                            "hexalaSounds",
                                            "HexalaDecisions",
                                            "hexalaHitByGun",
                                            "hexalaForceRagdoll",
                                            "hexalaDisaper",
                                            "hexala",
                                            "bob",
                                            "buck",
                                            "",
                                            "granpa"};

const auto reflectEnemyAIHexala =
    houseEnemyFields::registerAll(Type<EnemyAIHexala>("EnemyAIHexala"), kHexalaNames);

} // namespace

} // namespace creak
