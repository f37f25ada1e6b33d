/*
 * Registers Grandpa under his own field names and clears the markers he follows. His behaviour
 * comes from HouseEnemyAI directly, so unlike Bob and Buck he has no pastime here and skips the
 * resident registration.
 */
#include "enemies/EnemyAIGrandpa.h"

#include "enemies/HouseEnemyFields.h"
#include "enemies/ObjectNoise.h"

namespace creak {

// The kind passed here is what limits the clearing to Grandpa's markers within his scene.
void EnemyAIGrandpa::destroyNPoints() {
    destroyMarkers(scene(), MarkerKind::Grandpa);
}

namespace {

// Position decides which shared field a name belongs to, so entries must not be reordered or
// sorted.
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

// Initialising this constant does the registration; the operation's string is the name it is
// called by through reflection.
const auto reflectEnemyAIGrandpa =
    houseEnemyFields::registerAll(Type<EnemyAIGrandpa>("EnemyAIGrandpa"), kGrandpaNames)
        .op("destroyNPoints", &EnemyAIGrandpa::destroyNPoints);

} // namespace

} // namespace creak
