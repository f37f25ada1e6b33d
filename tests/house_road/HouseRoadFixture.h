#pragma once

#include "platform/core/Component.h"

namespace creak {
class Engine;
} // namespace creak

namespace creak::test {

// "HouseRoad": the house "Scene" loaded from assets/scenes/Scene.scene with its clips and
// templates, as the game loads it, plus "DroppedCup": a small body held in the air,
// kinematic, in the back yard, with a TestDroppedObject. A scenario teleports it, makes
// it dynamic and it falls. The game's own scenes ("Scene", "Menu") are registered too.
inline constexpr const char* kHouseRoad = "HouseRoad";
void registerHouseRoad(Engine& engine);

// A thing that falls: when it hits a floor it raises an object noise where it lies, as
// the house's falling objects do, through the game's producer call.
class TestDroppedObject : public Component {
  public:
    Ref<Object> gameController;
    int noises = 0;
    void onCollisionEnter(const Collision& collision) override;
};

} // namespace creak::test
