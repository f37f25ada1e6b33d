/*
 * Waits until the enemies that listen have all raised their done flags, then destroys the
 * object-noise markers and lowers the flags so that the next round starts fresh. update() checks
 * this every frame; CleanTempNav() destroys the markers on demand without touching flags or list.
 */
#include "enemies/EnemyHearObjectCheck.h"

#include "enemies/ObjectNoise.h"
#include "game_flow/StartNewDay.h"
#include "platform/core/Scene.h"
#include "platform/reflect/Registry.h"
#include "platform/scene_io/Contract.h"

namespace creak {

void EnemyHearObjectCheck::update() {
    if (haveGuest()) {
        // With a guest three flags must be up; without one, hexalaDoneSearching is neither waited
        // for nor reset.
        if (bobDoneSearching && buckDoneSearching && hexalaDoneSearching) {
            cleanUp();
            bobDoneSearching = buckDoneSearching = hexalaDoneSearching = false;
        }
    } else if (bobDoneSearching && buckDoneSearching) {
        cleanUp();
        bobDoneSearching = buckDoneSearching = false;
    }
}

void EnemyHearObjectCheck::CleanTempNav() {
    destroyMarkers(scene(), MarkerKind::ObjectNoise);
}

void EnemyHearObjectCheck::cleanUp() {
    // Emptied first, so the list holds only what this clean-up returns and not earlier markers.
    NPoints.clear();
    for (Object* marker : destroyMarkers(scene(), MarkerKind::ObjectNoise))
        NPoints.emplace_back(marker);
}

bool EnemyHearObjectCheck::haveGuest() const {
    const StartNewDay* game = gameController ? gameController->get<StartNewDay>() : nullptr;
    // A missing controller or StartNewDay counts as no guest, so two flags are then enough.
    return game && game->haveGuest;
}

namespace {

const auto reflectEnemyHearObjectCheck =
    Type<EnemyHearObjectCheck>("EnemyHearObjectCheck")
        .field("gameController", &EnemyHearObjectCheck::gameController)
        .field("bobDoneSearching", &EnemyHearObjectCheck::bobDoneSearching)
        .field("buckDoneSearching", &EnemyHearObjectCheck::buckDoneSearching)
        .field("hexalaDoneSearching", &EnemyHearObjectCheck::hexalaDoneSearching)
        .field("NPoints", &EnemyHearObjectCheck::NPoints)
        .op("CleanTempNav", &EnemyHearObjectCheck::CleanTempNav);

const auto contractEnemyHearObjectCheck =
    Contract<EnemyHearObjectCheck>().tags({markerNames(MarkerKind::ObjectNoise).tag});

} // namespace

} // namespace creak
