/*
 * Wakes the four house enemies and the spider when the player is inside the volume, then destroys
 * its own object so that this happens once. The registrations list the fields, object names and
 * tags it works with.
 */
#include "game_flow/DayStartTrigger.h"

#include "game_flow/HouseEnemy.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/reflect/Registry.h"
#include "platform/scene_io/Contract.h"

namespace creak {

void DayStartTrigger::onTriggerStay(Collider& other) {
    // Other colliders inside the volume must not use it up, so they leave before anything is woken
    // or destroyed.
    if (!other.object().compareTag(kPlayerTag)) return;
    // An enemy that is not in this game stays inactive: waking its components shows nothing.
    for (const Ref<Object>& enemy : {Bob, Buck, hexala, granpa})
        houseEnemy::setAwake(enemy.get(), true);
    // The spider has no field here; it is reached through the game controller, looked up by name
    // at this moment.
    houseEnemy::wakeSpider(scene().find(kGameController));
    scene().destroy(object());
}

static const auto reflectDayStartTrigger = Type<DayStartTrigger>("DayStartTrigger")
                                               .field("Bob", &DayStartTrigger::Bob)
                                               .field("Buck", &DayStartTrigger::Buck)
                                               .field("hexala", &DayStartTrigger::hexala)
                                               .field("granpa", &DayStartTrigger::granpa);

static const auto contractDayStartTrigger =
    Contract<DayStartTrigger>()
        .objects({DayStartTrigger::kGameController, "FirstDayStartTriggers"})
        .tags({DayStartTrigger::kPlayerTag});

} // namespace creak
