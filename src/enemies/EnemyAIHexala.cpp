/*
 * Registers Hexala under her own field names and adds the bear trap fields and operation to them.
 * The trap members are declared in HouseEnemyAI, so own<EnemyAIHexala> is used to pass them on for
 * registration with the derived type. No behaviour is defined here; the file only makes existing
 * members reachable by name.
 */
#include "enemies/EnemyAIHexala.h"

#include "enemies/HouseEnemyFields.h"

namespace creak {

namespace {

// The order is that of HouseEnemyFieldNames, the same as in the other enemies' tables, so a new
// shared name has to go into the same place in each of them. Spelling varies between
// hexalaHearObject and HexalaMoving, so copy names exactly.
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

using houseEnemyFields::own;

// Hexala alone drops bear traps when a search ends.
const auto reflectEnemyAIHexala =
    houseEnemyFields::registerAll(Type<EnemyAIHexala>("EnemyAIHexala"), kHexalaNames)
        .field("bearTrap", own<EnemyAIHexala>(&HouseEnemyAI::bearTrap))
        .field("bearTrapNightmare", own<EnemyAIHexala>(&HouseEnemyAI::bearTrapNightmare))
        .field("bearTrapSP", own<EnemyAIHexala>(&HouseEnemyAI::bearTrapSP))
        .op("dropBearTrap", own<EnemyAIHexala>(&HouseEnemyAI::dropBearTrap));

} // namespace

} // namespace creak
